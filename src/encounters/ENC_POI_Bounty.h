#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A party wanted by one of the two great powers, picked up at a point of interest: attack it
// for the bounty, demand its surrender (a bribe, an escape or a fight) or ignore it. The bounty
// is paid when the player moves on from the won battle's page; a lost battle returns to the hub.
class ENC_POI_Bounty : public ContentClass<ENC_POI_Bounty, Encounter, 52> {
public:
    ENC_POI_Bounty() { eInterest = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;

    // The offence of draw `option` (0 to 5) of a party wanted by `fac` whose rival is `rival`.
    static std::string Offence(std::int32_t option, const std::string& fac,
                               const std::string& rival);
    // The bounty battle: a random hostile faction of mechs with some drones.
    static NodePtr Battle();

    // The power that posted the bounty, "Federation" or "Alliance"; drawn at each launch.
    std::string fac;

private:
    // The three answers to the demand to surrender.
    NodePtr Surrender();
};

}  // namespace Korvane
