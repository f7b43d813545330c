#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A stranded Federation soldier found while a pirate fleet closes in: fight for the soldier or
// give up.
class Quest_RescueStrandedFederationAgent_Battle
    : public RetiredClass<Quest_RescueStrandedFederationAgent_Battle, Encounter,
                          RetiredCount::Unstored> {
public:
    explicit Quest_RescueStrandedFederationAgent_Battle(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr GiveUp();
};

}  // namespace Korvane
