#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

class SMFloatingObject;

// The deserter hunt, for the side the company has joined: units that followed a traitorous
// commander raid the side's freighters. Every pirate fleet of the sector becomes one of their
// bands, marked, passive and gone for good once beaten; each band is fought against the side's
// own forces. It cannot fail: a lost battle or "Wait" marks the band again. objective1: bands
// still on the map.
class Quest_DeserterHunt
    : public ContractClass<Quest_DeserterHunt, 18, OfferTo::JoinedSide, kFactionQuest> {
public:
    Quest_DeserterHunt() { rewardCredit = 300; }

    // Turns one pirate fleet into a deserter band.
    static void SetupObj(SMFloatingObject* smObj);
    // One band beaten.
    static void ObjectiveAchieved();
    // The debrief once no band is left; nothing is marked again here.
    static void CheckCompletion();

    std::string GetName() override { return "Deserter"; }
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

    // Every band set up, then the briefing and the encounter list.
    void Launch() override;
    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    // After a load: the bands on the map and not destroyed; none left starts the debrief.
    std::int32_t Verify(std::int32_t tgtValue) override;
    // Two pages: the report, then the side's thanks, which completes the contract.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

    // The briefing's questions, each asked once, and its close.
    NodePtr AskCommander();
    NodePtr AskTradeUnion();
    NodePtr NextNode();
    NodePtr CompleteEnc2();

    // Which briefing questions were asked (never reset).
    bool commander = false;
    bool tradeUnion = false;

private:
    EChoice To(const std::string& label, NodePtr (Quest_DeserterHunt::*page)());
};

}  // namespace Korvane
