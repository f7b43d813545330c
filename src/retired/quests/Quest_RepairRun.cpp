/*
 * Launches and describes a delivery contract. Launch runs the base launch, marks a location close
 * by, opens the briefing and fills the encounter list. From then on the objective text follows the
 * quest stage held by QuestManager, and the extra credits depend on bribed, which is static and so
 * outlives any one quest object.
 */
#include "retired/quests/Quest_RepairRun.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Repair_Attacked.h"
#include "retired/quests/Quest_Repair_Destination.h"
#include "retired/quests/Quest_Repair_Offer.h"
#include "retired/quests/Quest_Repair_PickUp.h"
#include "starmap/SMControl.h"

#include <memory>
#include <vector>

namespace Korvane {

bool Quest_RepairRun::bribed = content::StartValue(bribed, false);

Quest_RepairRun::Quest_RepairRun(std::int32_t id) : RetiredQuestClass(id) {
    rewardCredit = 3000;
}

std::string Quest_RepairRun::GetName() {
    return "Repair Run";
}
std::string Quest_RepairRun::GetDesp() {
    return std::string("The Federation has lost contact with one of its communication relays. ") +
           "It looks like a hardware failure, but it could just as well be a separatist trap. " +
           "They need some one to deliever the repair component and make sure everything is "
           "alright.";
}
std::string Quest_RepairRun::GetObjectiveDesp() {
    switch (QuestManager::GetQuestStage()) {
        case 0:
            return "pick up the repair components from the Federation depot." +
                   QuestManager::GetTimerDesp();
        case 1:
            return "deliver the repair components to the broken com-relay." +
                   QuestManager::GetTimerDesp();
        // Stages other than 0 and 1 have no objective, so the text is empty and the timer is left
        // out too.
        default:
            return "";
    }
}

void Quest_RepairRun::Launch() {
    Quest::Launch();
    const std::vector<std::int32_t> nearest = SMControl::GetNearestLocationsIdx(1);
    // The list may be empty; then no location is marked, but the briefing still opens. Otherwise
    // RandRange leaves out its upper bound, so three locations give index 0, 1 or 2 and the index
    // stays inside the list.
    if (!nearest.empty())
        MarkLocation(nearest[static_cast<std::size_t>(
                         RandRange(0, static_cast<std::int32_t>(nearest.size())))],
                     0);
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_RepairRun::GetInitNode() {
    auto node = ENode::QN(
        "We have a new job, captain. A Federation com-relay at the far end of the sector has gone "
        "silent. We pick up the repair components at a Federation depot one jump away first, then "
        "deliver them to the relay. Looks straightforward enough.",
        PortraitDB::GetLiasion(), 0);
    node->AddChoice(EChoice("Let's get to it then."));
    return node;
}

bool Quest_RepairRun::IsAvailable() {
    return _IsAvailable();
}

void Quest_RepairRun::PopulateEncounterList() {
    // Each call replaces the whole list, so calling it again adds no duplicates. The ids passed
    // equal the positions 0 to 3; a new entry put in the middle would break that match.
    encounterList = {
        std::make_shared<Quest_Repair_PickUp>(0), std::make_shared<Quest_Repair_Destination>(1),
        std::make_shared<Quest_Repair_Offer>(2), std::make_shared<Quest_Repair_Attacked>(3)};
}

std::int32_t Quest_RepairRun::GetRewardCreditsEX() {
    return bribed ? 1000 : 0;
}

}  // namespace Korvane
