#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A Mild Inconvenience, for Ridora, offered only to a company of no side: the Federation agent
// Vasquez is to die at his outpost, attacked head-on or ambushed after a gamble on waiting for
// him. The one battle decides: won, the contract succeeds; lost, it fails.
// objective1: Vasquez was killed (1); objective2 is kept but not used.
class Quest_Assasination : public ContractClass<Quest_Assasination, 21, OfferTo::NoSide> {
public:
    Quest_Assasination() { rewardCredit = 270; }

    // Vasquez is dead.
    static void ObjectiveAchieved();
    // Either result of the battle goes on to the debrief.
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
    // Ridora's verdict: disappointed after a loss (a failure), pleased after a win.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

    // The briefing's further pages.
    NodePtr GetSecondNode();
    NodePtr GetThirdNode();
    NodePtr GetFourthNode();

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
    // A won battle restored from a save goes straight to the debrief.
    bool ObjectivesMet() override;
};

}  // namespace Korvane
