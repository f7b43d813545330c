#include "encounters/ENC_Offer_Mech.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include "platform/Log.h"

namespace Korvane {

bool ENC_Offer_Mech::CheckAvailability() {
    // The wreck needs a free unlocked slot of its own.
    return MainControl::GetCompletedContractCount() >= 1 &&
           KVUnitManager::GetPlayerUnitCount() < 13 && KVUnitManager::GetFirstEmptyUnitSlot() >= 0;
}

Encounter::NodePtr ENC_Offer_Mech::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node =
        std::make_shared<ENode>(GetText_Mech("damaged mech", false), nullptr, 0, false, false);
    node->AddChoice(EChoice::Cond("Yes", 1, 50)).callback = [] {
        // The new mech takes the first free slot; the wreck state goes on that mech only, and
        // the price is only taken when a mech came.
        const std::int32_t slot = KVUnitManager::GetFirstEmptyUnitSlot();
        if (slot >= 0) RewardGenerator::Generate(1, false, 1.0f, 0.0f, 0.0f, false, 0);
        const auto mech = slot >= 0 ? KVUnitManager::GetPlayerUnit(slot) : nullptr;
        if (!mech) {
            engine::Log::Warning("damaged mech offer: no mech to give");
            return NodePtr();
        }
        RscControl::SpendCredits(50);
        mech->status = -1.0f;
        auto end = ENode::End(
            "You have gained a new mech!\n\nYou will need to repair it before you can deploy it "
            "to battle.");
        end->showReward = true;
        return end;
    };
    node->AddChoice(EChoice("No")).callback = ENode::DefaultCallback();
    return node;
}

}  // namespace Korvane
