/*
 * Leads the player from the arrival page through one battle to a paid offer, each page handing
 * over to the next through its callback. Both ways of attacking end in Fight and differ in the
 * difficulty they pass. BattleWon then opens the offer, which ends in Accept or Decline, with
 * AskForRaise as a possible step between. Those last two pages are where the contract moves on:
 * one calls Phase2, the other CheckCompletion.
 */
#include "quests/contracts/Quest_ReclaimFacility_Loc1.h"

#include "core/_CrewAssignment.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_ReclaimFacility.h"
#include "quests/framework/Contract.h"

namespace Korvane {

using Korvane_UI::UIText;

Quest_ReclaimFacility_Loc1::NodePtr Quest_ReclaimFacility_Loc1::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "From afar Site-A9 looks like any other research facility, quiet and orderly. Your "
        "sensors tell another story: armed sentries are still patrolling the grounds.\n\n"
        "Your engineers reckon they might be able to slip in and covertly disable some of the "
        "sentries before the attack.";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("Neutralize the sentries")).callback = [] { return Fight(1.0f); };
    // This choice is conditional on the Engineering assignment, while the direct attack above has
    // no condition.
    node->AddChoice(
            EChoice::Cond("Covertly disable some of the defense", _CrewAssignment::Engineering))
        .callback = [] { return CovertAttempt(); };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

// Only the difficulty varies between the routes; the other battle arguments are fixed here, so a
// change to them affects both.
Quest_ReclaimFacility_Loc1::NodePtr Quest_ReclaimFacility_Loc1::Fight(float difMul) {
    return ENode::StartBattle(0, 1, _Fac::Federation, difMul, {1.0f, 0.0f, 1.0f, 0.5f}, 1, -1.0f);
}

Quest_ReclaimFacility_Loc1::NodePtr Quest_ReclaimFacility_Loc1::CovertAttempt() {
    // True three times in four. Success lowers the multiplier from 1.0 to 0.7, and failure leaves
    // it at 1.0, so a failed attempt costs nothing against attacking at once.
    if (RandValue(0.75f)) {
        NodePtr node = ENode::QN(UIText::HighlightText("[Success]") +
                                 " Your engineers have slipped in unseen and disabled some of "
                                 "the sentries.\n\nYour squad gathers for the attack.");
        node->callback = [] { return Fight(0.7f); };
        return node;
    }
    NodePtr node = ENode::QN(UIText::HighlightText("[Fail]") +
                             " The sentries have spotted your engineers and open fire.\n\n"
                             "There is no choice but to fight.");
    node->callback = [] { return Fight(1.0f); };
    return node;
}

Quest_ReclaimFacility_Loc1::NodePtr Quest_ReclaimFacility_Loc1::BattleWon() {
    text =
        "The last of the hostiles is down. Your crew powers the facility down and the site is "
        "secured.\n\n"
        "Hammer-Tech is pleased, and has another task for you. Their engineer traced a hacking "
        "attempt that may have caused the fault, to a location not far from here. They want "
        "you to investigate its source and bring in the hacker if you can.\n\n"
        "They have offered you extra payment ";
    // The amount is plain text here and in AskForRaise. The sum paid comes from
    // Quest_ReclaimFacility::GetRewardCreditsEX, so the 100 and 150 must be changed in both
    // places.
    text += UIText::WrapTextGain("100 credits");
    text += " if you accept the task. ";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("accept")).callback = [] { return Accept(""); };
    node->AddChoice(EChoice("ask to increase payment")).callback = [] { return AskForRaise(); };
    node->AddChoice(EChoice("decline")).callback = [] { return Decline(); };
    return node;
}

Quest_ReclaimFacility_Loc1::NodePtr Quest_ReclaimFacility_Loc1::BattleLost() {
    // No objective is touched, so the contract stays in its first phase and the battle can be
    // fought again.
    return ResetQuestEnc();
}

Quest_ReclaimFacility_Loc1::NodePtr Quest_ReclaimFacility_Loc1::AskForRaise() {
    // True is the refusal here, the reverse of CovertAttempt: a higher value would make the raise
    // rarer.
    if (RandValue(0.5f)) {
        // This page has no choice to ask again, so the request can be made once per offer.
        NodePtr node = ENode::QN(
            UIText::HighlightText("[Fail]") + " Your request has been declined. " +
            UIText::WrapTextGain("100 credits") + " is the final offer.\n\nAccept the task?");
        node->AddChoice(EChoice("accept")).callback = [] { return Accept(""); };
        node->AddChoice(EChoice("decline")).callback = [] { return Decline(); };
        return node;
    }
    // The raise is recorded before the page is built, and the player goes straight to Accept with
    // no further chance to decline.
    Quest_ReclaimFacility::Objective1Achieved();
    return Accept(UIText::HighlightText("[Success]") +
                  " They agree to raise the bonus payment to " +
                  UIText::WrapTextGain("150 credits") + ". ");
}

// The prefix is joined on as it stands, so a note that is not empty has to end with its own space.
Quest_ReclaimFacility_Loc1::NodePtr Quest_ReclaimFacility_Loc1::Accept(const std::string& prefix) {
    NodePtr node = ENode::QN(prefix +
                             "The location of the hack's source has been sent to you. Time to "
                             "get to work.");
    node->callback = []() -> NodePtr {
        Quest_ReclaimFacility::Phase2();
        return nullptr;
    };
    return node;
}

Quest_ReclaimFacility_Loc1::NodePtr Quest_ReclaimFacility_Loc1::Decline() {
    NodePtr node = ENode::QN(
        "You turn the follow-up down. You have done what you set out to do here.\n\n"
        "The contract is completed.");
    node->callback = []() -> NodePtr {
        // Phase2 is not called on this path, so objective1 is still 0 and CompleteEnc ends the
        // contract without a debrief.
        Quest_ReclaimFacility::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
