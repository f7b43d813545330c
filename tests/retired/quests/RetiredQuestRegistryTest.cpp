// No registry offers a retired quest: none of the quest registry's 24 quests is one, and no
// registered quest's encounter list holds a retired quest encounter, while each of them builds
// with the id it is given.
#include "retired/quests/Quest_GangWar.h"
#include "retired/quests/Quest_GangWar_Battle.h"
#include "retired/quests/Quest_PirateHunting.h"
#include "retired/quests/Quest_PirateHunting_Enc.h"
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

#include <string>
#include <vector>

namespace Korvane {
namespace {

// Whether the encounter is one of the retired quests' encounters.
bool IsRetiredEncounter(const Encounter* enc) {
    return dynamic_cast<const Quest_GangWar_Battle*>(enc) ||
           dynamic_cast<const Quest_PirateHunting_Enc*>(enc) ||
           dynamic_cast<const Quest_Repair_PickUp*>(enc) ||
           dynamic_cast<const Quest_Repair_Destination*>(enc) ||
           dynamic_cast<const Quest_Repair_Offer*>(enc) ||
           dynamic_cast<const Quest_Repair_Attacked*>(enc) ||
           dynamic_cast<const Quest_RescueStrandedAllianceAgent_Encounter*>(enc) ||
           dynamic_cast<const Quest_RescueStrandedAllianceAgent_Battle1*>(enc) ||
           dynamic_cast<const Quest_RescueStrandedAllianceAgent_Battle2*>(enc) ||
           dynamic_cast<const Quest_RescueStrandedFederationAgent_Encounter*>(enc) ||
           dynamic_cast<const Quest_RescueStrandedFederationAgent_Battle*>(enc) ||
           dynamic_cast<const Quest_Sabotage_SupplyDepot*>(enc) ||
           dynamic_cast<const Quest_Sabotage_WareHouse*>(enc) ||
           dynamic_cast<const Quest_ScanAndClearBandit_*>(enc) ||
           dynamic_cast<const Quest_ScanAndClearBandit_Battle1*>(enc) ||
           dynamic_cast<const Quest_ScanAndClearBandit_Battle2*>(enc) ||
           dynamic_cast<const Quest_ScanAndClearBandit_Battle3*>(enc);
}

class RetiredQuestRegistryTest : public RetiredQuestTest {};

TEST_F(RetiredQuestRegistryTest, NoRegisteredQuestOrItsEncountersIsARetiredOne) {
    // The check sees every retired quest and every encounter their lists hold.
    const std::vector<std::shared_ptr<Quest>> retired = {
        std::make_shared<Quest_RepairRun>(31),
        std::make_shared<Quest_RescueStrandedAllianceAgent>(32),
        std::make_shared<Quest_RescueStrandedFederationAgent>(33),
        std::make_shared<Quest_Sabotage>(34),
        std::make_shared<Quest_ScanAndClearBandit>(35),
        std::make_shared<Quest_GangWar>(36),
        std::make_shared<Quest_PirateHunting>(37)};
    const std::vector<std::size_t> listSizes = {4, 4, 3, 2, 4, 1, 1};
    for (std::size_t i = 0; i < retired.size(); ++i) {
        EXPECT_NE(dynamic_cast<RetiredQuest*>(retired[i].get()), nullptr);
        EXPECT_EQ(retired[i]->GetID(), 31 + static_cast<std::int32_t>(i));
        retired[i]->PopulateEncounterList();
        ASSERT_EQ(Quest::encounterList.size(), listSizes[i]) << retired[i]->GetName();
        for (std::size_t e = 0; e < Quest::encounterList.size(); ++e)
            EXPECT_TRUE(IsRetiredEncounter(Quest::encounterList[e].get()))
                << retired[i]->GetName() << " " << e;
    }

    QuestManager::Init(true);
    ASSERT_EQ(QuestManager::questList.size(), 24u);
    std::size_t encounters = 0;
    for (std::size_t q = 0; q < QuestManager::questList.size(); ++q) {
        const auto& quest = QuestManager::questList[q];
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(dynamic_cast<RetiredQuest*>(quest.get()), nullptr) << "quest " << q;
        quest->PopulateEncounterList();
        for (std::size_t e = 0; e < Quest::encounterList.size(); ++e) {
            ++encounters;
            EXPECT_FALSE(IsRetiredEncounter(Quest::encounterList[e].get()))
                << "quest " << q << ", encounter " << e;
        }
    }
    EXPECT_GT(encounters, 0u);
    Quest::encounterList.clear();
}

}  // namespace
}  // namespace Korvane
