/*
 * Plays the meeting with a marked convoy: an arrival page, the battle with its escort, and the
 * result. The same object serves each marked convoy, so a win asks the map which convoy the ship
 * is at. A win is then passed to Quest_MightIsRight, first as a count and then as a completion
 * check.
 */
#include "quests/contracts/Quest_MightIsRight_Target.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_MightIsRight.h"
#include "quests/framework/Contract.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

namespace Korvane {

Quest_MightIsRight_Target::NodePtr Quest_MightIsRight_Target::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You approach the convoy. These are indeed Zen-Logistic's ships, and an armed escort "
        "flies with them. It seems they expect trouble from the Syndicate after their "
        "director's decision.";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("Attack")).callback = []() -> NodePtr {
        return ENode::StartBattle(0, 1, _Fac::TradeUnion, 0.9f, {1.0f, 0.0f, 0.0f, 0.5f}, -1,
                                  -1.0f);
    };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

Quest_MightIsRight_Target::NodePtr Quest_MightIsRight_Target::BattleWon() {
    // Done before the page is shown, while the objective count drops only on continuing.
    // Quest_MightIsRight::Verify skips destroyed convoys, so a recount in between already leaves
    // this one out.
    if (SMFloatingObject* convoy = SMControl::GetCurrentSMFObject()) convoy->Destroyed();
    text =
        "With its escort destroyed the convoy is defenceless. By the time you are done, "
        "nothing is left of it.";
    NodePtr node = ENode::QN(text);
    node->callback = []() -> NodePtr {
        Quest_MightIsRight::ObjectiveAchieved();
        Quest_MightIsRight::CheckCompletion();
        return nullptr;
    };
    return node;
}

Quest_MightIsRight_Target::NodePtr Quest_MightIsRight_Target::BattleLost() {
    return ResetQuestEnc();
}

}  // namespace Korvane
