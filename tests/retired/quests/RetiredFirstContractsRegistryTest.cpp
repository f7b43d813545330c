// No registry offers the bounty, the bandit-clearing first contract, the area defence, the two
// delivery quests, the completion test or the Federation escort: none of the quest registry's
// 24 quests is one of them and no registered quest's encounter list holds one of their
// encounters, while each builds with the id it is given and lists its own encounters.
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

#include "retired/quests/RetiredQuestFixture.h"

#include <gmock/gmock.h>

#include <vector>

namespace Korvane {
namespace {

// Shows that seven quest types and their encounters are absent from the quest registry. The two
// predicates recognise them by dynamic_cast; the test first runs both on freshly built quests,
// where they must say yes, and then on what QuestManager::Init registers, where they must say no.
// The first half gives the second its worth, since a predicate that missed a type would let it
// pass unseen. Both halves read the one static Quest::encounterList, so each quest's entries have
// to be checked before the next quest fills it.
bool IsTheirEncounter(const Encounter* enc) {
    return dynamic_cast<const Quest_Bounty_Scan*>(enc) ||
           dynamic_cast<const Quest_Bounty_Location*>(enc) ||
           dynamic_cast<const Quest_ClearBandit_FirstContract_BanditBase*>(enc) ||
           dynamic_cast<const Quest_ClearBandit_FirstContract_Proposition*>(enc) ||
           dynamic_cast<const Quest_ClearBandit_FirstContract_Abandoned*>(enc) ||
           dynamic_cast<const Quest_DefendArea_Incoming*>(enc) ||
           dynamic_cast<const Quest_DefendArea_Battle*>(enc) ||
           dynamic_cast<const Quest_Delivery_First_PickUp*>(enc) ||
           dynamic_cast<const Quest_Delivery_First_Destination*>(enc) ||
           dynamic_cast<const Quest_Delivery_First_Attacked*>(enc) ||
           dynamic_cast<const Quest_EscortFederation_Encounter*>(enc) ||
           dynamic_cast<const Quest_EscortFederation_Battle1*>(enc) ||
           dynamic_cast<const Quest_EscortFederation_Battle2*>(enc);
}

// A failed cast gives null, so a quest of another type, or a null pointer, ends as false. Classes
// derived from a listed type match as well.
bool IsTheirQuest(const Quest* quest) {
    return dynamic_cast<const Quest_Bounty*>(quest) ||
           dynamic_cast<const Quest_ClearBandit_FirstContract*>(quest) ||
           dynamic_cast<const Quest_DefendArea*>(quest) ||
           dynamic_cast<const Quest_Delivery*>(quest) ||
           dynamic_cast<const Quest_Delivery_First*>(quest) ||
           dynamic_cast<const Quest_Completion_Test*>(quest) ||
           dynamic_cast<const Quest_EscortFederation*>(quest);
}

class RetiredFirstContractsRegistryTest : public RetiredQuestTest {};

TEST_F(RetiredFirstContractsRegistryTest, NoRegisteredQuestOrItsEncountersIsOneOfThem) {
    // Made directly and not through Build, which would write them into the registry list under
    // test. The ids run from 41 in order, so the entry at index 3 must answer 44.
    const std::vector<std::shared_ptr<Quest>> retired = {
        std::make_shared<Quest_Bounty>(41),
        std::make_shared<Quest_ClearBandit_FirstContract>(42),
        std::make_shared<Quest_DefendArea>(43),
        std::make_shared<Quest_Delivery>(44),
        std::make_shared<Quest_Delivery_First>(45),
        std::make_shared<Quest_Completion_Test>(46),
        std::make_shared<Quest_EscortFederation>(47)};
    // The tutorial delivery lists nothing of its own: the list stays as it was.
    const std::vector<std::size_t> listSizes = {2, 3, 2, 0, 3, 1, 3};
    for (std::size_t i = 0; i < retired.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(IsTheirQuest(retired[i].get()));
        EXPECT_EQ(retired[i]->GetID(), 41 + static_cast<std::int32_t>(i));
        // Needed for the entry at index 3: it leaves the list untouched, so without this the two
        // encounters of the quest before it would still be there and its expected size of 0 would
        // fail.
        Quest::encounterList.clear();
        retired[i]->PopulateEncounterList();
        ASSERT_EQ(Quest::encounterList.size(), listSizes[i]);
        for (std::size_t e = 0; e < Quest::encounterList.size(); ++e)
            EXPECT_TRUE(IsTheirEncounter(Quest::encounterList[e].get())) << e;
    }

    QuestManager::Init(true);
    // Stops the test if the registry grows or shrinks, and keeps an empty registry from passing
    // the loop below without a single check.
    ASSERT_EQ(QuestManager::questList.size(), 24u);
    std::size_t encounters = 0;
    for (std::size_t q = 0; q < QuestManager::questList.size(); ++q) {
        const auto& quest = QuestManager::questList[q];
        // A null slot would slip through the type check, as a cast of null is null, and would then
        // be dereferenced when its encounters are listed.
        ASSERT_NE(quest, nullptr);
        EXPECT_FALSE(IsTheirQuest(quest.get())) << "quest " << q;
        quest->PopulateEncounterList();
        for (std::size_t e = 0; e < Quest::encounterList.size(); ++e) {
            ++encounters;
            EXPECT_FALSE(IsTheirEncounter(Quest::encounterList[e].get()))
                << "quest " << q << ", encounter " << e;
        }
    }
    // If no registered quest listed an encounter, the checks above would pass without having
    // looked at anything.
    EXPECT_GT(encounters, 0u);
    // The list is static and outlives the test, so the last quest's encounters are dropped here.
    Quest::encounterList.clear();
}

}  // namespace
}  // namespace Korvane
