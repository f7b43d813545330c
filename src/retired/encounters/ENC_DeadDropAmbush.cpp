/*
 * Turns the dead-drop job into a trap: accepting it leads to a drone attack instead of a pick-up.
 * GetSecondNode launches the encounter and shows the ambush, and BattleWon and BattleLost each
 * give a report that leads to a Payment page. Both outcomes pay the same 30 credits, and only the
 * speaker and the words differ.
 */
#include "retired/encounters/ENC_DeadDropAmbush.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"

#include <memory>
#include <string>

namespace Korvane {
namespace {

// What headquarters pays for the trouble, after a won or a lost battle alike.
Encounter::NodePtr Payment(const std::string& text, std::shared_ptr<engine::Sprite> icon,
                           std::int32_t pos) {
    auto node = std::make_shared<ENode>(text, std::move(icon), pos, false, false);
    // The credits come when the payment page is left. The explicit empty NodePtr gives the lambda
    // the page type as its return type and says that no page follows.
    node->callback = [] {
        RscControl::GainCredits(30);
        return Encounter::NodePtr();
    };
    return node;
}

}  // namespace

Encounter::NodePtr ENC_DeadDropAmbush::GetSecondNode() {
    // Launched when the job is taken, not at the briefing: the base GetFirstNode makes no such
    // call, so a declined job is not launched.
    Launch();
    return _GetSecondNode();
}

Encounter::NodePtr ENC_DeadDropAmbush::_GetSecondNode() {
    auto node = std::make_shared<ENode>(ArrivalText(), nullptr, 0, false, false);
    // Added to the text the page already holds, so the attack follows the quiet arrival on one
    // page.
    node->AddText(std::string("As you approach. A swarm of rogue assault drone sprung out of no "
                              "where and attack you.") +
                  "\n\nIt's a trap!");
    node->AddChoice(EChoice("Prepare for battle!"));
    // Nothing is rolled here: the attempt to escape fails each time.
    node->AddChoice(EChoice("Try to escape")).callback = [] {
        return std::make_shared<ENode>("Your attempt has failed", nullptr, 0, false, false);
    };
    return node;
}

Encounter::NodePtr ENC_DeadDropAmbush::BattleWon() {
    auto node = std::make_shared<ENode>(
        "Having clear out the site. You proceed to scan the area for the drop, without any "
        "success. It's false intel after all. ",
        nullptr, 0, false, false);
    node->AddChoice(EChoice("Report back to HQ")).callback = [] {
        // Built when the player reports back, so the payment can't be reached before that choice.
        // The 1 goes with the headquarters portrait, as in the briefing; the liaison's page below
        // passes 0.
        return Payment(
            "It's a shame the intel is bogus. Anyway, the corp appreciates that you checked it "
            "out\n\nHere's your payment for the effort.",
            PortraitDB::GetHQ(), 1);
    };
    return node;
}

Encounter::NodePtr ENC_DeadDropAmbush::BattleLost() {
    auto node = std::make_shared<ENode>(
        "You make a hasty retreat. Looks like there's no way to retrieve the drop for now", nullptr,
        0, false, false);
    // Hangs on the page itself, where the won battle uses a choice, so a defeat leads to its
    // payment without an answer from the player.
    node->callback = [] {
        return Payment(
            "Boss, I've make a report to the HQ. They have agreed imbused our lost with some "
            "credit",
            PortraitDB::GetLiasion(), 0);
    };
    return node;
}

void ENC_DeadDropAmbush::BattleRaid() {}

}  // namespace Korvane
