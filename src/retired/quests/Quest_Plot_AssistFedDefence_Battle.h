#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The Federation outpost of the defence step: station the squad and wait for the attack, or come
// back later. The client's reply to the battle ends the step.
class Quest_Plot_AssistFedDefence_Battle
    : public RetiredClass<Quest_Plot_AssistFedDefence_Battle, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_Plot_AssistFedDefence_Battle(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane
