#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The corporate heist, for an anonymous client: two guarded compounds of a young tech company,
// each with a prototype device to secure. One attempt per compound, won or lost; once both are
// attempted the contract succeeds, and every device secured pays 50 extra.
// objective1: compounds not yet attempted; objective2: devices secured.
class Quest_CorporateHeist : public ContractClass<Quest_CorporateHeist, 10, OfferTo::Anyone> {
public:
    Quest_CorporateHeist() { rewardCredit = 180; }

    // One compound attempted, its device secured when success is 1.
    static void ObjectiveAchieved(std::int32_t success);
    // The debrief once both compounds are attempted; nothing is marked again.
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
    // The client's thanks; it completes the contract with success.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

    // The briefing's second page: the heavy security and the one shot at each site.
    NodePtr GetSecondNode();

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
