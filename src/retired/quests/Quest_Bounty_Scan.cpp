/*
 * Runs the ambush at the convoy and, after a victory, moves the bounty on to its hideout. The
 * opening page's one answer has no callback, while the victory page keeps its quest changes in a
 * callback, so they happen when that runs and not when BattleWon builds the page. A defeat yields
 * no page.
 */
#include "retired/quests/Quest_Bounty_Scan.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"
#include "retired/quests/RetiredQuest.h"
#include "starmap/SMControl.h"

#include "platform/Log.h"

namespace Korvane {

Encounter::NodePtr Quest_Bounty_Scan::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN("You approach the convoy, looking for the mercs you are aftering.");
    node->AddText("Before you know it, they emerge from the convoy and start attacking.");
    node->AddChoice(EChoice("Fight back!"));
    return node;
}

Encounter::NodePtr Quest_Bounty_Scan::BattleWon() {
    auto node = ENode::QN(
        "Well done for tracking and taking out the mercs captain. But I'm afraid that's not all "
        "of them.",
        PortraitDB::GetLiasion(), 0);
    node->AddText(
        "Our latest intel indicates that are more of them hiding in the vicinity.\n\nTheir last "
        "known position has been marked on your map.");
    node->callback = []() -> NodePtr {
        QuestManager::SetQuestStage(1);
        const std::int32_t count = SMControl::GetLocationCount();
        // The stage is already 1 here, so an empty map skips only the mark. The draw below leaves
        // out its upper bound: with 3 locations the index is 0, 1 or 2.
        if (count < 1) {
            engine::Log::Warning("Bounty Hunting: no location to mark the hideout at");
            return nullptr;
        }
        RetiredQuest::MarkLocation(RandRange(0, count), 1);
        return nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_Bounty_Scan::BattleLost() {
    return nullptr;
}

}  // namespace Korvane
