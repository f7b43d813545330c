/*
 * Chains the pages of a manhunt through callbacks: the request leads to the message, and accepting
 * it leads by an even draw to the attack page or to a page about a warp. The battle's result
 * enters separately through BattleWon or BattleLost, which lead to the matching report. Credits
 * are paid when the callback of the success report runs, not when a page is built. Many callbacks
 * capture this, so the encounter must outlive the pages it hands out.
 */
#include "retired/encounters/ENC_RaiderHunt.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"

#include <memory>

namespace Korvane {

namespace {

// Gives the authority's pages the same portrait and the third argument 1, where the other pages
// here pass 0.
Encounter::NodePtr HQ(const std::string& text) {
    return std::make_shared<ENode>(text, PortraitDB::GetHQ(), 1, false, false);
}

}  // namespace

Encounter::NodePtr ENC_RaiderHunt::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node =
        std::make_shared<ENode>("We have received an audience request from the local authority.",
                                PortraitDB::GetLiasion(), 0, false, false);
    node->callback = [this] { return GetMessage(); };
    return node;
}

Encounter::NodePtr ENC_RaiderHunt::GetMessage() {
    auto node =
        HQ("Greetings. We are in need of your services: a known fugitive has been sighted in this "
           "area, and we request that you detain or eliminate the target. Your parent corporation "
           "has already agreed to the arrangement.");
    node->AddText(
        "A word of warning: the target travels with an armed escort and is extremely dangerous. "
        "Expect heavy resistance.");
    node->AddChoice(EChoice("We will look into this")).callback = [this] { return Accept(); };
    node->AddChoice(EChoice("Sorry. We can't help.")).callback = [this] { return Decline(); };
    return node;
}

Encounter::NodePtr ENC_RaiderHunt::Accept() {
    auto node =
        HQ("Excellent. One of our agents has been tracking the target; we will send you its "
           "position shortly. Good hunting!");
    // The draw is made while this page is built, so the way on is settled before the callback
    // runs, and running the callback does not draw again.
    if (RandRange(0.0f, 1.0f) < 0.5f)
        node->callback = [this] { return AltDestination(); };
    else
        node->callback = [this] {
            return Attack("The target position turns out to be in close vicinity. ");
        };
    return node;
}

Encounter::NodePtr ENC_RaiderHunt::Decline() {
    return HQ(
        "Well that's surprising. Forgive us but we will have to report this back to Quorvel.");
}

Encounter::NodePtr ENC_RaiderHunt::AltDestination() {
    return std::make_shared<ENode>(
        "The target position turns out to be a short hop away from our current position. We will "
        "have to engage our warp drive to reach it.",
        PortraitDB::GetLiasion(), 0, false, false);
}

Encounter::NodePtr ENC_RaiderHunt::ReachDestination() {
    return Attack("This appear to be a rather desolated area. ");
}

// The text goes directly in front of the fixed sentence, so a caller has to end it with a space,
// as both callers here do.
Encounter::NodePtr ENC_RaiderHunt::Attack(const std::string& text) {
    auto node = std::make_shared<ENode>(
        text +
            "You manage to locate the hostile with relative ease and get your team ready to "
            "attack.",
        nullptr, 0, false, false);
    node->AddChoice(EChoice("Launch Squad"));
    return node;
}

Encounter::NodePtr ENC_RaiderHunt::BattleWon() {
    // One draw decides both the wording of this page and the outcome handed on below. Drawing
    // again for the report could praise a live capture after a page that told of a death.
    const bool alive = RandRange(0.0f, 1.0f) < 0.5f;
    auto node = std::make_shared<ENode>(
        alive ? "Losing the means to fight back. The target quickly surrender. This local "
                "security should be very pleased about this."
              : "Despite losing the battle, the target refuse to surrender. Your team were forced "
                "to return fire, eliminate the target in the process.",
        nullptr, 0, false, false);
    const std::int32_t outcome = alive ? 0 : 1;
    node->callback = [this, outcome] { return ReportBackSuccess(outcome); };
    return node;
}

Encounter::NodePtr ENC_RaiderHunt::ReportBackSuccess(std::int32_t outcome) {
    // The upper bound of the draw is exclusive: RandRange(4, 8) gives 4 to 7, so a draw of 7 pays
    // 70, and RandRange(3, 6) gives at most 5, so 50.
    const std::int32_t reward = outcome == 0 ? 10 * RandRange(4, 8) : 10 * RandRange(3, 6);
    auto node = HQ(outcome == 0 ? "We are pleased to learn your success. You have exceed all "
                                  "expetaction by bringing the target in alive."
                                : "We are gald that you were able to get the task done. You have "
                                  "done us a great service.");
    node->AddText(
        "Please accept this credits our token of gratitude. We bid you good luck in your "
        "travel.\n\nYou have received " +
        std::to_string(reward) + "credits");
    // The reward is captured by value, since the local is gone when the callback runs, and the sum
    // paid is thereby the one printed in the text. Building the page alone changes no credits.
    node->callback = [reward] {
        RscControl::GainCredits(reward);
        return NodePtr();
    };
    return node;
}

// Defeat takes two pages like victory, but neither of them touches the credits.
Encounter::NodePtr ENC_RaiderHunt::BattleLost() {
    auto node = std::make_shared<ENode>(
        "The target got away. You were forced to report back with the bad news", nullptr, 0, false,
        false);
    node->callback = [this] { return ReportBackFail(); };
    return node;
}

Encounter::NodePtr ENC_RaiderHunt::ReportBackFail() {
    return HQ("That's dissapointing. Still we thank you for trying.");
}

}  // namespace Korvane
