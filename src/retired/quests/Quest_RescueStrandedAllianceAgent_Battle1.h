#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A stranded Alliance agent found while a fleet closes in: fight for the agent or give up.
class Quest_RescueStrandedAllianceAgent_Battle1
    : public RetiredClass<Quest_RescueStrandedAllianceAgent_Battle1, Encounter,
                          RetiredCount::Unstored> {
public:
    explicit Quest_RescueStrandedAllianceAgent_Battle1(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr GiveUp();
};

}  // namespace Korvane
