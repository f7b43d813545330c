/*
 * Plays the search of a wreck, where a better-looking site carries the risk of an ambush. The
 * first page draws highRisk and words its text to match; Salvage reads the flag later, so the two
 * must run in that order. A search that isn't ambushed ends in one of the find pages, each of
 * which makes its own draws. BattleWon has a separate resource reward and doesn't depend on the
 * flag.
 */
#include "retired/encounters/ENC_POI_Wreckage.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "presentation/UIText.h"
#include "starmap/SMCamera.h"

namespace Korvane {

using Korvane_UI::UIText;

namespace {

Encounter::NodePtr Page(const std::string& text) {
    return std::make_shared<ENode>(text, nullptr, 0, false, false);
}

}  // namespace

Encounter::NodePtr ENC_POI_Wreckage::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // Kept in a member because Salvage needs it after the player has answered. Three sites in four
    // are high risk, and the text is the player's only hint of it.
    highRisk = RandRange(0.0f, 1.0f) < 0.75f;
    auto node = Page(std::string("You have come across a group of ship wreckages.\n\n") +
                     (highRisk ? "They look pretty recent and are still in relatively good order. "
                                 "The would certainly make a decent salvage."
                               : "Your crew could probably salvage something from it."));
    node->AddChoice(EChoice("Salvage what we can")).callback = [this] { return Salvage(); };
    node->AddChoice(EChoice("Leave it be"));
    return node;
}

void ENC_POI_Wreckage::SetupType() {
    eInterest = true;
}

Encounter::NodePtr ENC_POI_Wreckage::Salvage() {
    if (highRisk) {
        // Half of the high-risk searches are ambushed, which makes 0.75 * 0.5 = 0.375 of all
        // searches. A low-risk site skips this draw and can't lead to an ambush.
        if (RandRange(0.0f, 1.0f) >= 0.5f) return Ambush();
        // The danger has been survived, so a further call to Salvage on this visit would go
        // straight to the finds.
        highRisk = false;
    }
    // Six options but four named cases: the others share the default, so an even draw finds
    // nothing one time in three.
    switch (GetOption(6)) {
        case 0:
            return GainParts();
        case 1:
            return GainSupplies();
        case 2:
            return GainItem();
        case 3:
            return GainCrew();
        default:
            return GainNothing();
    }
}

// ---- Ambush ---------------------------------------------------------------------------------

Encounter::NodePtr ENC_POI_Wreckage::Ambush() {
    // This text gives no sign of trouble; the trap is sprung only when the callback builds the
    // next page.
    auto node =
        Page("You send in a salvage team, hoping to salvage something useful from the wreckage");
    node->callback = [this] { return Ambush2(); };
    return node;
}

Encounter::NodePtr ENC_POI_Wreckage::Ambush2() {
    // Picks one of two descriptions of the attackers. The choice isn't stored, which is why the
    // won page stays vague about who they were.
    const std::string line =
        RandRange(0.0f, 1.0f) < 0.5f
            ? "\n\nBefore you know it, a swarm of drones appear from the wreckage all gun blazing. "
              "You have walk into a trap!"
            : "\n\nNext thing you know, a squadron of hostile units appear from the wreckage and "
              "start attacking. You have walk into a trap!";
    SMCamera::Shake();
    return Page(
        "As your crew aproach the wreckages, suddenly scanner picks up active weapon signature." +
        line + "\n\n\nPrepare for battle");
}

Encounter::NodePtr ENC_POI_Wreckage::BattleWon() {
    const std::int32_t kind = GetOption(3);
    // Credits are drawn in steps of five, so a draw of 6 gives 30, while parts and supplies use
    // the drawn number directly.
    const std::int32_t amount = kind == 2 ? 5 * RandRange(4, 8) : RandRange(4, 11);
    // The kind numbers here must match the tests in the callback below, or the page would name one
    // resource and grant another.
    const char* unit = kind == 0 ? " parts" : kind == 1 ? " supplies" : " credits";
    auto node = Page(
        "You manage to destroy all of the ambusher, whoever they are and whatever their "
        "intention. There's no way to tell now.");
    node->AddText(std::string("After a quick round of salvages, your crew manage to gather "
                              "something useful.") +
                  "\n\nYou have gain " + UIText::WrapTextGain(std::to_string(amount) + unit) + ".");
    // At most one of the three tests holds, since kind is captured by value and can't change
    // between them.
    node->callback = [kind, amount] {
        if (kind == 0) RscControl::GainParts(amount);
        if (kind == 1) RscControl::GainSupplies(amount);
        if (kind == 2) RscControl::GainCredits(amount);
        return NodePtr();
    };
    return node;
}

Encounter::NodePtr ENC_POI_Wreckage::BattleLost() {
    return Page("Having lost the battle, you make a quick retreat");
}

// ---- Finds ----------------------------------------------------------------------------------

Encounter::NodePtr ENC_POI_Wreckage::GainParts() {
    // Drawn once for both the text and the callback, so the crew receives the number of parts
    // shown.
    const std::int32_t amount = RandRange(4, 11);
    auto node =
        Page(std::string("You send in a salvage team and manage to salvage something from "
                         "it.\n\n\n") +
             "You have gained " + UIText::WrapTextGain(std::to_string(amount) + " parts") + ".");
    node->callback = [amount] {
        RscControl::GainParts(amount);
        return NodePtr();
    };
    return node;
}

Encounter::NodePtr ENC_POI_Wreckage::GainSupplies() {
    const std::int32_t amount = RandRange(4, 11);
    auto node =
        Page(std::string("You send in a salvage team and manage to find some usable "
                         "supplies.\n\n\n") +
             "You have gained " + UIText::WrapTextGain(std::to_string(amount) + " supplies") + ".");
    // As with parts, the supplies are added only when this callback runs; building the page
    // changes nothing.
    node->callback = [amount] {
        RscControl::GainSupplies(amount);
        return NodePtr();
    };
    return node;
}

Encounter::NodePtr ENC_POI_Wreckage::GainItem() {
    // Items are generated before the page exists, unlike parts and supplies, so this page carries
    // showReward and no callback.
    RewardGenerator::Generate(2, true, 0.0f, 0.6f, 0.3f, false, 0);
    auto node = Page(std::string("You send in a salvage team and manage to salvage something from "
                                 "it.\n\n\n") +
                     "You found some useful item.");
    node->showReward = true;
    return node;
}

Encounter::NodePtr ENC_POI_Wreckage::GainCrew() {
    const std::string found =
        "Your team didn't come across anything useful. However they did find a lone survivor.";
    const auto survivor = KVCrewManager::GetRandomCrew();
    // With nobody aboard to stand in for the survivor, the page tells the find alone.
    if (!survivor) return Page(found);
    if (!EncManager::CanSpawnSpy()) survivor->spy = true;
    auto node = Page(found + "\n\n" + (survivor->sex == 0 ? "He" : "She") +
                     " has requested to join your crew.");
    // The survivor is captured by value, so the name on the next page belongs to the same person
    // whose offer was shown here.
    node->AddChoice(EChoice("Accept offer")).callback = [this, survivor] {
        return AcceptCrewOffer(survivor);
    };
    node->AddChoice(EChoice("Reject  offer")).callback = [this] { return RejectCrewOffer(); };
    return node;
}

Encounter::NodePtr ENC_POI_Wreckage::AcceptCrewOffer(const std::shared_ptr<KVCrew>& newCrew) {
    return ENode::End(newCrew->name + " has joined the crew and awaiting a role assignment.");
}

Encounter::NodePtr ENC_POI_Wreckage::RejectCrewOffer() {
    return ENode::End("You leave the survivor with some survival kit and leave the scene.");
}

Encounter::NodePtr ENC_POI_Wreckage::GainNothing() {
    // The three cases are different wordings of the same empty result; the draw affects nothing
    // else.
    switch (MainControl::GetOption(3)) {
        case 2:
            return ENode::End("After some searching, your team have found nothing useful.");
        case 1:
            return ENode::End(
                "Upon closer inspection, there's nothing valuable at all. Your team leave the "
                "site empty handed");
        default:
            return ENode::End(
                "You send in a salvage team.\n\nDespite their best effort, they didn't manage to "
                "find anything useful");
    }
}

}  // namespace Korvane
