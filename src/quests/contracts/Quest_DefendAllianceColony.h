#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The defence of an Alliance colony: the far location, renamed "Nexus-117", waits for a
// Federation attack, and its one battle decides the contract. Won, it succeeds with 70 extra;
// lost, it fails and the colony is not offered again. objective1: the defence was won (1).
class Quest_DefendAllianceColony
    : public ContractClass<Quest_DefendAllianceColony, 9, OfferTo::NotFederation> {
public:
    // The colony's name on the star map and in the briefing.
    static constexpr const char* kColonyName = "Nexus-117";

    Quest_DefendAllianceColony() { rewardCredit = 160; }

    // The defence was won.
    static void ObjectiveAchieved();
    // Either result of the battle goes on to the debrief.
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
    void SetProgressCache1(std::int32_t val) override;

    // The colony is marked and renamed.
    void Launch() override;
    // After a load the colony marker comes back where it is missing, and the marked colony
    // carries its name again (the save keeps no location names).
    std::int32_t Verify(std::int32_t tgtValue) override;
    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    // The Alliance's debrief: a failure after a lost defence, else the thanks.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

    // The briefing's background page and its closing page.
    NodePtr Background();
    NodePtr Closing();

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
    // A won defence restored from a save goes straight to the debrief.
    bool ObjectivesMet() override;

private:
    static void NameTheColony();
};

}  // namespace Korvane
