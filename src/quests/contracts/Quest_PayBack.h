#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The pay back contract, for the Syndicate through Westman: a local gang's two compounds, a
// warehouse and an ore-processing plant, to be wrecked with at most three attacks. It completes
// with success at two compounds destroyed or when the attacks run out; each destroyed compound
// pays 80 extra. A lost attack leaves its compound marked while attacks remain.
// objective1: attacks left; objective2: compounds destroyed (at most 2).
class Quest_PayBack : public ContractClass<Quest_PayBack, 13, OfferTo::Anyone> {
public:
    // The gang's hostile faction (4 to 11); every battle start draws a fresh one above 3.
    static std::int32_t fac;

    Quest_PayBack() { rewardCredit = 200; }

    static std::int32_t GetFac() { return fac; }
    // One attack made, and a compound destroyed when success.
    static void ObjectiveAchieved(bool success);
    // The debrief at two compounds destroyed or no attack left; nothing is marked again.
    static void CheckCompletion();
    // Whether the contract is done: both compounds destroyed or the attacks used up.
    static bool Done();
    // The pages both targets share: the arrival page txt with "Attack" and "Wait", the wrecked
    // compound, and the failed attack, which leaves the compound of encounter encID marked
    // while the contract goes on.
    static NodePtr Arrival(const std::string& txt, std::int32_t encID);
    static NodePtr Wrecked();
    static NodePtr Failed(std::int32_t encID);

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

    // Also after a load: the faction is not saved, so one is drawn again where none is held.
    void SetInstance() override;
    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    // Westman's debrief by the compounds destroyed; it completes the contract with success.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

    // The briefing's closing page.
    NodePtr NextNode();

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
    bool ObjectivesMet() override;
};

}  // namespace Korvane
