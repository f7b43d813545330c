/*
 * Brings each way out of the camp, whether leaving, winning or losing, to EncComplete, which
 * lowers the contract's count and checks it.
 */
#include "quests/contracts/Quest_CounterRecon_Loc2.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_CounterRecon.h"

namespace Korvane {

Quest_CounterRecon_Loc2::NodePtr Quest_CounterRecon_Loc2::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You reach the designated waypoint. It wasn't long before you pick up the trail of your "
        "target.\n\n";
    text +=
        "Following the trail, you have managed to track down your target to a make shift camp. ";
    text += "Turns out this is just a band of smugglers, with unusually heavy armed escort.\n\n";
    NodePtr node = ENode::QN(text);
    // Harder than the rival camp's fight, at 1.25 against 1.0, and fought against _Fac::Rand, not
    // the contract's enemy.
    node->AddChoice(EChoice("Attack Anyway")).callback = [] {
        return ENode::StartBattle(0, 1, _Fac::Rand, 1.25f, {0.75f, 0.0f, 0.0f, 1.0f}, 0, -1.0f);
    };
    node->AddChoice(EChoice("Leave")).callback = [] { return EncComplete(); };
    return node;
}

// Must run once for each visit that settles the camp, since each call takes one off the shared
// count. The count is lowered before the check so that the second camp done brings it to 0.
Quest_CounterRecon_Loc2::NodePtr Quest_CounterRecon_Loc2::EncComplete() {
    Quest_CounterRecon::ObjectiveAchieved();
    Quest_CounterRecon::CheckCompletion();
    return nullptr;
}

Quest_CounterRecon_Loc2::NodePtr Quest_CounterRecon_Loc2::BattleWon() {
    return EncComplete();
}

Quest_CounterRecon_Loc2::NodePtr Quest_CounterRecon_Loc2::BattleLost() {
    NodePtr node = ENode::QN(
        "You quickly retreat. Seeing that they are not your objective, there's no real reason to "
        "pursue them any further.");
    // After a defeat the camp is counted only when this callback runs, not when the page is built.
    node->callback = [] { return EncComplete(); };
    return node;
}

}  // namespace Korvane
