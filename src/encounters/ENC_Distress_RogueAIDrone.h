#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// Salvagers have woken the combat drones of a disused base: destroy them in battle, disable them
// covertly (a combat check; a failure fights weaker drones) or leave. The salvagers pay credits,
// parts or supplies.
class ENC_Distress_RogueAIDrone : public ContentClass<ENC_Distress_RogueAIDrone, Encounter, 47> {
public:
    ENC_Distress_RogueAIDrone() { eDistress = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
    // The salvagers' thanks, rolled when the page is built and paid when the player moves on.
    NodePtr Gratitude();
    // The drone battle, on a map with buildings, at a difficulty multiplier.
    static NodePtr Battle(float difMul);
};

}  // namespace Korvane
