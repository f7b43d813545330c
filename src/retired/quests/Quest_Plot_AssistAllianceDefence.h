#pragma once

#include "retired/quests/OutpostDefenceStep.h"

#include <string>

namespace Korvane {

// "Assist Alliance Defence ": a plot step in which the Alliance hires the company to guard one of
// four outposts marked on the sector against an expected Federation attack. The first defence
// fought, won or lost, ends the step successfully; a repelled attack pays extra. No registry
// builds it.
class Quest_Plot_AssistAllianceDefence
    : public OutpostDefenceStep<Quest_Plot_AssistAllianceDefence> {
public:
    using OutpostDefenceStep::OutpostDefenceStep;

    std::string GetName() override;
    std::string GetFaction() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
};

}  // namespace Korvane
