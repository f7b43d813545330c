#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The bounty hunting contract, given by the Federation: the gang Blackhand hides at an outpost
// on the far side of the sector and must be fought. Winning the one battle succeeds, losing it
// fails the contract; a company without a side is then offered to join the Federation.
// objective1: the gang was beaten (1).
class Quest_BountyHunting
    : public ContractClass<Quest_BountyHunting, 6, OfferTo::NotAlliance, kFactionQuest> {
public:
    Quest_BountyHunting() { rewardCredit = 220; }

    // The gang was beaten; either battle result then goes to the debrief.
    static void ObjectiveAchieved();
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

    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    // The debrief: a failure after a lost battle, or the success and the join offer.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
