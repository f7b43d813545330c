#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The weapon recovery contract, given by the Alliance: stolen caches of a prototype weapon are
// taken back from a warehouse (by battle or a bluff) and brought to an Alliance depot
// elsewhere in the sector. Two game hours after the caches are taken a Federation squad
// intercepts the company: beating it pays extra, losing to it fails the contract. A company
// without a side is offered to join the Alliance at the debrief.
// objective1: the phase (0 recover, 1 deliver); objective2: the interception was beaten (1).
class Quest_WeaponRecovery
    : public ContractClass<Quest_WeaponRecovery, 4, OfferTo::NotFederation, kFactionQuest> {
public:
    Quest_WeaponRecovery() { rewardCredit = 180; }

    // The interception was beaten.
    static void ObjectiveAchieved();
    // The caches are aboard: the depot is marked on a location other than a fresh far one.
    static void Phase2();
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
    // With no marker left: a new depot in phase 2, else the warehouse again.
    std::int32_t Verify(std::int32_t tgtValue) override;
    NodePtr CompleteEnc(std::int32_t nodeID) override;

    // The briefing's question and its closing page.
    NodePtr Ask();
    NodePtr Acknowledge();

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
