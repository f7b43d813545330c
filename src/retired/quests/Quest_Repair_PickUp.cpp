/*
 * Sets up the delivery leg of the repair run while its page is built: the floating encounter and
 * the destination mark come first, but the quest stage moves to 1 only when the page's callback
 * runs.
 */
#include "retired/quests/Quest_Repair_PickUp.h"

#include "encounters/ENode.h"
#include "quests/framework/QuestManager.h"
#include "retired/quests/RetiredQuest.h"
#include "starmap/SMControl.h"

#include <vector>

namespace Korvane {

Encounter::NodePtr Quest_Repair_PickUp::GetFirstNode(const std::string& /*ref_str*/) {
    QuestManager::SetFloatingEncID(2);
    const std::vector<std::int32_t> furthest = SMControl::GetFurthestLocationsIdx(1);
    // With no candidate location the mark is skipped, since an empty list has no element to pick,
    // and the page is still returned.
    if (!furthest.empty())
        RetiredQuest::MarkLocation(furthest[static_cast<std::size_t>(
                                       RandRange(0, static_cast<std::int32_t>(furthest.size())))],
                                   1);
    auto node = ENode::QN(
        "The repair components has been loaded to your ship. Now to deliever it to its "
        "destination...");
    node->callback = []() -> NodePtr {
        QuestManager::SetQuestStage(1);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
