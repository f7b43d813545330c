#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Clear Bandit", written as the company's first contract for the Federation: two bandit bases
// are marked, never at the sector's first location; one is held by force, the other's leader
// offers 100 credits to be left alone. The debrief follows a second after both are dealt with.
// Never offered (IsAvailable is false); no registry builds it.
class Quest_ClearBandit_FirstContract : public RetiredQuestInPlay<Quest_ClearBandit_FirstContract> {
public:
    explicit Quest_ClearBandit_FirstContract(std::int32_t id);

    // Bases still to deal with; progress cache 1.
    static std::int32_t banditRemain;

    std::string GetName() override;
    std::string GetFaction() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    std::int32_t GetLocCountH() override;
    std::int32_t GetLocCountV() override;
    std::int32_t GetPOICount() override;
    std::int32_t GetHostileCount() override;
    std::int32_t GetCivilianCount() override;
    std::int32_t GetDistressCount() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    bool IsAvailable() override;
    std::int32_t GetProgressCache1() override;
    void SetProgressCache1(std::int32_t val) override;
    void PopulateEncounterList() override;
    NodePtr CompleteEnc(std::int32_t nodeID) override;
    std::int32_t GetRewardCreditsEX() override;

    // One base dealt with (no floor).
    static void BanditCleared();
    // The debrief follows once no base is left, while the contract is the active quest.
    static void CheckCompletion();
    static bool _IsAvailable() { return false; }
};

}  // namespace Korvane
