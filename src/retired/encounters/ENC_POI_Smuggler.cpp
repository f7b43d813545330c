/*
 * Offers a meeting with smugglers and settles a blackmail attempt by chance. The blackmail draw
 * picks the reaction, and a bribe takes a second draw to choose between credits and items. Credits
 * wait for the page's callback, while items are generated before their page is built. The battle
 * result pages stand apart from this chain and grant nothing.
 */
#include "retired/encounters/ENC_POI_Smuggler.h"

#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include <memory>

namespace Korvane {

namespace {

Encounter::NodePtr Page(const std::string& text) {
    return std::make_shared<ENode>(text, nullptr, 0, false, false);
}

}  // namespace

Encounter::NodePtr ENC_POI_Smuggler::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node = Page(
        "You have found a smuggler's den. The smugglers are friendly and attempt to sell you some "
        "of their illegal goods.");
    node->AddChoice(EChoice("Take a look")).callback = [this] { return TakeALook(); };
    node->AddChoice(EChoice("Blackmail the operation")).callback = [this] { return Blackmail(); };
    node->AddChoice(EChoice("Not interested"));
    return node;
}

void ENC_POI_Smuggler::SetupType() {
    eLocation = true;
    eInterest = true;
}

Encounter::NodePtr ENC_POI_Smuggler::TakeALook() {
    return nullptr;
}

Encounter::NodePtr ENC_POI_Smuggler::Blackmail() {
    // Results 0 and 1 return at once with text alone; result 2 falls through to the bribe.
    const std::int32_t reaction = MainControl::GetOption(3);
    if (reaction == 0) return Page("They turn hostile and start attacking!");
    if (reaction == 1)
        return Page("The smugglers scrambles. They took off before you can do anything.");
    const std::string took =
        "They offer your a bribe to keep the operation secret. You took it.\n\n";
    if (RandRange(0.0f, 1.0f) < 0.5f) {
        // Bribes come in steps of ten, so a draw of 8 gives 80 credits. The callback captures the
        // amount and pays exactly what the page states.
        const std::int32_t bribe = 10 * RandRange(5, 11);
        auto node = Page(took + "You have gained " + std::to_string(bribe) + " credits");
        node->callback = [bribe] {
            RscControl::GainCredits(bribe);
            return NodePtr();
        };
        return node;
    }
    RewardGenerator::Generate(2, false, 0.0f, 0.6f, 0.3f, false, 0);
    // No callback is needed here, because the items were generated just above and showReward only
    // marks the page to show them.
    auto node = Page(took + "You have gained following item.");
    node->showReward = true;
    return node;
}

Encounter::NodePtr ENC_POI_Smuggler::BattleWon() {
    return Page(
        "You defeated the aggressors. Unfortunately the rest of the smuggler has ran off during "
        "the battle.");
}

Encounter::NodePtr ENC_POI_Smuggler::BattleLost() {
    return Page(
        "The smugglers seize the chance while you are busy fighting and make a run for it.");
}

}  // namespace Korvane
