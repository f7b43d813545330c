/*
 * Runs the depot visit as a chain of pages, with chosenCrew as the state shared between them. The
 * first page clears it, the crew choice leads on to CrewChosen, and the battle results read it to
 * decide whether a crew member was at stake. A successful infiltration and a won battle both end
 * in FillUpReward, which adds the find to a page that is already built.
 */
#include "retired/encounters/ENC_POI_AbandonedDepot.h"

#include "core/KVCrewManager.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"

namespace Korvane {

using Korvane_UI::UIText;

Encounter::NodePtr ENC_POI_AbandonedDepot::GetFirstNode(const std::string& /*ref_str*/) {
    // BattleWon and BattleLost take a set chosenCrew to mean that someone is trapped on site. A
    // member left over from an earlier visit would be reported as rescued, or removed from the
    // crew after a lost battle.
    chosenCrew = nullptr;
    auto node = std::make_shared<ENode>(
        std::string("You have come across what an abandoned storage depot. ") +
            "Scanning shows that there might still be valuable supplies stored on site.",
        nullptr, 0, false, false);
    node->AddChoice(EChoice("Check it out")).callback = [this] { return GetSecondNode(); };
    node->AddChoice(EChoice("Leave it"));
    return node;
}

void ENC_POI_AbandonedDepot::SetupType() {
    eLocation = true;
    eInterest = true;
}

Encounter::NodePtr ENC_POI_AbandonedDepot::GetSecondNode() {
    auto node = std::make_shared<ENode>(
        "As you approach, you found that the site security sentries are still active.", nullptr, 0,
        false, false);
    // This choice has no callback and so supplies no follow-up page, unlike the one below it.
    node->AddChoice(EChoice("Use force to clear them out (Battle)"));
    node->AddChoice(EChoice("Send in one of the crew to disable them")).callback = [this] {
        return ChooseCrew({});
    };
    return node;
}

Encounter::NodePtr ENC_POI_AbandonedDepot::CrewChosen() {
    // One draw decides the attempt: 0.49 disables the sentries and goes straight to the reward,
    // while 0.5 or more leaves the member trapped. The failure page grants nothing and keeps
    // chosenCrew for the battle result.
    if (RandRange(0.0f, 1.0f) < 0.5f) {
        return FillUpReward(std::make_shared<ENode>(
            "The operation was a success. The sentries is disabled and you move in to salvage "
            "what you can.\n\n",
            nullptr, 0, false, false));
    }
    return std::make_shared<ENode>(
        std::string("The operation has gone wrong. Your crew is now trapped in the site and is in "
                    "grave danger. ") +
            "You must now fight to extract him",
        nullptr, 0, false, false);
}

// Maps the continuation number to a result page; an id other than 0 or 1 gives a null page.
Encounter::NodePtr ENC_POI_AbandonedDepot::BattleCallback(std::int32_t callbackID) {
    if (callbackID == 0) return BattleWon();
    if (callbackID == 1) return BattleLost();
    return nullptr;
}

Encounter::NodePtr ENC_POI_AbandonedDepot::BattleWon() {
    return FillUpReward(ENode::End(chosenCrew ? "Having clear out the site. You manage retrieve "
                                                "your crew, and salvage what you can in the "
                                                "process."
                                              : "Having clear out the site. You move in to "
                                                "salvage what you can. "));
}

Encounter::NodePtr ENC_POI_AbandonedDepot::BattleLost() {
    // Only a member who was sent in can be lost. When the player chose force from the start,
    // chosenCrew is null and the retreat costs nothing.
    if (const CrewPtr crew = chosenCrew) {
        KVCrewManager::RemoveCrew(crew);
        return ENode::End(
            "You are force to retreat and leaving your crew behind.\n\nYou have lost a crew "
            "member.");
    }
    return ENode::End(
        "You make a hasty retreat and decided to leave the depot to its own device for now");
}

// Changes the node it is given and returns the same one. The node must be non-null and already
// hold a page of text, because the first entry is taken without a check. For resources it also
// replaces the node's callback, so a caller's own callback would be lost.
Encounter::NodePtr ENC_POI_AbandonedDepot::FillUpReward(const NodePtr& node) {
    std::string& text = node->mainText.front();
    const std::int32_t kind = GetOption(4);
    if (kind == 3) {
        // Items are generated right here, before the page is shown, so this branch needs no
        // callback and only sets showReward.
        RewardGenerator::Generate(1, true, 0.0f, 0.6f, 0.3f, false, 0);
        text += "\n\nYou have gain following item.";
        node->showReward = true;
        return node;
    }
    // Credits come in steps of five, so a draw of 6 gives 30; supplies and parts use the drawn
    // number as it is. The amount is drawn once and captured by value below, which keeps the text
    // and the grant equal.
    const std::int32_t amount = kind == 2 ? 5 * RandRange(4, 8) : RandRange(5, 10);
    const std::string n = std::to_string(amount);
    switch (kind) {
        case 0:
            text += "\n\nYou have found " + UIText::WrapTextGain(n + " supplies") + ".";
            node->callback = [amount] {
                RscControl::GainSupplies(amount);
                return NodePtr();
            };
            break;
        case 1:
            text += "\n\nYou have found " + UIText::WrapTextGain(n + " parts.") + ".";
            node->callback = [amount] {
                RscControl::GainParts(amount);
                return NodePtr();
            };
            break;
        // Kind 3 has already returned, so this is the credits case, kind 2.
        default:
            text += "\n\nYou have found " + UIText::WrapTextGain(n + " credits.") + ".";
            node->callback = [amount] {
                RscControl::GainCredits(amount);
                return NodePtr();
            };
            break;
    }
    return node;
}

}  // namespace Korvane
