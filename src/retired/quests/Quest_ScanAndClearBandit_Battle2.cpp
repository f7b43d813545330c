/*
 * Leads the player from a sensor warning through a taunt into battle, then reports the result to
 * the sweep contract. GetFirstNode continues to GetSecondNode, whose one choice starts the fight.
 * BattleWon and BattleLost update the counters before they build the closing page, and that page
 * checks for completion when it is continued.
 */
#include "retired/quests/Quest_ScanAndClearBandit_Battle2.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_ScanAndClearBandit.h"
#include "retired/quests/RetiredQuest.h"

#include <memory>
#include "encounters/PortraitDB.h"

namespace Korvane {

namespace {

// A page whose continuation asks the contract whether it is done.
Encounter::NodePtr CheckPage(const std::string& text) {
    auto node = ENode::QN(text);
    // By now the location has been counted by BattleWon or BattleLost, so the check sees the
    // updated total.
    node->callback = []() -> Encounter::NodePtr {
        Quest_ScanAndClearBandit::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace

Encounter::NodePtr Quest_ScanAndClearBandit_Battle2::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN("Sensor detect a group of unidentified mechs. We have got incoming!");
    // GetSecondNode is static, so the lambda captures nothing and the page does not depend on this
    // encounter object staying alive.
    node->callback = [] { return GetSecondNode(); };
    return node;
}

Encounter::NodePtr Quest_ScanAndClearBandit_Battle2::GetSecondNode() {
    auto node = std::make_shared<ENode>(
        "So the federation sent someone to do its dirty work. We've heard all about you. Take "
        "us then... if you can.",
        PortraitDB::GetBandit(), 1, false, false);
    node->AddChoice(EChoice("Prepare for battle")).callback = [] {
        return RetiredQuest::StartBattle();
    };
    return node;
}

Encounter::NodePtr Quest_ScanAndClearBandit_Battle2::BattleWon() {
    Quest_ScanAndClearBandit::Cleared(true);
    return CheckPage(
        "Well, that was a fight. Whoever that were, they can't be friends of the federation.");
}

// The page returned by the base method is not used. Passing false lowers the remaining count
// without adding to the groups destroyed, in line with the text that the mechs will not be here
// again.
Encounter::NodePtr Quest_ScanAndClearBandit_Battle2::BattleLost() {
    Encounter::BattleLost();
    Quest_ScanAndClearBandit::Cleared(false);
    return CheckPage(
        "You manage to retreat. Whoever that were, they weren't so keep on pursuing. Something "
        "tells you they won't be here either if you come back.");
}

}  // namespace Korvane
