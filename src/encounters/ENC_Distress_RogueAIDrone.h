#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Salvagers have woken the combat drones of a disused base: destroy them in battle, disable them
// covertly (a combat check; a failure fights weaker drones) or leave. The salvagers pay credits,
// parts or supplies.
class ENC_Distress_RogueAIDrone : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Distress_RogueAIDrone(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
    // The salvagers' thanks, rolled when the page is built and paid when the player moves on.
    NodePtr Gratitude();
    // The drone battle, on a map with buildings, at a difficulty multiplier.
    static NodePtr Battle(float difMul);
};

}  // namespace Korvane
