/*
 * Runs a short delivery contract in two stages, pick-up and then drop-off. Launch marks one
 * location with encounter 0, opens the briefing and then fills the encounter list. From there the
 * encounters carry the quest: the pick-up marks the destination and moves QuestManager's stage on,
 * and the objective text here follows that stage. No phase is stored in this class, so the stage
 * must be changed through QuestManager.
 */
#include "retired/quests/Quest_Delivery_First.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Delivery_First_Attacked.h"
#include "retired/quests/Quest_Delivery_First_Destination.h"
#include "retired/quests/Quest_Delivery_First_PickUp.h"
#include "starmap/SMControl.h"

#include <memory>
#include <vector>

namespace Korvane {

Quest_Delivery_First::Quest_Delivery_First(std::int32_t id) : RetiredQuestClass(id) {
    rewardCredit = 2000;
}

std::string Quest_Delivery_First::GetName() {
    return "First Delivery";
}
std::string Quest_Delivery_First::GetDesp() {
    return "";
}
std::string Quest_Delivery_First::GetObjectiveDesp() {
    // The pick-up sets stage 1 when its page is dismissed, which switches this text. A stage other
    // than 0 or 1 gives an empty text, without the timer.
    switch (QuestManager::GetQuestStage()) {
        case 0:
            return "pick up the repair components from Hightown." + QuestManager::GetTimerDesp();
        case 1:
            return "deliver the repair components to its destination." +
                   QuestManager::GetTimerDesp();
        default:
            return "";
    }
}
std::int32_t Quest_Delivery_First::GetLocCountH() {
    return 5;
}
std::int32_t Quest_Delivery_First::GetLocCountV() {
    return 1;
}

void Quest_Delivery_First::Launch() {
    Quest::Launch();
    const std::vector<std::int32_t> nearest = SMControl::GetNearestLocationsIdx(1);
    // An empty list would leave nothing to index, so the mark is skipped and the briefing still
    // opens. RandRange leaves out its upper bound: three candidates give an index from 0 to 2.
    if (!nearest.empty())
        MarkLocation(nearest[static_cast<std::size_t>(
                         RandRange(0, static_cast<std::int32_t>(nearest.size())))],
                     0);
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_Delivery_First::GetInitNode() {
    auto node =
        ENode::QN("Welcome on board to your new unit. I trust you will take good care of it.",
                  PortraitDB::GetLiasion(), 0);
    node->AddText(
        "Now down to business. I got you a simple delivery run to start with. Just pick the "
        "package up and make sure it reach its destination.\n\nCan you manage?");
    node->AddChoice(EChoice("Sure thing"));
    return node;
}

Quest::NodePtr Quest_Delivery_First::InitNodeCon() {
    auto node = ENode::QN(
        "Good. This comes from the federation so you will need to pick the package up from "
        "hightown.",
        PortraitDB::GetLiasion(), 0);
    node->AddText(
        "I've marked it on your map. You will be given the delivery destination once you have "
        "the package");
    node->AddChoice(EChoice("Got it"));
    return node;
}

bool Quest_Delivery_First::IsAvailable() {
    return _IsAvailable();
}

void Quest_Delivery_First::PopulateEncounterList() {
    // Position in this list is the encounter's id: 0 is marked by Launch, 1 is marked by the
    // pick-up and 2 is set there as the floating encounter. Reordering the list would send those
    // numbers to the wrong encounters.
    encounterList = {std::make_shared<Quest_Delivery_First_PickUp>(),
                     std::make_shared<Quest_Delivery_First_Destination>(),
                     std::make_shared<Quest_Delivery_First_Attacked>()};
}

std::int32_t Quest_Delivery_First::GetPlayerStartingLocID() {
    const std::vector<std::int32_t> nearest = SMControl::GetNearestLocationsIdx(1);
    // Takes the first entry rather than drawing one, and falls back to index 0 when the list is
    // empty.
    return nearest.empty() ? 0 : nearest.front();
}

}  // namespace Korvane
