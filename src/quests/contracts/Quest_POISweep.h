#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The confidential survey for the Trade Union: every point of interest of the sector is to be
// scanned, which the ordinary visits do (each point leaves the map as its encounter opens). No
// place is marked and the contract has no encounter of its own; it watches the points run out.
// At the end an anonymous buyer offers to pay for the data: selling pays 300 credits at once and
// fails the contract, delivering succeeds with the contract pay.
class Quest_POISweep : public ContractClass<Quest_POISweep, 5, OfferTo::Anyone> {
public:
    // Points of interest still on the map, as last counted; the objective line shows it (the
    // first progress value).
    static inline std::int32_t& poiRemain = objective1;

    Quest_POISweep() { rewardCredit = 220; }

    // After every ordinary encounter end: while the survey runs, counts the points of interest
    // left and starts the debrief when none remain.
    static void CheckCompletion();

    std::string GetName() override { return "Confidential"; }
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

    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    // After a load: recounts the points of interest; none left starts the debrief.
    std::int32_t Verify(std::int32_t tgtValue) override;
    // The buyer's offer.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

    // Briefing pages.
    NodePtr SecondNode();
    NodePtr ThirdNode();
    NodePtr FinalNode();
    // Debrief pages: the sale (pays at once), the delivery and the employer's report, with or
    // without word of the buyer.
    NodePtr AgreeToDeal();
    NodePtr DisagreeToDeal();
    NodePtr ReportIn();
    NodePtr Inform();
    NodePtr Continue();

    // The Trade Union's greeting, which introduces the Union at its first briefing of the
    // campaign (this contract's or the pirate hunt's) and only then.
    static std::string TradeUnionGreeting();

protected:
    void StartObjectives() override;

private:
    // The contract's own choice: the page it opens, built on the object in play.
    EChoice To(const std::string& label, NodePtr (Quest_POISweep::*page)());
    // A last page that completes the contract as told.
    NodePtr Closing(NodePtr node, bool success);
};

}  // namespace Korvane
