#include "encounters/ENC_POI_BlackMarket.h"

#include "core/KVShop.h"
#include "core/RewardGenerator.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"

#include <memory>

namespace Korvane {

Encounter::NodePtr ENC_POI_BlackMarket::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    static const char* const kPlaces[] = {"the site of a black market", "a smuggler's outpost"};
    text = std::string("You have found ") + kPlaces[GetOption(2)] +
           ". They seem to be content to do business with you.";
    auto node = std::make_shared<ENode>(text, nullptr, 0, false, false);
    node->AddChoice(EChoice("See what's on offer")).callback = [] {
        // The encounter ends here and the dealers' shop stays open; a later visit builds a new
        // one. Amounts for sale, the shop's kind and its stock are all rolled for this visit.
        EncManager::onClearAllScreenE.Raise();
        EncManager::onShopE.Raise(std::make_shared<KVShop>(-1, -1, -1, true));
        return NodePtr();
    };
    node->AddChoice(EChoice("Blackmail them for free stuff")).callback = [] { return Blackmail(); };
    node->AddChoice(EChoice("Leave")).callback = ENode::DefaultCallback();
    return node;
}

Encounter::NodePtr ENC_POI_BlackMarket::Blackmail() {
    const std::string threat =
        "You threaten to report their illegal activities to the authority unless they hand "
        "something over to you.\n\n";
    if (RandValue(0.75f)) {
        auto fight = std::make_shared<ENode>(threat +
                                                 "They do not take your threat well. The dealers "
                                                 "turn hostile and attack, and you will have to "
                                                 "fight your way out.",
                                             nullptr, 0, false, false);
        fight->callback = [] {
            return ENode::StartBattle(0, 1, _Fac::Rand, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}, -1, 0.0f);
        };
        return fight;
    }
    // One or two modules or weapons, never a mech nor a schematic, granted now.
    RewardGenerator::Generate(2, false, 0.0f, 0.75f, 0.25f, false, 0);
    auto node = ENode::End(threat +
                           "They reluctantly agree to give you something in return for your "
                           "silence.\n\nYou have gained the following items.");
    node->showReward = true;
    return node;
}

}  // namespace Korvane
