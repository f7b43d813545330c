/*
 * Supplies the pages for the smuggler group of the sweep contract. Either battle result is first
 * reported through Cleared and then shown on a page whose continuation checks for completion.
 */
#include "retired/quests/Quest_ScanAndClearBandit_Battle1.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_ScanAndClearBandit.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

namespace {

// A page whose continuation asks the contract whether it is done.
Encounter::NodePtr CheckPage(const std::string& text) {
    auto node = ENode::QN(text);
    // The check waits for the continuation, so the player has finished with this page before the
    // debrief can be due.
    node->callback = []() -> Encounter::NodePtr {
        Quest_ScanAndClearBandit::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace

Encounter::NodePtr Quest_ScanAndClearBandit_Battle1::GetFirstNode(const std::string& /*ref_str*/) {
    return ENode::QN(
        "You found a group of smugglers matching the description of a wanted fugitive group. "
        "They open fire before you can state your intent!");
}

Encounter::NodePtr Quest_ScanAndClearBandit_Battle1::BattleWon() {
    Quest_ScanAndClearBandit::Cleared(true);
    return CheckPage("That's the last of them. Looks like we are done here.");
}

// The base handling of a defeat runs for its effects and its page is dropped in favour of the one
// below. The location still counts as resolved, so a defeat cannot block the contract; it just
// earns no bonus.
Encounter::NodePtr Quest_ScanAndClearBandit_Battle1::BattleLost() {
    Encounter::BattleLost();
    Quest_ScanAndClearBandit::Cleared(false);
    return CheckPage("The smugglers manage to flee while you recover from the losses.");
}

}  // namespace Korvane
