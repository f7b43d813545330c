/*
 * Runs a two-step contract whose progress lives in the quest stage: stage 0 is the supply depot
 * and stage 1 the warehouse. Launch marks the depot, and the depot's last page moves the stage on
 * and calls MarkRandomOtherLocation for the warehouse. The numbers passed as encID are the ids
 * given in PopulateEncounterList, so both places have to change together.
 */
#include "retired/quests/Quest_Sabotage.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Sabotage_SupplyDepot.h"
#include "retired/quests/Quest_Sabotage_WareHouse.h"

#include <memory>

namespace Korvane {

// A static integer is zero before its initializer runs, so naming baseCleared inside its own
// definition refers to a defined value.
std::int32_t Quest_Sabotage::baseCleared = content::StartValue(baseCleared, std::int32_t{0});

Quest_Sabotage::Quest_Sabotage(std::int32_t id) : RetiredQuestClass(id) {
    rewardCredit = 3000;
}

std::string Quest_Sabotage::GetName() {
    return "Turf War";
}
std::string Quest_Sabotage::GetDesp() {
    return std::string("Two local gangs are waging a war against each other. ") +
           "We have been contacted by one of them to help them gaining the advantage. ";
}
std::string Quest_Sabotage::GetObjectiveDesp() {
    switch (QuestManager::GetQuestStage()) {
        case 0:
            return "Destroy the Supply Depot." + QuestManager::GetTimerDesp();
        case 1:
            return "Retrieve the package from Montague's warehouse." + QuestManager::GetTimerDesp();
        default:
            return "";
    }
}

// Looping over a draw of one also covers an empty draw, which marks nothing.
void Quest_Sabotage::MarkRandomOtherLocation(std::int32_t encID) {
    for (const std::int32_t idx : DrawDistinct(LocationsButCurrent(), 1, "Turf War"))
        MarkLocation(idx, encID);
}

void Quest_Sabotage::Launch() {
    // The count is static and would otherwise carry over from an earlier run.
    baseCleared = 0;
    MarkRandomOtherLocation(0);
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_Sabotage::GetInitNode() {
    auto node = ENode::QN(PortraitDB::GetLiasion(), 0);
    node->AddText(
        "Welcome, captain. My organisation is at war with the Montague, and from now on you "
        "will be our strike force.");
    node->AddText(
        "Your first target is a supply depot that holds most of the Montague's war supplies. "
        "I've marked it on your map. Disable all the sentries and my men will take over from "
        "there.");
    return node;
}

bool Quest_Sabotage::IsAvailable() {
    return _IsAvailable();
}

void Quest_Sabotage::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_Sabotage_SupplyDepot>(0),
                     std::make_shared<Quest_Sabotage_WareHouse>(1)};
}

// Two cleared bases would give 1000 credits, none gives 0.
std::int32_t Quest_Sabotage::GetRewardCreditsEX() {
    return baseCleared * 500;
}

}  // namespace Korvane
