#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A distress signal guarded by a patrol: attack or leave. After a won fight the agent is found
// only by chance, less likely while no rescue has failed yet.
class Quest_RescueStrandedAllianceAgent_Battle2
    : public RetiredClass<Quest_RescueStrandedAllianceAgent_Battle2, Encounter,
                          RetiredCount::Unstored> {
public:
    explicit Quest_RescueStrandedAllianceAgent_Battle2(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr GiveUp();
};

}  // namespace Korvane
