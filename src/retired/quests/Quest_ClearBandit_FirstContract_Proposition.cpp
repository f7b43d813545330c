/*
 * Plays the talk with the bandit leader as a chain of pages, each opened by the callback of the
 * page or answer before it. The first page leads to GetSecondNode, which offers a hearing or an
 * attack; Proposition then offers the deal or an attack. Accepting the deal and winning a battle
 * both lower the contract's count and check it. Losing a battle leaves the count as it is and
 * swaps the encounter at the current place for the deserted one.
 */
#include "retired/quests/Quest_ClearBandit_FirstContract_Proposition.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "retired/quests/Quest_ClearBandit_FirstContract.h"
#include "retired/quests/Quest_ClearBandit_FirstContract_Abandoned.h"
#include "starmap/SMControl.h"
#include "starmap/SMObject.h"

namespace Korvane {

using Korvane_UI::UIText;

Encounter::NodePtr Quest_ClearBandit_FirstContract_Proposition::GetFirstNode(
    const std::string& /*ref_str*/) {
    auto node = ENode::QN(
        "You located the bandit hideout with relative ease. As you approach, you receive a "
        "message from the bandit leader.");
    // This page has no answers of its own; its callback hands straight over to the leader's
    // message.
    node->callback = [] { return GetSecondNode(); };
    return node;
}

Encounter::NodePtr Quest_ClearBandit_FirstContract_Proposition::GetSecondNode() {
    auto node = ENode::QN(
        "We know why you are here. Before you act hastily, We have a proposition. Would you "
        "kindly hear us out?",
        PortraitDB::GetBandit(), 1);
    node->AddChoice(EChoice("Listen to what they have to say.")).callback = [] {
        return Proposition();
    };
    node->AddChoice(EChoice("There's nothing to say. (Attack)")).callback = [] { return Attack(); };
    return node;
}

// The sum appears as plain text here and again in PropositionAccept, apart from the number that is
// really paid. Change all three together, or the pages will promise something other than the
// payment.
Encounter::NodePtr Quest_ClearBandit_FirstContract_Proposition::Proposition() {
    auto node = ENode::QN(std::string("We have no itention to fight you or the authority. ") +
                              "Now that you are here, we will relocate and lay low for a while. " +
                              "\n\nWhy don't you take this " + UIText::WrapTextGain("100credits") +
                              " and tell eveyone that you have done the job. No one will learn "
                              "the truth.",
                          PortraitDB::GetBandit(), 1);
    node->AddChoice(EChoice("Take the offer and let them go.")).callback = [] {
        return PropositionAccept();
    };
    // Refusing here opens the same Attack page as refusing to listen does in GetSecondNode.
    node->AddChoice(EChoice("Nonsense (refuse the offer)")).callback = [] { return Attack(); };
    return node;
}

Encounter::NodePtr Quest_ClearBandit_FirstContract_Proposition::PropositionAccept() {
    auto node = ENode::QN(std::string("A wise choice my friend. We knew you will see things our "
                                      "way. ") +
                              "\n\nHere's your credit, farewell, and may we never cross path "
                              "again.. " +
                              "\n\nYou have gained " + UIText::WrapTextGain("100credits") + ".",
                          PortraitDB::GetBandit(), 1);
    // Nothing is paid or counted while the page is built; it all happens when the callback runs.
    // The count drops before the check, so if this was the last base, 1 becomes 0 and completion
    // can follow at once. If the other base still stands, 2 becomes 1 and the contract goes on.
    node->callback = []() -> NodePtr {
        RscControl::GainCredits(100);
        Quest_ClearBandit_FirstContract::BanditCleared();
        Quest_ClearBandit_FirstContract::CheckCompletion();
        return nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_ClearBandit_FirstContract_Proposition::PropositionReject() {
    return ENode::QN("Well then, you have leave us no choice. Prepare to die!",
                     PortraitDB::GetBandit(), 1);
}

// The page carries no callback, so by itself it neither clears the base nor changes the map.
Encounter::NodePtr Quest_ClearBandit_FirstContract_Proposition::Attack() {
    return std::make_shared<ENode>("You gather your squad and attack!", nullptr, 0, false, false);
}

// Counts the base exactly as an accepted offer does, but without the 100 credits.
Encounter::NodePtr Quest_ClearBandit_FirstContract_Proposition::BattleWon() {
    Quest_ClearBandit_FirstContract::BanditCleared();
    Quest_ClearBandit_FirstContract::CheckCompletion();
    return nullptr;
}

Encounter::NodePtr Quest_ClearBandit_FirstContract_Proposition::BattleLost() {
    // The bandits slip away: the next visit finds the base deserted.
    if (SMObject* here = SMControl::GetCurrentSMObject())
        here->SetQuest(Quest_ClearBandit_FirstContract_Abandoned::ID, false);
    // The map object is given its new encounter before the base class handles the defeat. The page
    // returned by that call is dropped.
    Encounter::BattleLost();
    return nullptr;
}

}  // namespace Korvane
