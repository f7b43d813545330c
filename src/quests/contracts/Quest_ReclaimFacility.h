#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The outbreak contract, given by Hammer-Tech: a research facility whose controlling
// intelligence turned on its staff is cleared of its sentries in one battle, optionally after
// the engineers disable some of them. The employer then offers a paid follow-up, a visit to
// the place the hack came from; the player takes it, asks for more or declines and is done.
// It cannot fail: a lost battle or "Wait" only marks the facility again.
// objective1: the phase (0 the facility, 1 the follow-up taken); objective2: the relay
// station was visited (1). Only the phase is saved.
class Quest_ReclaimFacility : public ContractClass<Quest_ReclaimFacility, 2, OfferTo::Anyone> {
public:
    Quest_ReclaimFacility() { rewardCredit = 145; }

    // The follow-up was taken: the relay station is marked on any location but the one the
    // ship stands at (with no other, the far location serves).
    static void Phase2();
    // The employer granted the raise of the follow-up's pay.
    static void Objective1Achieved();
    // The relay station was visited.
    static void Objective2Achieved();
    // Both callers end the contract: the debrief follows while it is active.
    static void CheckCompletion();

    // The raise is remembered for the run only: a load forgets it, and the follow-up then pays
    // what was first offered.
    static bool raiseGranted;

    std::string GetName() override;
    std::string GetFaction() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    // 0 until the relay station was visited; then 100, or 150 with the raise.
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
    // With no marker left: a new relay station in phase 2, else the facility again.
    std::int32_t Verify(std::int32_t tgtValue) override;
    // A declined follow-up completes at once with no page; otherwise the employer's page.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
