/*
 * Plays the return to a base that has gone, a single page whose callback marks the location for
 * another sweep.
 */
#include "retired/quests/Quest_RebelSweep_Evacuated.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_RebelSweep.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

Encounter::NodePtr Quest_RebelSweep_Evacuated::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN("You return to where you last found the rebel base. ");
    node->AddText(
        "To your surprise you have found no traces of them. They must have evacuate the area.");
    node->AddText("Just to be safe, you will have to do another sweep of the area again.");
    node->callback = []() -> NodePtr {
        // No base was beaten, so baseCleared stays as it was and no completion check runs here.
        Quest_RebelSweep::MarkHere(2);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
