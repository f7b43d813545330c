#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// Vasquez's Federation outpost: the head-on attack, the gamble on waiting for him to head out
// (the easiest fight when it works, the hardest when the company is detected), or "Wait".
class Quest_Assasination_Loc1 : public ClassID<Quest_Assasination_Loc1, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The outcome of waiting for Vasquez; its continuation starts the battle.
    static NodePtr Wait();
    // A narration page txt whose continuation checks the contract.
    static NodePtr CompleteQuest(const std::string& txt);
};

}  // namespace Korvane
