/*
 * Offers an attack on the camp or a wait, and lets only a victory lower the contract's count,
 * while a defeat goes to ResetQuestEnc.
 */
#include "quests/contracts/Quest_CounterRecon_Loc1.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_CounterRecon.h"
#include "quests/framework/Contract.h"

namespace Korvane {

Quest_CounterRecon_Loc1::NodePtr Quest_CounterRecon_Loc1::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You reach the designated waypoint. It wasn't long before you pick up the trail of your "
        "target.\n\n";
    text += "Following the trail, you have managed to track down your target to a makeshift camp. ";
    text += "The intel is right after all, this is indeed a small " + GetFac2Name() +
            " recon team.\n\n";
    NodePtr node = ENode::QN(text);
    // The opposing faction is asked for when the choice is picked, not when the page is built. The
    // fight uses the plain 1.0 difficulty.
    node->AddChoice(EChoice("Attack")).callback = [] {
        return ENode::StartBattle(0, 1, GetBattleFac(), 1.0f, {0.75f, 0.0f, 0.0f, 1.0f}, 0, -1.0f);
    };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

Quest_CounterRecon_Loc1::NodePtr Quest_CounterRecon_Loc1::BattleWon() {
    // The count drops first, so the check already sees this camp as done.
    Quest_CounterRecon::ObjectiveAchieved();
    Quest_CounterRecon::CheckCompletion();
    return nullptr;
}

Quest_CounterRecon_Loc1::NodePtr Quest_CounterRecon_Loc1::BattleLost() {
    // The count is left alone here; lowering it would let the contract finish with this camp
    // unbeaten.
    return ResetQuestEnc();
}

}  // namespace Korvane
