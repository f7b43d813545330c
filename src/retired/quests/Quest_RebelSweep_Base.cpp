/*
 * Plays a hidden rebel base within the sweep: the shared sweep helper opens it with this class's
 * result page, a win raises the sweep-wide base count and a loss marks the location again.
 */
#include "retired/quests/Quest_RebelSweep_Base.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_RebelSweep.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

Encounter::NodePtr Quest_RebelSweep_Base::GetFirstNode(const std::string& /*ref_str*/) {
    return Quest_RebelSweep::GetInitiateSweepNode(ID, &Result);
}

Encounter::NodePtr Quest_RebelSweep_Base::Result() {
    return ENode::QN("You have found a hidden rebel base! Time to clear them out!");
}

Encounter::NodePtr Quest_RebelSweep_Base::BattleWon() {
    // The count goes up while the page is built, so it already includes this base when the
    // callback runs CheckCompletion. Each call of BattleWon adds one.
    Quest_RebelSweep::baseCleared += 1;
    auto node = ENode::QN(
        "You carry on with your sweep but found no other rebel presence. Looks like the area is "
        "cleared.");
    node->callback = []() -> NodePtr {
        Quest_RebelSweep::CheckCompletion();
        return nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_RebelSweep_Base::BattleLost() {
    auto node = ENode::QN(
        "You are forced to flee the area. Looks like you will have to come back again to finish "
        "the job.");
    node->callback = []() -> NodePtr {
        Quest_RebelSweep::MarkHere(4);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
