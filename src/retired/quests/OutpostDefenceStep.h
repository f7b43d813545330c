#pragma once

#include "encounters/EncManager.h"
#include "retired/quests/RetiredQuestClass.h"
#include "retired/quests/StationAndWait.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The two outpost-defence plot steps, which differ only in whose outpost the company guards:
// each guards one of four sites marked on the sector against an expected attack, a first
// defence fought, won or lost, ends the step successfully, and a repelled attack pays 80 extra.
// A step states its client's texts, its briefing and its battle encounter:
//
//     class Quest_Plot_AssistXDefence : public OutpostDefenceStep<Quest_Plot_AssistXDefence> {...};
template <class Self>
class OutpostDefenceStep : public RetiredQuestInPlay<Self> {
public:
    explicit OutpostDefenceStep(std::int32_t id) : RetiredQuestInPlay<Self>(id) {
        this->rewardCredit = 350;
    }

    // 1 once the attack has been repelled; a save keeps nothing of it.
    static std::int32_t attackRepelled;

    bool IsPlot() override { return true; }
    std::int32_t GetLocCountH() override { return 4; }
    std::int32_t GetLocCountV() override { return 2; }
    std::int32_t GetPOICount() override { return Quest::RandRange(2, 3); }
    std::int32_t GetHostileCount() override { return 1; }
    std::int32_t GetCivilianCount() override { return Quest::RandRange(5, 7); }
    std::int32_t GetDistressCount() override { return 1; }
    std::int32_t GetRewardCreditsEX() override { return 80 * attackRepelled; }

    void Launch() override {
        this->SetInstance();
        Self::count += 1;
        attackRepelled = 0;
        StationAndWait::MarkSites(this->GetName());
        EncManager::OnEncounter(this->GetInitNode());
        this->PopulateEncounterList();
    }

    static void AttackRepelled() { attackRepelled = 1; }
    // The debrief follows, while the step is the active quest.
    static void CheckCompletion() { RetiredQuestInPlay<Self>::CompleteWhen(true); }
};

template <class Self>
std::int32_t OutpostDefenceStep<Self>::attackRepelled = content::StartValue(attackRepelled,
                                                                            std::int32_t{0});

}  // namespace Korvane
