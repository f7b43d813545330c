#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The prison break contract, for the Syndicate: the company is the assault team at two prisons,
// one battle each, while the employer's men extract the prisoners. A lost battle uses the
// prison up as a won one does; once both are attempted the contract succeeds, and every prison
// taken pays 60 extra. objective1: prisons not yet attempted; objective2: prisons taken.
class Quest_PrisonBreak : public ContractClass<Quest_PrisonBreak, 7, OfferTo::Anyone> {
public:
    Quest_PrisonBreak() { rewardCredit = 190; }

    // One prison attempted, and taken when success.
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
    // Westman's debrief by the prisons taken; it completes the contract with success.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

    // The briefing's second page: the first one's text and the rest.
    NodePtr NextNode1();

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
