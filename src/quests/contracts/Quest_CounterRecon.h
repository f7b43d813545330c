#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The counter reconnaissance contract, given by the company's side: two unknown warbands camp
// in the sector. One is a rival recon team that must be beaten (a loss or "Wait" keeps its camp
// marked); the other turns out to be smugglers, done with once fought or left. With both done
// the contract succeeds. Its pay of 280 has no contract bonus.
// objective1: camps not yet dealt with.
class Quest_CounterRecon : public ContractClass<Quest_CounterRecon, 19, OfferTo::JoinedSide> {
public:
    Quest_CounterRecon() { rewardCredit = 280; }

    // One camp dealt with.
    static void ObjectiveAchieved();
    // The debrief once both camps are done; nothing is marked again.
    static void CheckCompletion();

    std::string GetName() override;
    std::string GetFaction() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    // 280 whatever the completed quests.
    std::int32_t GetRewardCredits() override;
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
    // The report page, then the side's thanks (CompleteEnc1); success.
    NodePtr CompleteEnc(std::int32_t nodeID) override;
    NodePtr CompleteEnc1();

    // The briefing's second page.
    NodePtr NextNode();

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
