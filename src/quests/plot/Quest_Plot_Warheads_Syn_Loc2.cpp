/*
 * Plays the quest's second location, where the warheads are found. The attack leads to BattleWon
 * or BattleLost; a win runs through two pages, the find and then the datapad, and leaving the
 * second one calls CompletePhase2, which marks the depot. The datapad is only told of in the text,
 * with no item or flag stored here.
 */
#include "quests/plot/Quest_Plot_Warheads_Syn_Loc2.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/framework/Contract.h"
#include "quests/framework/Quest.h"
#include "quests/plot/Quest_Plot_Warheads_Syn.h"

namespace Korvane {

Quest_Plot_Warheads_Syn_Loc2::NodePtr Quest_Plot_Warheads_Syn_Loc2::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "After some searching you find the hideout named in the messages: a small base, well "
        "hidden and better guarded than the camp.\n\nThe warheads must be inside.";
    NodePtr node = ENode::QN(text);
    // The faction is asked for at the moment of the attack, unlike in the first hideout, where it
    // is captured with the page. A page left open therefore still uses the answer that is current
    // when the player strikes.
    node->AddChoice(EChoice("Attack")).callback = [] {
        // The Federation for a company without a side; the rival of a side joined since.
        return ENode::StartBattle(0, 1, Quest::GetBattleFac(), 1.1f, {1.0f, 0.0f, 1.0f, 0.75f}, 0,
                                  -1.0f);
    };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

Quest_Plot_Warheads_Syn_Loc2::NodePtr Quest_Plot_Warheads_Syn_Loc2::BattleWon() {
    text =
        "You find all the stolen warheads. The site is a small military compound that has been "
        "in use for a long time, and it is full of Federation equipment.\n\nEvery sign says "
        "this is a small covert Federation military base.";
    NodePtr node = ENode::QN(text);
    // The phase is left alone here; BattleWon2 changes it, so a page added between the two has to
    // keep leading there.
    node->callback = [] { return BattleWon2(); };
    return node;
}

Quest_Plot_Warheads_Syn_Loc2::NodePtr Quest_Plot_Warheads_Syn_Loc2::BattleWon2() {
    NodePtr node = ENode::QN(
        "Among the warheads you also find an encrypted datapad that looks important, the kind "
        "of information the Alliance would gladly pay for. You take it along.\n\nTime to wrap "
        "this up.");
    node->callback = []() -> NodePtr {
        Quest_Plot_Warheads_Syn::CompletePhase2();
        return nullptr;
    };
    return node;
}

// CompletePhase2 is not called on this path, so a defeat doesn't open the delivery.
Quest_Plot_Warheads_Syn_Loc2::NodePtr Quest_Plot_Warheads_Syn_Loc2::BattleLost() {
    return ResetQuestEnc();
}

}  // namespace Korvane
