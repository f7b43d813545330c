// No registry offers a retired quest: none of the quest registry's 24 quests is one, and no
// registered quest's encounter list holds a retired quest's encounter, while each retired quest
// builds with the id it is given and lists its own encounters.
#include "retired/quests/Quest_Bounty.h"
#include "retired/quests/Quest_Bounty_Location.h"
#include "retired/quests/Quest_Bounty_Scan.h"
#include "retired/quests/Quest_ClearBandit_FirstContract.h"
#include "retired/quests/Quest_ClearBandit_FirstContract_Abandoned.h"
#include "retired/quests/Quest_ClearBandit_FirstContract_BanditBase.h"
#include "retired/quests/Quest_ClearBandit_FirstContract_Proposition.h"
#include "retired/quests/Quest_Completion_Test.h"
#include "retired/quests/Quest_DefendArea.h"
#include "retired/quests/Quest_DefendArea_Battle.h"
#include "retired/quests/Quest_DefendArea_Incoming.h"
#include "retired/quests/Quest_Delivery.h"
#include "retired/quests/Quest_Delivery_First.h"
#include "retired/quests/Quest_Delivery_First_Attacked.h"
#include "retired/quests/Quest_Delivery_First_Destination.h"
#include "retired/quests/Quest_Delivery_First_PickUp.h"
#include "retired/quests/Quest_EscortFederation.h"
#include "retired/quests/Quest_EscortFederation_Battle1.h"
#include "retired/quests/Quest_EscortFederation_Battle2.h"
#include "retired/quests/Quest_EscortFederation_Encounter.h"
#include "retired/quests/Quest_GangWar.h"
#include "retired/quests/Quest_GangWar_Battle.h"
#include "retired/quests/Quest_PirateHunting.h"
#include "retired/quests/Quest_PirateHunting_Enc.h"
#include "retired/quests/Quest_Plot_AssistAllianceDefence.h"
#include "retired/quests/Quest_Plot_AssistAllianceDefence_Battle.h"
#include "retired/quests/Quest_Plot_AssistFedDefence.h"
#include "retired/quests/Quest_Plot_AssistFedDefence_Battle.h"
#include "retired/quests/Quest_Plot_RaidingAllianceCompound.h"
#include "retired/quests/Quest_Plot_RaidingAllianceCompound_Battle.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker_HandIn.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker_Phase1.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker_Phase2.h"
#include "retired/quests/Quest_RaiderProblem.h"
#include "retired/quests/Quest_RebelSweep.h"
#include "retired/quests/Quest_RebelSweep_Base.h"
#include "retired/quests/Quest_RebelSweep_Base2.h"
#include "retired/quests/Quest_RebelSweep_BattleNode.h"
#include "retired/quests/Quest_RebelSweep_EmptyNode.h"
#include "retired/quests/Quest_RebelSweep_Evacuated.h"
#include "retired/quests/Quest_RebelSweep_Stash.h"
#include "retired/quests/Quest_ReclaimFacility_Obsolete.h"
#include "retired/quests/Quest_RepairRun.h"
#include "retired/quests/Quest_Repair_Attacked.h"
#include "retired/quests/Quest_Repair_Destination.h"
#include "retired/quests/Quest_Repair_Offer.h"
#include "retired/quests/Quest_Repair_PickUp.h"
#include "retired/quests/Quest_RescueStrandedAllianceAgent.h"
#include "retired/quests/Quest_RescueStrandedAllianceAgent_Battle1.h"
#include "retired/quests/Quest_RescueStrandedAllianceAgent_Battle2.h"
#include "retired/quests/Quest_RescueStrandedAllianceAgent_Encounter.h"
#include "retired/quests/Quest_RescueStrandedFederationAgent.h"
#include "retired/quests/Quest_RescueStrandedFederationAgent_Battle.h"
#include "retired/quests/Quest_RescueStrandedFederationAgent_Encounter.h"
#include "retired/quests/Quest_Sabotage.h"
#include "retired/quests/Quest_Sabotage_SupplyDepot.h"
#include "retired/quests/Quest_Sabotage_WareHouse.h"
#include "retired/quests/Quest_ScanAndClearBandit.h"
#include "retired/quests/Quest_ScanAndClearBandit_.h"
#include "retired/quests/Quest_ScanAndClearBandit_Battle1.h"
#include "retired/quests/Quest_ScanAndClearBandit_Battle2.h"
#include "retired/quests/Quest_ScanAndClearBandit_Battle3.h"
#include "retired/quests/RetiredQuest.h"

#include "retired/quests/RetiredQuestFixture.h"

#include <gmock/gmock.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {
namespace {

// Builds the retired quests through a table of typed factories, then walks the live quest
// registry, putting both through the same two type checks. Those checks rest on this template,
// which asks by dynamic_cast whether an object is one of the listed classes or derives from one,
// stops at the first match, and answers false for a null pointer. The retired half runs first and
// must answer true, which shows that the checks recognise what the registry half must not contain.
// Both halves read their encounters from the static Quest::encounterList, so its contents have to
// be used before another quest fills it.
template <class... T>
bool IsOneOf(const auto* p) {
    return (... || (dynamic_cast<const T*>(p) != nullptr));
}

// A retired encounter class has to be named here to count as one: left out, it fails the first
// half of the test where a retired quest lists it, and would go unnoticed in a registered quest's
// list. The classes are fewer than the entries the rows expect. The one entry of
// Quest_Completion_Test, for example, has no class of that name here and must match one of the
// others.
bool IsRetiredEncounter(const Encounter* enc) {
    return IsOneOf<
        Quest_GangWar_Battle, Quest_PirateHunting_Enc, Quest_Repair_PickUp,
        Quest_Repair_Destination, Quest_Repair_Offer, Quest_Repair_Attacked,
        Quest_RescueStrandedAllianceAgent_Encounter, Quest_RescueStrandedAllianceAgent_Battle1,
        Quest_RescueStrandedAllianceAgent_Battle2, Quest_RescueStrandedFederationAgent_Encounter,
        Quest_RescueStrandedFederationAgent_Battle, Quest_Sabotage_SupplyDepot,
        Quest_Sabotage_WareHouse, Quest_ScanAndClearBandit_, Quest_ScanAndClearBandit_Battle1,
        Quest_ScanAndClearBandit_Battle2, Quest_ScanAndClearBandit_Battle3, Quest_Bounty_Scan,
        Quest_Bounty_Location, Quest_ClearBandit_FirstContract_BanditBase,
        Quest_ClearBandit_FirstContract_Proposition, Quest_ClearBandit_FirstContract_Abandoned,
        Quest_DefendArea_Incoming, Quest_DefendArea_Battle, Quest_Delivery_First_PickUp,
        Quest_Delivery_First_Destination, Quest_Delivery_First_Attacked,
        Quest_EscortFederation_Encounter, Quest_EscortFederation_Battle1,
        Quest_EscortFederation_Battle2, Quest_Plot_AssistAllianceDefence_Battle,
        Quest_Plot_AssistFedDefence_Battle, Quest_Plot_RaidingAllianceCompound_Battle,
        Quest_Plot_TracingFedAttacker_Phase1, Quest_Plot_TracingFedAttacker_Phase2,
        Quest_Plot_TracingFedAttacker_HandIn, Quest_RebelSweep_Base, Quest_RebelSweep_BattleNode,
        Quest_RebelSweep_EmptyNode, Quest_RebelSweep_Stash, Quest_RebelSweep_Base2,
        Quest_RebelSweep_Evacuated>(enc);
}

// The retired quests that share the retired quests' base, and the ones written on their own.
bool IsRetiredQuest(const Quest* quest) {
    // RetiredQuest stands for its whole family, because the cast also succeeds for derived
    // classes. The first seven rows of the test's table, Quest_RepairRun to Quest_PirateHunting,
    // are not named here and pass through it; the other fourteen are named one by one. A retired
    // quest without that base has to be added to this list as well as to the table.
    return IsOneOf<RetiredQuest, Quest_Bounty, Quest_ClearBandit_FirstContract, Quest_DefendArea,
                   Quest_Delivery, Quest_Delivery_First, Quest_Completion_Test,
                   Quest_EscortFederation, Quest_Plot_AssistAllianceDefence,
                   Quest_Plot_AssistFedDefence, Quest_Plot_RaidingAllianceCompound,
                   Quest_Plot_TracingFedAttacker, Quest_RaiderProblem,
                   Quest_ReclaimFacility_Obsolete, Quest_RebelSweep>(quest);
}

// One retired quest of the table: how to build it and how many encounters it must list. The
// std::function hides the concrete class, so that quests of unrelated types fit in one vector.
struct RetiredRow {
    // Takes the quest's id and hands back a new quest, owned by the caller, as a pointer to the
    // base class.
    std::function<std::shared_ptr<Quest>(std::int32_t)> build;
    // The exact size expected of Quest::encounterList after this quest has filled it; 0 is a valid
    // expectation.
    std::size_t listSize;
};

// T cannot be deduced from the arguments, so each row names its quest class explicitly. T needs a
// constructor that takes the id and must convert to Quest.
template <class T>
RetiredRow Row(std::size_t listSize) {
    // The lambda only records how to build the quest. Nothing is constructed while the table is
    // set up, so a quest's constructor runs inside the loop, just before its own checks.
    return {[](std::int32_t id) { return std::make_shared<T>(id); }, listSize};
}

// Adds nothing to the shared fixture; it gives these checks a suite name of their own.
class RetiredQuestRegistryTest : public RetiredQuestTest {};

// The order of the halves matters for reading a failure: if a retired quest is not recognised in
// the first loop, a pass in the second says little about that class.
TEST_F(RetiredQuestRegistryTest, NoRegisteredQuestOrItsEncountersIsARetiredOne) {
    // The tutorial delivery lists nothing of its own, and the raider and facility quests build
    // no encounter: the base empties the list.
    const std::vector<RetiredRow> retired = {Row<Quest_RepairRun>(4),
                                             Row<Quest_RescueStrandedAllianceAgent>(4),
                                             Row<Quest_RescueStrandedFederationAgent>(3),
                                             Row<Quest_Sabotage>(2),
                                             Row<Quest_ScanAndClearBandit>(4),
                                             Row<Quest_GangWar>(1),
                                             Row<Quest_PirateHunting>(1),
                                             Row<Quest_Bounty>(2),
                                             Row<Quest_ClearBandit_FirstContract>(3),
                                             Row<Quest_DefendArea>(2),
                                             Row<Quest_Delivery>(0),
                                             Row<Quest_Delivery_First>(3),
                                             Row<Quest_Completion_Test>(1),
                                             Row<Quest_EscortFederation>(3),
                                             Row<Quest_Plot_AssistAllianceDefence>(1),
                                             Row<Quest_Plot_AssistFedDefence>(1),
                                             Row<Quest_Plot_RaidingAllianceCompound>(1),
                                             Row<Quest_Plot_TracingFedAttacker>(3),
                                             Row<Quest_RaiderProblem>(0),
                                             Row<Quest_ReclaimFacility_Obsolete>(0),
                                             Row<Quest_RebelSweep>(6)};
    // The index serves both to pick the row and to derive the id, so a new row at the end leaves
    // the ids of the earlier ones unchanged.
    for (std::size_t i = 0; i < retired.size(); ++i) {
        // Ids run from 31 for the first row to 51 for the twenty-first, clear of the registry's
        // indexes 0 to 23. As each row gets a different one, a quest that ignored its argument and
        // answered a fixed id would be caught.
        const auto id = 31 + static_cast<std::int32_t>(i);
        const auto quest = retired[i].build(id);
        SCOPED_TRACE(quest->GetName());
        EXPECT_TRUE(IsRetiredQuest(quest.get()));
        EXPECT_EQ(quest->GetID(), id);
        // The list is static and still holds the previous row's encounters. Emptying it makes the
        // size below this quest's own work, even for a row that expects 0.
        Quest::encounterList.clear();
        quest->PopulateEncounterList();
        // An ASSERT, so a wrong count ends the test here, before the registry half. The checks on
        // type and id above only record their failure and let the loop go on.
        ASSERT_EQ(Quest::encounterList.size(), retired[i].listSize);
        // A null entry would fail here, since the type check answers false for it.
        for (std::size_t e = 0; e < Quest::encounterList.size(); ++e)
            EXPECT_TRUE(IsRetiredEncounter(Quest::encounterList[e].get())) << e;
    }

    QuestManager::Init(true);
    // Pins the registry's size. Without it an empty registry would skip the loop below; a quest
    // added to the registry needs this number raised.
    ASSERT_EQ(QuestManager::questList.size(), 24u);
    std::size_t encounters = 0;
    for (std::size_t q = 0; q < QuestManager::questList.size(); ++q) {
        const auto& quest = QuestManager::questList[q];
        // Needed before the type check as well as before the call through the pointer: a null
        // quest would count as not retired and pass.
        ASSERT_NE(quest, nullptr);
        EXPECT_FALSE(IsRetiredQuest(quest.get())) << "quest " << q;
        // The list is not cleared by the test at this point. The last retired row left six retired
        // encounters in it, so the check below also fails if those are still there when the first
        // registered quest has filled it.
        quest->PopulateEncounterList();
        for (std::size_t e = 0; e < Quest::encounterList.size(); ++e) {
            ++encounters;
            EXPECT_FALSE(IsRetiredEncounter(Quest::encounterList[e].get()))
                << "quest " << q << ", encounter " << e;
        }
    }
    // Guards against an empty pass: if no registered quest listed an encounter, the inner loop
    // would never run and its checks would prove nothing.
    EXPECT_GT(encounters, 0u);
    // The static list outlives the test, so its last encounters are released here.
    Quest::encounterList.clear();
}

}  // namespace
}  // namespace Korvane
