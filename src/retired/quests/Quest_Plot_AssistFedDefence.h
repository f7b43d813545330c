#pragma once

#include "retired/quests/OutpostDefenceStep.h"

#include <string>

namespace Korvane {

// "Assist Federation Defence ": a plot step in which the Federation hires the company to guard one
// of four outposts marked on the sector against an expected Alliance attack. The first defence
// fought, won or lost, ends the step successfully; a repelled attack pays extra. No registry
// builds it.
class Quest_Plot_AssistFedDefence : public OutpostDefenceStep<Quest_Plot_AssistFedDefence> {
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
