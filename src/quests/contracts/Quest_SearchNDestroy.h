#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The search and destroy contract, given by the Federation: four marked places to search for
// the raiders of its colonies. One holds the raiders' camp (a battle to win), one a smugglers'
// cache (a battle either way, a bonus when won), two are empty and one of them may hide a stash
// of parts. It cannot fail; a company without a side is offered to join the Federation.
// objective1: places still to search; objective2: the smugglers were beaten (1).
class Quest_SearchNDestroy
    : public ContractClass<Quest_SearchNDestroy, 1, OfferTo::NotAlliance, kFactionQuest> {
public:
    Quest_SearchNDestroy() { rewardCredit = 220; }

    // One place searched; the smugglers beaten.
    static void ObjectiveAchieved();
    static void Objective2Achieved();
    static void CheckCompletion();
    // The arrival page all three places share; each sets the callbacks of its two choices
    // ("Initiate the search", "Wait").
    static NodePtr GetFirstNode();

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
    // The report page, then the Federation's debrief (CompleteEnc1) and the join offer.
    NodePtr CompleteEnc(std::int32_t nodeID) override;
    NodePtr CompleteEnc1();

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
