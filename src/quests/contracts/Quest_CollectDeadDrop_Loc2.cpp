/*
 * Offers two ways past a patrol, each with one roll that ends in the package or a fight. Fail only
 * leads into the battle and resolves nothing, while both lucky outcomes and both battle results go
 * through End to Resolved. Each path therefore counts the drop once, as the contract's countdown
 * needs.
 */
#include "quests/contracts/Quest_CollectDeadDrop_Loc2.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_CollectDeadDrop.h"

namespace Korvane {

Quest_CollectDeadDrop_Loc2::NodePtr Quest_CollectDeadDrop_Loc2::GetFirstNode(
    const std::string& /*ref_str*/) {
    text = "This package lies in a restricted area. You approach the drop position covertly.\n\n";
    text += "Before you can collect the package, radar has picked up a small " + GetFac2Name() +
            " patrol approaching. ";
    text += "They don't seem to be noticing you yet. ";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("Risk it and collect the package")).callback = []() -> NodePtr {
        // Rolled inside the callback, so the outcome is settled when the choice is taken. A true
        // roll is the bad one here and leads to the fight.
        if (RandValue(0.5f)) {
            return Fail("You have been spotted! The " + GetFac2Name() +
                        " patrol has issued a warning shot and demands you stop and surrender! " +
                        "\n\nLooks like you will have to fight your way out of this.");
        }
        return End(
            "With some luck you sneak in and take the package unnoticed, then leave as quickly "
            "as you came.",
            true);
    };
    node->AddChoice(EChoice("Wait till they pass through")).callback = []() -> NodePtr {
        // Same chance and same sense as the roll for sneaking in, so waiting gives no better odds.
        if (RandValue(0.5f)) {
            return Fail(
                "You lay low and wait, but the patrol is not leaving. Sooner or later they will "
                "find you, and there is no getting away unseen now."
                "\n\nYou will have to fight your way out of this.");
        }
        return End("You lay low and wait. The " + GetFac2Name() +
                       " patrol stays in the area for a short while before moving on. "
                       "The coast is clear now. You quickly secure the package and leave.",
                   true);
    };
    return node;
}

Quest_CollectDeadDrop_Loc2::NodePtr Quest_CollectDeadDrop_Loc2::Fail(const std::string& txt) {
    NodePtr node = ENode::QN(txt);
    // The drop stays unresolved while the battle is on; its result comes back through BattleWon or
    // BattleLost.
    node->callback = [] {
        return ENode::StartBattle(0, 1, GetBattleFac(), 1.0f, {1.0f, 0.0f, 0.0f, 0.5f}, 0, -1.0f);
    };
    return node;
}

Quest_CollectDeadDrop_Loc2::NodePtr Quest_CollectDeadDrop_Loc2::End(const std::string& txt,
                                                                    bool success) {
    return Quest_CollectDeadDrop::Resolved(txt, success);
}

Quest_CollectDeadDrop_Loc2::NodePtr Quest_CollectDeadDrop_Loc2::BattleWon() {
    return End("You manage to fight your way past the " + GetFac2Name() +
                   " patrol and get away with the package.",
               true);
}

Quest_CollectDeadDrop_Loc2::NodePtr Quest_CollectDeadDrop_Loc2::BattleLost() {
    // False still uses up the drop: objective1 falls by one while objective2 keeps its value.
    return End("You had to retreat. The package is lost.", false);
}

}  // namespace Korvane
