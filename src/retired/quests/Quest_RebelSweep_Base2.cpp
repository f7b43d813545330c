/*
 * Plays the return to a rebel base, offering battle or delay; a win is counted as in
 * Quest_RebelSweep_Base, while a delay and a loss mark the location with different values.
 */
#include "retired/quests/Quest_RebelSweep_Base2.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_RebelSweep.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

Encounter::NodePtr Quest_RebelSweep_Base2::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN("You return to where you last found the rebel base. ");
    node->AddText("They are still there alright. Attack Again?");
    node->AddChoice(EChoice("Attack")).callback = [] { return RetiredQuest::StartBattle(); };
    node->AddChoice(EChoice("Later")).callback = []() -> NodePtr {
        // Putting the attack off passes 4, the value Quest_RebelSweep_Base passes after its own
        // loss, while a defeat here passes 5. Keep the two apart, or MarkHere can't tell a delay
        // from a second defeat.
        Quest_RebelSweep::MarkHere(4);
        return nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_RebelSweep_Base2::BattleWon() {
    Quest_RebelSweep::baseCleared += 1;
    auto node = ENode::QN("That's the last of them. Looks like the area is cleared.");
    node->callback = []() -> NodePtr {
        Quest_RebelSweep::CheckCompletion();
        return nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_RebelSweep_Base2::BattleLost() {
    auto node = ENode::QN(
        "You are forced to flee the area. Looks like you will have to come back again to finish "
        "the job.");
    node->callback = []() -> NodePtr {
        Quest_RebelSweep::MarkHere(5);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
