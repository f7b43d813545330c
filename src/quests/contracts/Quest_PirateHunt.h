#pragma once

#include "quests/framework/ContractClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

class SMFloatingObject;

// The pirate hunt for the Trade Union: every pirate fleet of the sector is marked, named
// "Pirate", given a new speed and made passive (it neither chases the ship nor hunts convoys,
// and once beaten it never comes back). Each visit offers a battle against the fleet's own
// faction or an attempt to get away; the last win completes the contract. It cannot fail: a
// lost battle marks the fleet again. objective1: fleets still to beat.
class Quest_PirateHunt : public ContractClass<Quest_PirateHunt, 12, OfferTo::Anyone> {
public:
    Quest_PirateHunt() { rewardCredit = 280; }

    // Turns one pirate fleet into a target of the hunt.
    static void SetupObj(SMFloatingObject* smObj);
    // One fleet beaten.
    static void ObjectiveAchieved();
    // The debrief once no fleet is left; nothing is marked again here.
    static void CheckCompletion();

    std::string GetName() override { return "Pirates!"; }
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

    // Every fleet set up, then the briefing and the encounter list.
    void Launch() override;
    NodePtr GetInitNode() override;
    void PopulateEncounterList() override;
    // After a load: the fleets on the map and not destroyed; none left starts the debrief.
    std::int32_t Verify(std::int32_t tgtValue) override;
    // Two pages: the report, then the Trade Union's thanks, which completes the contract.
    NodePtr CompleteEnc(std::int32_t nodeID) override;

    NodePtr NextNode();
    NodePtr NextComplete();
};

}  // namespace Korvane
