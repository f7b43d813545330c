/*
 * Tells the visit to the mining base: a plea for help, a battle, and one page for either result.
 * Closing a result page calls the static steps of Quest_Plot_Intro, which bring up the debrief.
 * The encounter keeps no progress of its own; a win is recorded in the quest's objective1.
 */
#include "quests/plot/Quest_Plot_Intro_Destination.h"

#include "encounters/ENode.h"
#include "quests/plot/Quest_Plot_Intro.h"

namespace Korvane {

Quest_Plot_Intro_Destination::NodePtr Quest_Plot_Intro_Destination::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "Scorched hull plates and fresh craters tell you at once that the mining base has just "
        "been attacked. The base commander meets you in person at the landing pad, plainly "
        "relieved to see the shipment.\n\n"
        "\"A rogue Alliance unit has been hitting us for weeks. Their last attack took out most "
        "of our weapon systems, and they will be back soon. Could your squad fend off the next "
        "attack while we get the new weapons installed?\"";
    NodePtr node = ENode::QN(text);
    // This is the only choice, so the visit leads to the battle, and its result comes back through
    // BattleWon or BattleLost.
    node->AddChoice(EChoice("Help")).callback = [] {
        return ENode::StartBattle(0, 1, _Fac::Rand, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}, 1, -1.0f);
    };
    return node;
}

Quest_Plot_Intro_Destination::NodePtr Quest_Plot_Intro_Destination::BattleWon() {
    text =
        "The attack is repelled, and after the beating your squad gave them the attackers will "
        "not be back any time soon.\n\n"
        "The commander is grateful for the time you have bought the base to set up its new "
        "defences. He has promised to throw in some extra credits in your contract payment.";
    NodePtr node = ENode::QN(text);
    node->callback = []() -> NodePtr {
        // Recorded before CheckCompletion, because the debrief started there reads objective1 to
        // choose its words, and the extra pay is 30 times that value.
        Quest_Plot_Intro::ObjectiveAchieved();
        Quest_Plot_Intro::CheckCompletion();
        return nullptr;
    };
    return node;
}

Quest_Plot_Intro_Destination::NodePtr Quest_Plot_Intro_Destination::BattleLost() {
    text =
        "Your squad could not hold the attackers off, but the fight bought the base enough time "
        "to bring its new weapons online, and the base drove the attackers away on its own.\n\n"
        "The commander thanks you for the attempt all the same.";
    NodePtr node = ENode::QN(text);
    node->callback = []() -> NodePtr {
        // objective1 is not touched and keeps the 0 set at launch, so the debrief still follows
        // but the extra pay is 0.
        Quest_Plot_Intro::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
