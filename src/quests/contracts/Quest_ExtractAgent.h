#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The extraction contract, given by the company's side: three of its undercover agents wait at
// three hideouts, one a clean pick-up, one already raided by the rival, one watched by a rival
// patrol to fight or leave. Each hideout is played once; after the third the contract
// succeeds, and every agent brought out pays 50 extra.
// objective1: hideouts not yet played; objective2: agents brought out.
class Quest_ExtractAgent
    : public ContractClass<Quest_ExtractAgent, 17, OfferTo::JoinedSide, kFactionQuest> {
public:
    Quest_ExtractAgent() { rewardCredit = 230; }

    // One hideout played, its agent brought out when success.
    static void ObjectiveAchieved(bool success);
    static void CheckCompletion();
    // A hideout's last page: its continuation counts the hideout and checks the contract.
    static NodePtr Played(const std::string& txt, bool success);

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
    std::int32_t GetProgressCache2() override;
    void SetProgressCache1(std::int32_t val) override;
    void SetProgressCache2(std::int32_t val) override;

    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    // After a load, or while hideouts remain: missing markers come back from a pool with the
    // patrol twice, whatever was played already.
    std::int32_t Verify(std::int32_t tgtValue) override;
    // The side's debrief by the agents brought out; always a success.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

    // The briefing's second page.
    NodePtr NextNode1();

protected:
    // The first placement: each situation once.
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
