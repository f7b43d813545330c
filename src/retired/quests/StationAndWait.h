#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

// The pages of a guarded outpost, as the outpost defences and the compound raid play them: the
// squad stations itself at the site (or comes back later), waits through two pages, and fights
// when the alarm goes off; the client's reply to the battle's result ends the encounter. Each
// script gives its site text, its client's notices and replies, and what the reply runs.
class StationAndWait {
public:
    using NodePtr = Encounter::NodePtr;
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    struct Client {
        std::string outpost;                  // the first page
        std::string wonNotice;                // the won notice's one entry
        std::string wonThanks;                // joined to the won reply's opening
        std::vector<std::string> lostNotice;  // the lost notice's entries
        SpritePtr (*portrait)() = nullptr;    // the client's speaker in the replies
        void (*afterWon)() = nullptr;         // run when the won reply is dismissed
        void (*afterLost)() = nullptr;        // run when the lost reply is dismissed
    };

    // "Station here for a while" leads on; "Later" marks the ship's location again with encID.
    static NodePtr FirstNode(const Client& client, std::int32_t encID);
    static NodePtr SecondNode();
    static NodePtr WaitNode1();
    static NodePtr WaitNode2();
    // The alarm, whose one choice starts the battle.
    static NodePtr WaitNode3();
    static NodePtr WonNotice(const Client& client);
    static NodePtr WonReply(const Client& client);
    static NodePtr LostNotice(const Client& client);
    static NodePtr LostReply(const Client& client);

    // Four sites, never at location 0.
    static void MarkSites(const std::string& who);

    // The outpost defences' briefing: the client, whose portrait it is, expects the attacker
    // (named in lower case) in this area and asks the squad to station itself at a site.
    static NodePtr DefenceBriefing(const SpritePtr& client, const std::string& attacker);
};

}  // namespace Korvane
