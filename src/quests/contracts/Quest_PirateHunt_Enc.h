#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

class SMFloatingObject;

// A marked pirate fleet of the hunt: the company engages it, or tries to get away.
class Quest_PirateHunt_Enc : public ClassID<Quest_PirateHunt_Enc, Encounter> {
public:
    // Built with its quest encounter id, its place in the contract's encounter list.
    using ClassID::ClassID;

    // The fleet of the encounter: the hostile-list entry the director holds as current, or
    // none (the marker may lead to a location, which is no fleet).
    static SMFloatingObject* GetObject();

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Won: the fleet leaves the map for good and is counted; lost: it cools down and is marked
    // again. Neither shows a page.
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The attempt to get away: the fleet is marked again and cools down; a failed attempt
    // fights.
    NodePtr Run();
    void DisengageFail();

    // The faction of the fleet being visited, taken from it at each first page.
    std::int32_t fac = 4;
};

}  // namespace Korvane
