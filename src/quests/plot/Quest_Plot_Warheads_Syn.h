#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The stolen warhead plot step for a company without a side: Rose Ridora, head of the
// Syndicate, hires it to recover the Alliance's stolen warheads for her. Hideouts, battles and
// phases are the faction variant's; the warheads go to a Syndicate depot, and an hour of
// running clock after the hand-in the Alliance pays 75 credits for what the company knows.
// Completion plays cutscene 2 and shows no debrief.
// objective1: the phase (0 first hideout, 1 second hideout, 2 hand-in); objective2: fac.
class Quest_Plot_Warheads_Syn : public ContractClass<Quest_Plot_Warheads_Syn, 15, OfferTo::Anyone> {
public:
    Quest_Plot_Warheads_Syn() { rewardCredit = 300; }

    static std::int32_t fac;

    static std::int32_t GetFac() { return fac; }
    static void CompletePhase1();
    static void CompletePhase2();
    static void CheckCompletion();

    SpritePtr GetIcon() override;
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
    std::int32_t Verify(std::int32_t tgtValue) override;
    // Cutscene 2 and the completion, without a page.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

    // Ridora's briefing after its first page. WhereIsIt opens with the words the way to it
    // gives.
    static NodePtr SecondNode();
    static NodePtr ThirdNode();
    static NodePtr ArmageddonWarhead();
    static NodePtr WhyAfteringIt();
    static NodePtr WhereIsIt(const std::string& txt);
    static NodePtr FourthNode();

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
