/*
 * Handles the pick-up and prepares the second half of the run. The floating encounter and the
 * destination mark are set as the page is built, while the stage waits for its dismissal, so the
 * objective still names the pick-up while the page is open.
 */
#include "retired/quests/Quest_Delivery_First_PickUp.h"

#include "encounters/ENode.h"
#include "quests/framework/QuestManager.h"
#include "retired/quests/RetiredQuest.h"
#include "starmap/SMControl.h"

#include <vector>

namespace Korvane {

Encounter::NodePtr Quest_Delivery_First_PickUp::GetFirstNode(const std::string& /*ref_str*/) {
    QuestManager::SetFloatingEncID(2);
    const std::vector<std::int32_t> furthest = SMControl::GetFurthestLocationsIdx(1);
    // With no candidates the draw has nothing to index, so no destination is marked.
    if (!furthest.empty())
        RetiredQuest::MarkLocation(furthest[static_cast<std::size_t>(
                                       RandRange(0, static_cast<std::int32_t>(furthest.size())))],
                                   1);
    auto node = ENode::QN(
        "You reached hightown, a heavily guarded federation space-port in alpha-centuari. ");
    node->AddText(
        "The station crew wasted no time in loading up the package and you are set to go.");
    node->AddText("The delivery destination has been marked on your starmap.");
    node->callback = []() -> NodePtr {
        QuestManager::SetQuestStage(1);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
