#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The supply raid on the Federation, for the Alliance: two Federation supply depots to destroy,
// one battle each. Once per run the company may try a covert approach that weakens the defence
// of the depot where it is tried. A lost battle marks the depot again; the contract succeeds
// when both are destroyed. objective1: depots still standing.
class Quest_RaidingFederation
    : public ContractClass<Quest_RaidingFederation, 8, OfferTo::NotFederation> {
public:
    // 1 once the covert approach has been tried in this run (the second progress value).
    static inline std::int32_t& useCovertOption = objective2;

    Quest_RaidingFederation() { rewardCredit = 250; }

    static void UseCovertOption();
    // One depot destroyed.
    static void ObjectiveAchieved();
    // The debrief once no depot stands; no markers are put back here.
    static void CheckCompletion();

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
    std::int32_t GetProgressCache1() override;
    std::int32_t GetProgressCache2() override;
    void SetProgressCache1(std::int32_t val) override;
    void SetProgressCache2(std::int32_t val) override;

    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    // The Alliance's thanks; it completes the contract.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
