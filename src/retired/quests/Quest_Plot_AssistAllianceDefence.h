#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Assist Alliance Defence ": a plot step in which the Alliance hires the company to guard one of
// four outposts marked on the sector against an expected Federation attack. The first defence
// fought, won or lost, ends the step successfully; a repelled attack pays extra. No registry
// builds it.
class Quest_Plot_AssistAllianceDefence
    : public RetiredQuestInPlay<Quest_Plot_AssistAllianceDefence> {
public:
    explicit Quest_Plot_AssistAllianceDefence(std::int32_t id);

    // 1 once the attack has been repelled; a save keeps nothing of it.
    static std::int32_t attackRepelled;

    std::string GetName() override;
    std::string GetFaction() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    bool IsPlot() override;
    std::int32_t GetLocCountH() override;
    std::int32_t GetLocCountV() override;
    std::int32_t GetPOICount() override;
    std::int32_t GetHostileCount() override;
    std::int32_t GetCivilianCount() override;
    std::int32_t GetDistressCount() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    std::int32_t GetRewardCreditsEX() override;

    static void AttackRepelled();
    // The debrief follows, while the step is the active quest.
    static void CheckCompletion();
};

}  // namespace Korvane
