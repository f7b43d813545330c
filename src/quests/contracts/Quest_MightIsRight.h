#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Might is right, for the Syndicate (Westman speaks): the first three civilian convoys of the
// sector become Zen-Logistic's convoys, slowed down and marked. Every won battle against a
// convoy's Trade Union escort destroys it and counts one; three wins complete the contract. It
// cannot fail: a lost battle or "Wait" marks the convoy again. objective1: convoys still to
// destroy.
class Quest_MightIsRight : public ContractClass<Quest_MightIsRight, 11, OfferTo::Anyone> {
public:
    static constexpr std::int32_t kConvoys = 3;
    static constexpr const char* kConvoyName = "Zen-Logistic's convoy";
    static constexpr float kConvoySpeed = 0.5f;

    Quest_MightIsRight() { rewardCredit = 230; }

    // One convoy destroyed.
    static void ObjectiveAchieved();
    // The debrief once none is left to destroy; nothing is marked again here.
    static void CheckCompletion();

    std::string GetName() override { return "Might Is Right"; }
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
    void SetProgressCache1(std::int32_t val) override;

    // The convoys marked, renamed and slowed, then the briefing and the encounter list.
    void Launch() override;
    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    // After a load: tgtValue plus the marked convoys on the map; none left starts the debrief.
    std::int32_t Verify(std::int32_t tgtValue) override;
    // Westman's thanks; it completes the contract.
    NodePtr CompleteEnc(std::int32_t nodeID) override;
};

}  // namespace Korvane
