/*
 * Handles the raiders at the stockpile, from the approach to the optional looting after a victory.
 * Both opening choices end in the same battle, since ConfrontThem only puts one more page in
 * between. After a victory the paths through GetWeapon and straight to Conclude meet again, and
 * Conclude's page checks whether the contract is done. A defeat skips the looting and goes
 * directly to such a page.
 */
#include "retired/quests/Quest_ScanAndClearBandit_Battle3.h"

#include "core/RewardGenerator.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_ScanAndClearBandit.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

namespace {

// A page whose continuation asks the contract whether it is done.
Encounter::NodePtr CheckPage(const std::string& text) {
    auto node = ENode::QN(text);
    // Each path after the battle has to end on this page; one that ended elsewhere could resolve
    // the last location without asking for the debrief.
    node->callback = []() -> Encounter::NodePtr {
        Quest_ScanAndClearBandit::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace

Encounter::NodePtr Quest_ScanAndClearBandit_Battle3::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN(
        "A raiding party is guarding a weapon stockpile. The crates carry federation labels and "
        "match a shipment reported missing.");
    node->AddChoice(EChoice("Confront them and demand their surrender")).callback = [] {
        return ConfrontThem();
    };
    node->AddChoice(EChoice("Attack")).callback = [] { return RetiredQuest::StartBattle(); };
    return node;
}

// Demanding surrender brings no advantage: the single choice starts the battle with the same
// settings as a direct attack.
Encounter::NodePtr Quest_ScanAndClearBandit_Battle3::ConfrontThem() {
    auto node = ENode::QN(
        "As you approach the party, sensors detect weapon activation signature. They are primed "
        "to attack!");
    node->AddChoice(EChoice("Prepare to engage!")).callback = [] {
        return RetiredQuest::StartBattle();
    };
    return node;
}

// The victory is counted here, before the looting choice, so the later pages must not call Cleared
// again. Taking weapons or leaving them makes no difference to the bonus for the group.
Encounter::NodePtr Quest_ScanAndClearBandit_Battle3::BattleWon() {
    Quest_ScanAndClearBandit::Cleared(true);
    auto node = ENode::QN(
        "That was the last of them. We can report the missing shipment back to the federation."
        "\n\nThen again, would anyone miss an item or two?");
    node->AddChoice(EChoice("Sure. No one will know")).callback = [] { return GetWeapon(); };
    node->AddChoice(EChoice("No. Leave it.")).callback = [] { return Conclude(); };
    return node;
}

Encounter::NodePtr Quest_ScanAndClearBandit_Battle3::GetWeapon() {
    // The reward is generated before the page is built, so that it exists by the time the page,
    // with showReward set, comes to display it.
    RewardGenerator::Generate(2, false, 0.0f, 1.0f, 1.0f, false, 0);
    auto node = ENode::QN(
        "You opened some of the weapon caches. Here's hoping no one notice anything missing.");
    node->showReward = true;
    node->callback = [] { return Conclude(); };
    return node;
}

Encounter::NodePtr Quest_ScanAndClearBandit_Battle3::Conclude() {
    return CheckPage("Guess we are done here then.");
}

// The base method is called for its effects only. The raiders count as resolved but not destroyed,
// so the contract can still finish.
Encounter::NodePtr Quest_ScanAndClearBandit_Battle3::BattleLost() {
    Encounter::BattleLost();
    Quest_ScanAndClearBandit::Cleared(false);
    return CheckPage("The raiders manage to flee while you recover from the losses.");
}

}  // namespace Korvane
