#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The stolen warhead plot step for a company that joined a side: the side's officer sends it
// after warheads stolen from Veradine-Prime. A first hideout (a hostile band), a second one that
// turns out to be a covert base of the rival, then the hand-in at the side's base on the
// sector's western edge. It cannot fail: lost battles and "Wait" only mark the place again.
// Completion plays cutscene 2 and shows no debrief.
// objective1: the phase (0 first hideout, 1 second hideout, 2 hand-in); objective2: fac, the
// first hideout's battle faction as the save record keeps it.
class Quest_Plot_Warheads : public ContractClass<Quest_Plot_Warheads, 14, OfferTo::Anyone> {
public:
    Quest_Plot_Warheads() { rewardCredit = 300; }

    static std::int32_t fac;

    static std::int32_t GetFac() { return fac; }
    // The first hideout won: the second one anywhere on the sector.
    static void CompletePhase1();
    // The second hideout won: the hand-in at the westernmost location.
    static void CompletePhase2();
    static void CheckCompletion();

    // The phase rules, shared with the unaligned variant: encID on a location drawn from the
    // whole list (the ship's own included), or on the one with the smallest x (the first in
    // list order on a tie).
    static void MarkAnyLocation(std::int32_t encID);
    static void MarkWesternmostLocation(std::int32_t encID);
    // A restored sector with no marker left gets the phase's target again.
    static void RemarkByPhase(std::int32_t phase);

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

    // The briefing after its first page; each question is offered until asked.
    NodePtr SecondNode();
    NodePtr ConstructChoice(NodePtr node);
    NodePtr AskAboutTracking();
    NodePtr AskAboutTarget();
    NodePtr NextNode2();

    bool askAboutTracking = false;
    bool askAboutTarget = false;

protected:
    Targets GetTargets() override;
    void StartObjectives() override;
};

}  // namespace Korvane
