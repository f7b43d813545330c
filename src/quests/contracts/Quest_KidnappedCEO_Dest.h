#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The kidnappers' hideout of the kidnapped executive contract: the attack, and after a won
// battle the hostage's bribe, taken or refused.
class Quest_KidnappedCEO_Dest : public ClassID<Quest_KidnappedCEO_Dest, Encounter> {
public:
    // Built with its quest encounter id; draws the kidnappers' hostile faction.
    explicit Quest_KidnappedCEO_Dest(std::int32_t id);

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Won: the bribe page. Lost: the hideout is marked again and nothing follows.
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The bribe fixed and paid on continuing; the order carried out.
    NodePtr AcceptOffer();
    NodePtr DeclineOffer();

    // The kidnappers: a hostile faction, 4 to 11.
    std::int32_t fac = -1;
};

}  // namespace Korvane
