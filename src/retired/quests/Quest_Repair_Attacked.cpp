/*
 * Plays a mercenary ambush over the repair components. The warning page leads by callback to the
 * demand, where the player chooses to fight or to run, and a random draw settles the run. A won
 * battle changes nothing in the quest, while a lost one completes it through QuestManager, since
 * the components are gone.
 */
#include "retired/quests/Quest_Repair_Attacked.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"

namespace Korvane {

namespace {

// Shared by the successful escape and the won battle, the two endings that keep the components, so
// both close on the same hint.
const char* const kClosing =
    "Something tells you that they are here because you refuse to accept the earlier offer to "
    "sabotage the contract. Only time can tell if this is the end of it.";

}  // namespace

Encounter::NodePtr Quest_Repair_Attacked::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN("You are stopped by a group of hostile mercs.");
    node->callback = [] { return GetSecondNode(); };
    return node;
}

Encounter::NodePtr Quest_Repair_Attacked::GetSecondNode() {
    auto node = ENode::QN(
        "We have no wish for a fight, captain. Hand over the repair components, or we take them "
        "by force.",
        PortraitDB::GetLiasion(), 0);
    node->AddChoice(EChoice("No chance (Fight)"));
    node->AddChoice(EChoice("No chance (Try to run)")).callback = [] { return TryToRun(); };
    return node;
}

Encounter::NodePtr Quest_Repair_Attacked::TryToRun() {
    auto node = ENode::QN(
        "Your order your crew to make a run for it. Aiming for an opening, you go for it with "
        "full engine burst!");
    if (RandValue(0.5f)) {
        node->AddText(
            "Despite your attempt, your pursurer manage to catch up. You have no choice but to "
            "stand and fight!");
    } else {
        node->AddText("With some luck, you manage to lose the pursurer.");
        node->AddText(kClosing);
    }
    return node;
}

Encounter::NodePtr Quest_Repair_Attacked::BattleWon() {
    return ENode::QN(std::string("You fought off the attacker.\n\n") + kClosing);
}

Encounter::NodePtr Quest_Repair_Attacked::BattleLost() {
    auto node = ENode::QN(
        "The attacker went on and took the repair components. Without it, there's no way to "
        "complete the contract now.");
    node->callback = []() -> NodePtr {
        // Runs from the callback and not while the page is built, so calling BattleLost alone
        // leaves the quest open.
        QuestManager::CompleteQuest(false);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
