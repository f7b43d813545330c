/*
 * Plays the first hideout: an approach page, then a further page for a win or a reset for a loss.
 * Closing the page after a win is what moves the quest to its next phase, so waiting or losing
 * leaves it at phase 0 with the same hideout as its target.
 */
#include "quests/plot/Quest_Plot_Warheads_Loc1.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/framework/Contract.h"
#include "quests/framework/Quest.h"
#include "quests/plot/Quest_Plot_Warheads.h"

namespace Korvane {

Quest_Plot_Warheads_Loc1::NodePtr Quest_Plot_Warheads_Loc1::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "Following the tracker's signal, you come upon a small encampment guarded by a mech "
        "squadron. It fits the description of the attackers the " +
        Quest::GetFac1Name() + " gave you.\n\nThis has to be them.";
    NodePtr node = ENode::QN(text);
    // A faction index above the great powers: the battle draws a hostile faction afresh.
    const std::int32_t fac = Quest_Plot_Warheads::GetFac();
    // The index is copied into the callback when the page is built, so the battle gets the value
    // read then and needs no access to the quest.
    node->AddChoice(EChoice("Attack")).callback = [fac] {
        return ENode::StartBattle(0, 1, static_cast<_Fac>(fac), 0.8f, {1.0f, 0.0f, 0.0f, 0.75f}, 0,
                                  -1.0f);
    };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

Quest_Plot_Warheads_Loc1::NodePtr Quest_Plot_Warheads_Loc1::BattleWon() {
    text =
        "Searching the camp, your men find the warhead's tracker, pried out of the device and "
        "left behind. A console still holds the attackers' messages: they split up after the "
        "raid, and the group with the warheads is lying low at another hideout.\n\n"
        "Time to pay them a visit.";
    NodePtr node = ENode::QN(text);
    node->callback = []() -> NodePtr {
        // Held back until the page closes: this sets phase 1 and marks the second hideout,
        // encounter 1.
        Quest_Plot_Warheads::CompletePhase1();
        return nullptr;
    };
    return node;
}

Quest_Plot_Warheads_Loc1::NodePtr Quest_Plot_Warheads_Loc1::BattleLost() {
    return ResetQuestEnc();
}

}  // namespace Korvane
