#include "encounters/ENC_Offer_Item.h"

#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include "platform/Log.h"

namespace Korvane {

Encounter::NodePtr ENC_Offer_Item::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    const bool weapon = MainControl::GetOption({0.7f, 0.3f}) == 1;
    auto node = std::make_shared<ENode>(GetText_Item(weapon ? "mech weapon" : "mech module"),
                                        nullptr, 0, false, false);
    node->AddChoice(EChoice::Cond("Yes", 1, 30)).callback = [weapon] {
        // The price is only taken for an item that can be given.
        // Tier 2 or higher; at an early stage there may be none.
        const auto reward = weapon ? RewardGenerator::GenerateRewardWeapon(false, false, {}, 2)
                                   : RewardGenerator::GenerateRewardModule(false, false, {}, 2);
        if (!Grant(reward, false)) {
            engine::Log::Warning("item offer: no item to give");
            return NodePtr();
        }
        RscControl::SpendCredits(30);
        auto end = ENode::End("You have gained following item:");
        end->showReward = true;
        return end;
    };
    node->AddChoice(EChoice("No")).callback = ENode::DefaultCallback();
    return node;
}

}  // namespace Korvane
