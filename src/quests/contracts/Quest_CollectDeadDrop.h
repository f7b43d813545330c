#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The dead drop contract, given by the company's side: three packages to pick up at three
// marked drops, a plain pick-up, one guarded by a rival patrol and a trap. Each drop is
// resolved by its first visit, a lost fight losing its package; after the third the contract
// succeeds, and every package collected pays 50 extra.
// objective1: drops not yet resolved; objective2: packages collected.
class Quest_CollectDeadDrop
    : public ContractClass<Quest_CollectDeadDrop, 16, OfferTo::JoinedSide, kFactionQuest> {
public:
    Quest_CollectDeadDrop() { rewardCredit = 150; }

    // One drop resolved, its package collected when success.
    static void ObjectiveAchieved(bool success);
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
    std::int32_t GetProgressCache2() override;
    void SetProgressCache1(std::int32_t val) override;
    void SetProgressCache2(std::int32_t val) override;

    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    // The hand-in, then the side's word on the packages (CompleteEnc1); success.
    NodePtr CompleteEnc(std::int32_t nodeID) override;
    NodePtr CompleteEnc1();

    // A drop's result page: its continuation resolves the drop (collected when success) and
    // checks the contract.
    static NodePtr Resolved(const std::string& txt, bool success);

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
