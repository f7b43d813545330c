#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The plot follow-up step: the company's side has traced the order behind the attack on
// Veradine-Prime to a remote mining outpost in the rival's space and sends the squad to find
// out who gave it. The outpost is a Syndicate facility: a battle, then Westman's call, the same
// after either result. It cannot fail; the debrief sets cutscene 3.
// objective1: 0 from the launch on (kept for the save record).
class Quest_Plot_FollowUp : public ContractClass<Quest_Plot_FollowUp, 22, OfferTo::Anyone> {
public:
    Quest_Plot_FollowUp() { rewardCredit = 280; }

    static void CheckCompletion();

    std::string GetName() override;
    std::string GetFaction() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    std::int32_t GetRewardCreditsEX() override;
    std::int32_t GetLocCountH() override;
    std::int32_t GetLocCountV() override;
    std::int32_t GetPOICount() override;
    std::int32_t GetHostileCount() override;
    std::int32_t GetCivilianCount() override;
    std::int32_t GetDistressCount() override;
    std::int32_t GetProgressCache1() override;
    void SetProgressCache1(std::int32_t val) override;

    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    // Cutscene 3, then the report; its continuation completes the quest.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

    // The briefing after its first page; both of NextNode's choices lead to WhatToLookFor.
    static NodePtr NextNode();
    static NodePtr WhatToLookFor();

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
