/*
 * Plays the meeting at the hideout, where the target offers a bribe, and brings the deal and the
 * battle to the same two endings. TargetDestroyed and TargetLost both complete the quest from
 * their page's callback, but just the first sets the flag for the extra reward. The callbacks
 * capture nothing and call static methods, so the pages do not depend on this object staying
 * alive.
 */
#include "retired/quests/Quest_Bounty_Location.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Bounty.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

Encounter::NodePtr Quest_Bounty_Location::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN(
        std::string("The intel is good. You found your target without too much problem.\n\n") +
        "Before you can do anything, you receive transmission from your target.");
    node->callback = [] { return GetFirstNodeCon(); };
    return node;
}

Encounter::NodePtr Quest_Bounty_Location::GetFirstNodeCon() {
    auto node = ENode::QN("We know why you are here...", PortraitDB::GetBandit(), 1);
    node->AddText(std::string("Please take this credits and pretend that you have got rid us.") +
                  "We promise neither you or your employer will ever hear about us again");
    node->AddChoice(EChoice("Accept (+1000credits)")).callback = [] { return AcceptDeal(); };
    node->AddChoice(EChoice("Decline (Attack)"));
    return node;
}

Encounter::NodePtr Quest_Bounty_Location::AcceptDeal() {
    auto node = ENode::QN(
        "Thank you captain, for showing mercy.\n\nWe bid you good luck in your future endevour.",
        PortraitDB::GetBandit(), 1);
    node->callback = [] { return AcceptDeal2(); };
    return node;
}

// The report is the player's choice and need not match what happened: claiming a kill after
// sparing the target opens the same ending as a won battle, bonus flag included.
Encounter::NodePtr Quest_Bounty_Location::AcceptDeal2() {
    auto node = ENode::QN("What are you going to say in your report.  ");
    node->AddChoice(EChoice("You have destroy the target")).callback = [] {
        return TargetDestroyed();
    };
    node->AddChoice(EChoice("The target got away after a fight")).callback = [] {
        return TargetLost();
    };
    return node;
}

Encounter::NodePtr Quest_Bounty_Location::BattleWon() {
    return TargetDestroyed();
}

Encounter::NodePtr Quest_Bounty_Location::TargetDestroyed() {
    // Set while the page is built, before its callback completes the quest, so GetRewardCreditsEX
    // already gives 1000 when completion begins. Setting it after completion could come too late
    // for the payment.
    Quest_Bounty::destroySecondTarget = true;
    auto node = ENode::QN(
        "Good job! We believe that's all of them.\n\nWe are done with this "
        "contract.",
        PortraitDB::GetLiasion(), 0);
    node->callback = []() -> NodePtr {
        RetiredQuest::CompleteQuestDisabled();
        return nullptr;
    };
    return node;
}

// Defeat gets a page of its own before the report, whereas a victory goes straight to it.
Encounter::NodePtr Quest_Bounty_Location::BattleLost() {
    auto node =
        ENode::QN("While you unit regroup, the target has taken the opportunity to get away...");
    node->AddText("You have no choice but to report back empty handed.");
    node->callback = [] { return TargetLost(); };
    return node;
}

// Reached after a lost battle or by reporting an escape. It leaves the flag alone, so with the
// value cleared at launch the extra reward stays 0, while the quest still completes.
Encounter::NodePtr Quest_Bounty_Location::TargetLost() {
    auto node = ENode::QN("That's dissapointing...", PortraitDB::GetLiasion(), 0);
    node->AddText(
        "We suppose you still deserve some of the payment for getting part of the job done.");
    node->callback = []() -> NodePtr {
        RetiredQuest::CompleteQuestDisabled();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
