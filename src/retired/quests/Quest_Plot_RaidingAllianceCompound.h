#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Neutralize Alliance Compound ": a plot step in which the Federation secretly hires the
// company to destroy Alliance bases marked on the sector. The briefing lets the player ask
// once about civilian casualties. The first battle fought at a site, won or lost, ends the step
// successfully. No registry builds it.
class Quest_Plot_RaidingAllianceCompound
    : public RetiredQuestInPlay<Quest_Plot_RaidingAllianceCompound> {
public:
    explicit Quest_Plot_RaidingAllianceCompound(std::int32_t id);

    // 1 once the attack has been repelled; nothing sets it, so the extra pay stays 0.
    static std::int32_t attackRepelled;

    // The collateral question has been asked of this step.
    bool question1 = false;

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

    // The briefing's choices on node: the question while it was not asked, then the acceptance.
    void SetupResponse(ENode& node);
    // The officer's look (the question now asked), leading to his answer.
    NodePtr GetAnswer1();
    // The acceptance, which ends the briefing.
    NodePtr GetAnswer2();
};

}  // namespace Korvane
