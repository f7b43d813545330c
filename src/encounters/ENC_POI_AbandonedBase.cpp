/*
 * Runs a guarded site as a chain of pages that leads to one search. The opening page offers a
 * fight or a remote shutdown. A won fight reaches the search through BattleWon, and a successful
 * shutdown reaches it through its page's callback. A failed shutdown falls back to the fight or
 * leaving, with no second attempt.
 */
#include "encounters/ENC_POI_AbandonedBase.h"

#include "core/RewardGenerator.h"
#include "core/_CrewAssignment.h"
#include "encounters/EChoice.h"
#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"

#include <memory>

namespace Korvane {

namespace {

// GetFirstNode draws the index with GetOption(3), so the count there must follow the number of
// entries here.
constexpr const char* kSites[] = {
    "a disused alliance military base",
    "a derelict syndicate warehouse",
    "an abandoned pirate base",
};

constexpr const char* kSearch =
    "With the threat gone, you proceed to search and salvage whatever useful items you can find "
    "from the site.\n\n";

}  // namespace

Encounter::NodePtr ENC_POI_AbandonedBase::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    text = std::string("You have found ") + kSites[GetOption(3)] +
           ". There's a good chance that there are useful items stored in there. " +
           "However, sensors show that the security measures and sentries are still very much "
           "active." +
           "\n\nHow do you want to approach this?";
    auto node = std::make_shared<ENode>(text, nullptr, 0, false, false);
    node->AddChoice(EChoice("Engage the sentries directly")).callback = [] {
        return SentryBattle();
    };
    node->AddChoice(EChoice::Cond("Disable the sentries remotely", _CrewAssignment::Engineering))
        .callback = [] { return Disable(); };
    node->AddChoice(EChoice("Leave"));
    return node;
}

Encounter::NodePtr ENC_POI_AbandonedBase::Disable() {
    // The check is made once, when the choice is taken, and its result decides which of the two
    // pages is built.
    if (EngineeringCheck()) {
        auto node = std::make_shared<ENode>(
            Korvane_UI::UIText::HighlightText("[Success]") +
                "Your crews manage to shut down the sentries, saving you from having to engage "
                "them directly.",
            nullptr, 0, false, false);
        // The search is rolled when the player continues from this page, not while it is being
        // built, so an item is not granted early.
        node->callback = [] { return Loot(); };
        return node;
    }
    auto node = std::make_shared<ENode>("Unfortunately, the attempt has failed.\n\nNow what?",
                                        nullptr, 0, false, false);
    node->AddChoice(EChoice("Engage the sentries directly")).callback = [] {
        return SentryBattle();
    };
    node->AddChoice(EChoice("Just Leave"));
    return node;
}

Encounter::NodePtr ENC_POI_AbandonedBase::SentryBattle() {
    // Turrets and drones of a random hostile faction, in a site with buildings.
    return ENode::StartBattle(0, 1, _Fac::Rand, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f}, 1, -1.0f);
}

Encounter::NodePtr ENC_POI_AbandonedBase::BattleWon() {
    return Loot();
}

Encounter::NodePtr ENC_POI_AbandonedBase::Loot() {
    // 0 credits, 1 parts, 2 supplies, 3 an item.
    const std::int32_t kind = GetOption(4);
    // An item has no amount to announce, so it leaves before the resource code. It is generated
    // before its page is built, and showReward makes the page list it.
    if (kind == 3) {
        RewardGenerator::Generate(1, true, 0.0f, 0.7f, 0.3f, false, 0);
        auto node = ENode::End(std::string(kSearch) + "You have gained following item");
        node->showReward = true;
        return node;
    }
    // Rolled once and used for both the text and the payout, so the page can't promise a different
    // amount from the one paid.
    const std::int32_t amount = ENC_Distress_Gain::RewardAmount(kind);
    return ENC_Distress_Gain::GainNode(
        std::string(kSearch) + "You have gained " + ENC_Distress_Gain::GainText(kind, amount) + ".",
        kind, amount);
}

}  // namespace Korvane
