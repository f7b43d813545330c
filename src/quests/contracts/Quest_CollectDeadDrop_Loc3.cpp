/*
 * Springs an ambush that cannot be avoided: the one choice starts the battle, and the result
 * decides whether the package is saved. Both results pass through Conclusion to Resolved, so the
 * drop is counted once, after the fight.
 */
#include "quests/contracts/Quest_CollectDeadDrop_Loc3.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_CollectDeadDrop.h"

namespace Korvane {

Quest_CollectDeadDrop_Loc3::NodePtr Quest_CollectDeadDrop_Loc3::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You reach the drop position. Before you can secure the package, your sensors pick up "
        "several hostiles closing in.\n\n"
        "It's a trap! You will have to fight your way out.";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("To battle station!")).callback = [] {
        return ENode::StartBattle(0, 1, GetBattleFac(), 1.15f, {1.0f, 0.0f, 0.0f, 0.75f}, 0, -1.0f);
    };
    return node;
}

Quest_CollectDeadDrop_Loc3::NodePtr Quest_CollectDeadDrop_Loc3::Conclusion(const std::string& txt,
                                                                           bool success) {
    return Quest_CollectDeadDrop::Resolved(txt, success);
}

Quest_CollectDeadDrop_Loc3::NodePtr Quest_CollectDeadDrop_Loc3::BattleWon() {
    return Conclusion("The ambushers are beaten off. You pick up the package, still intact.", true);
}

Quest_CollectDeadDrop_Loc3::NodePtr Quest_CollectDeadDrop_Loc3::BattleLost() {
    // A loss costs the package and its 50 extra but still resolves the drop, so the contract's
    // countdown can go on.
    return Conclusion("You got away, but this package is lost.", false);
}

}  // namespace Korvane
