/*
 * Plays the visit to Vasquez's outpost as a chain of pages: an opening choice, a roll for a
 * company that waits, one battle and a closing page. Both battle results meet in CompleteQuest,
 * whose continuation asks the contract to check itself. A win differs only in its text and in
 * marking the objective first. The callbacks written here capture nothing, so a page holds no
 * pointer to this encounter.
 */
#include "quests/contracts/Quest_Assasination_Loc1.h"

#include "core/_CrewAssignment.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_Assasination.h"
#include "quests/framework/Contract.h"

namespace Korvane {

using Korvane_UI::UIText;

Quest_Assasination_Loc1::NodePtr Quest_Assasination_Loc1::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "Vasquez and his men operate out of this small Federation outpost, and he is there "
        "right now.\n\n"
        "Security is heavy, though. A head-on attack will not be easy.";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("Attack")).callback = [] {
        return ENode::StartBattle(0, 1, _Fac::Federation, 1.1f, {1.5f, 0.0f, 1.0f, 0.5f}, 1, -1.0f);
    };
    // Unlike the attack, this choice is tied to the Logistic assignment. Wait runs when the choice
    // is taken, so the roll is made then and not when the page is shown.
    node->AddChoice(EChoice::Cond("Wait for him to head out", _CrewAssignment::Logistic)).callback =
        [] { return Wait(); };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

Quest_Assasination_Loc1::NodePtr Quest_Assasination_Loc1::Wait() {
    // A true roll is the good outcome. The fourth battle argument follows it: 0.7 after a clean
    // ambush, against 1.1 for the head-on attack and 1.25 once detected.
    if (RandValue(0.5f)) {
        NodePtr node = ENode::QN(
            UIText::HighlightText("[Success]") + " " +
            "You wait for Vasquez to leave the base. Sure enough. he eventually does, but not "
            "with some escort.\n\n" +
            "You follow him for a while until he's far from any reinforcement before you "
            "attack.");
        node->callback = [] {
            return ENode::StartBattle(0, 1, _Fac::Federation, 0.7f, {1.0f, 0.0f, 0.0f, 0.0f}, 1,
                                      -1.0f);
        };
        return node;
    }
    NodePtr node = ENode::QN(
        UIText::HighlightText("[Fail]") + " " +
        "You wait for Vasquez to leave the base. unfortunately, you have unknowingly been "
        "detected.\n\n" +
        "They call in more reinforcement and start to attack you. " +
        "You now have a much tougher fight on your hand. ");
    node->callback = [] {
        return ENode::StartBattle(0, 1, _Fac::Federation, 1.25f, {1.0f, 0.0f, 0.5f, 0.5f}, 1,
                                  -1.0f);
    };
    return node;
}

Quest_Assasination_Loc1::NodePtr Quest_Assasination_Loc1::CompleteQuest(const std::string& txt) {
    NodePtr node = ENode::QN(txt);
    node->callback = []() -> NodePtr {
        Quest_Assasination::CheckCompletion();
        return nullptr;
    };
    return node;
}

Quest_Assasination_Loc1::NodePtr Quest_Assasination_Loc1::BattleWon() {
    // Marked while the page is being built, so it is in place before the continuation runs
    // CheckCompletion. BattleLost leaves this call out, which is what tells the two results apart.
    Quest_Assasination::ObjectiveAchieved();
    return CompleteQuest(
        "Your attack was swift and vicious. Vasquez did not survive that.\n\n"
        "Time to report back. ");
}

Quest_Assasination_Loc1::NodePtr Quest_Assasination_Loc1::BattleLost() {
    return CompleteQuest(
        "Your attack failed. As a result, Vasquez has got away. "
        "Looks like you won't be able to get another chance like this any time soon.\n\n"
        "Time to report back. ");
}

}  // namespace Korvane
