/*
 * Plays the quest's first location: a page offers an attack or a wait, and the battle's outcome
 * picks the page after it. A win leads to a clue, and closing that page moves the quest to phase
 * 1, which marks the second hideout. A loss goes to ResetQuestEnc instead and leaves out the phase
 * change.
 */
#include "quests/plot/Quest_Plot_Warheads_Syn_Loc1.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/framework/Contract.h"
#include "quests/plot/Quest_Plot_Warheads_Syn.h"

namespace Korvane {

Quest_Plot_Warheads_Syn_Loc1::NodePtr Quest_Plot_Warheads_Syn_Loc1::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You reach the place Ridora gave you. At first there is nothing to see, but your scouts "
        "soon pick up a trail.\n\nIt leads to a small camp guarded by a mech squadron that fits "
        "the description of the assault team.";
    NodePtr node = ENode::QN(text);
    // A faction index above the great powers: the battle draws a hostile faction afresh.
    const std::int32_t fac = Quest_Plot_Warheads_Syn::GetFac();
    // The index is copied into the callback when the page is built, so a later change of the
    // static fac doesn't reach this attack.
    node->AddChoice(EChoice("Attack")).callback = [fac] {
        return ENode::StartBattle(0, 1, static_cast<_Fac>(fac), 0.8f, {1.0f, 0.0f, 0.0f, 0.75f}, 0,
                                  -1.0f);
    };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

Quest_Plot_Warheads_Syn_Loc1::NodePtr Quest_Plot_Warheads_Syn_Loc1::BattleWon() {
    text =
        "The warheads are not here. A console in the camp still holds the team's messages, "
        "though: the assault team split up after the attack, and the other group has the "
        "warheads at another hideout.\n\nTime to track them down.";
    NodePtr node = ENode::QN(text);
    // The phase moves on when the page is left, not when it is built, so the new mark comes after
    // the player has had the clue.
    node->callback = []() -> NodePtr {
        Quest_Plot_Warheads_Syn::CompletePhase1();
        return nullptr;
    };
    return node;
}

Quest_Plot_Warheads_Syn_Loc1::NodePtr Quest_Plot_Warheads_Syn_Loc1::BattleLost() {
    return ResetQuestEnc();
}

}  // namespace Korvane
