/*
 * Plays a sweep location that holds a raider warband: the shared helper opens it, a win goes on to
 * the completion check and a loss marks the location again.
 */
#include "retired/quests/Quest_RebelSweep_BattleNode.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_RebelSweep.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

Encounter::NodePtr Quest_RebelSweep_BattleNode::GetFirstNode(const std::string& /*ref_str*/) {
    return Quest_RebelSweep::GetInitiateSweepNode(ID, &Result);
}

Encounter::NodePtr Quest_RebelSweep_BattleNode::Result() {
    return ENode::QN(
        "As you are performing your sweep, you run into a raider warband!\n\nPrepare for battle!");
}

// Unlike a win in the two base encounters, this one leaves baseCleared alone, since a warband is
// not a base.
Encounter::NodePtr Quest_RebelSweep_BattleNode::BattleWon() {
    auto node = ENode::QN(
        "You carry on with your sweep but found no other rebel presence. Looks like the area is "
        "cleared.");
    node->callback = []() -> NodePtr {
        Quest_RebelSweep::CheckCompletion();
        return nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_RebelSweep_BattleNode::BattleLost() {
    auto node = ENode::QN(
        "You are forced to flee the area. Looks like you will have to come back again to finish "
        "the job.");
    node->callback = []() -> NodePtr {
        // Quest_RebelSweep_Evacuated passes the same 2 when its location has to be swept again.
        Quest_RebelSweep::MarkHere(2);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
