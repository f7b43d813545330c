#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Operation Foxhound, for the Federation: two supposed covert Alliance bases hidden in towns on
// Alliance colonies, each destroyed from range (the town around it hit too) or stormed by the
// troops. One is a real base, where the troops must win a battle (a loss keeps it marked); the
// other is a civilian plant, which the troops find out, and the debrief then owns up to the
// bogus intel. With both dealt with the contract succeeds.
// objective1: locations not yet dealt with; objective2: the plant was found civilian (1).
class Quest_DestroyAllianceBase
    : public ContractClass<Quest_DestroyAllianceBase, 20, OfferTo::NotAlliance> {
public:
    Quest_DestroyAllianceBase() { rewardCredit = 250; }

    // One location dealt with; the plant found civilian.
    static void ObjectiveAchieved();
    static void OptionalObjectiveAchieved();
    // The debrief once both locations are dealt with; nothing is marked again.
    static void CheckCompletion();
    // A result page whose continuation counts the location and checks the contract.
    static NodePtr DealtWith(const std::string& txt);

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

    // The Federation's briefing at once, introduced or not.
    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    // The report, then the Federation's word (CompleteEnc2); success.
    NodePtr CompleteEnc(std::int32_t nodeID) override;
    NodePtr CompleteEnc2();

    // The briefing's answers: the collateral question (with the officer's pause) and the
    // acknowledgement.
    NodePtr AskCollateral();
    NodePtr AnswerCollateral();
    NodePtr Acknowledge();

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
