/*
 * Resolves a wreck search in two independent draws. Salvage first picks between a find, an ambush
 * and nothing, and Gain then picks what was found. Resources are paid through the page's callback,
 * whereas an item is generated before its page is built.
 */
#include "encounters/ENC_POI_WreckageSalvage.h"

#include "core/RewardGenerator.h"
#include "encounters/EChoice.h"
#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"

#include <memory>

namespace Korvane {

Encounter::NodePtr ENC_POI_WreckageSalvage::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    static const char* const kWrecks[] = {"an Alliance transport ship",
                                          "a Federation transport ship"};
    text = std::string("You have found a wreckage of ") + kWrecks[GetOption(2)] +
           ". It looks relatively recent and could yield a decent salvage. ";
    auto node = std::make_shared<ENode>(text, nullptr, 0, false, false);
    node->AddChoice(EChoice("Send in a salvage team")).callback = [] { return Salvage(); };
    node->AddChoice(EChoice("Leave")).callback = ENode::DefaultCallback();
    return node;
}

Encounter::NodePtr ENC_POI_WreckageSalvage::Salvage() {
    // Draw 2 takes the default and finds nothing. As Gain draws again among four kinds, sending
    // the team has a chance of 1/3 times 1/4, or 1 in 12, of yielding an item.
    switch (GetOption(3)) {
        case 0:
            return Gain();
        case 1:
            return Ambush();
        default:
            return ENode::End("Unfortunately, your team didn't manage to find anything useful.");
    }
}

Encounter::NodePtr ENC_POI_WreckageSalvage::Gain() {
    const std::string found = "Your team has managed to find something useful.\n\n";
    const std::int32_t kind = GetOption(4);
    // Kind 3 is the item and must return here, because the amount selection below treats whatever
    // is neither credits nor parts as supplies.
    if (kind == 3) {
        // One item, granted now: a module or a weapon, possibly as a schematic.
        RewardGenerator::Generate(1, true, 0.0f, 0.7f, 0.3f, false, 0);
        auto node = ENode::End(found + "You have gained following item");
        node->showReward = true;
        return node;
    }
    // Only the reward roll for the drawn kind is made, and its result serves both the text and the
    // payout.
    const std::int32_t amount = kind == ENC_Distress_Gain::kCredits ? GetRewardCredits(0)
                                : kind == ENC_Distress_Gain::kParts ? GetRewardParts(0)
                                                                    : GetRewardSupplies(0);
    return ENC_Distress_Gain::GainNode(
        found + "You have gained " + ENC_Distress_Gain::GainText(kind, amount) + "!", kind, amount);
}

Encounter::NodePtr ENC_POI_WreckageSalvage::Ambush() {
    auto node = std::make_shared<ENode>(
        "Before your salvage team can go in, a band of pirates appears out of nowhere with guns "
        "blazing. It is an ambush, and you will have to fight your way out of it.",
        nullptr, 0, false, false);
    // The page has no choices; its own callback starts the battle, so the player reads about the
    // ambush first. The 1.2 is the strength multiplier, a fifth above a plain 1.0.
    node->callback = [] {
        return ENode::StartBattle(0, 1, _Fac::Rand, 1.2f, {1.0f, 0.0f, 0.5f, 1.0f}, 0, -1.0f);
    };
    return node;
}

}  // namespace Korvane
