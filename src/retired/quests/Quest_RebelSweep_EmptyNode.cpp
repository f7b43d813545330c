/*
 * Plays a sweep location with nothing in it, whose result page leads to the completion check
 * without a battle.
 */
#include "retired/quests/Quest_RebelSweep_EmptyNode.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_RebelSweep.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

Encounter::NodePtr Quest_RebelSweep_EmptyNode::GetFirstNode(const std::string& /*ref_str*/) {
    return Quest_RebelSweep::GetInitiateSweepNode(ID, &Result);
}

Encounter::NodePtr Quest_RebelSweep_EmptyNode::Result() {
    auto node =
        ENode::QN("You've done a full sweep of the area but found no sign of rebels activities.");
    // The check waits for the callback, so building the page alone does not advance the sweep.
    node->callback = []() -> NodePtr {
        Quest_RebelSweep::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
