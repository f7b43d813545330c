/*
 * Sells a mech schematic for a fixed price, with the same order of steps as the other schematic
 * offer. Accepting draws the reward, Grant checks and lists it, and only then are credits spent
 * and the closing page returned.
 */
#include "encounters/ENC_Offer_MechSchematic.h"

#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include "platform/Log.h"

namespace Korvane {

bool ENC_Offer_MechSchematic::CheckAvailability() {
    // Needs one completed contract and at least one mech schematic still not owned.
    return MainControl::GetCompletedContractCount() >= 1 && !KVUnitManager::HasAllUnitSchematic();
}

Encounter::NodePtr ENC_Offer_MechSchematic::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node =
        std::make_shared<ENode>(GetText_Mech("mech schematic", true), nullptr, 0, false, false);
    node->AddChoice(EChoice::Cond("Yes", 1, 30)).callback = [] {
        // A schematic, never a whole mech; the price is only taken for one that can be given.
        if (!Grant(RewardGenerator::GenerateRewardMech(true, false), true)) {
            // Reached when nothing was drawn or the draw was a whole mech; the credits are still
            // untouched here.
            engine::Log::Warning("mech schematic offer: no schematic to give");
            return NodePtr();
        }
        // Keep this amount equal to the one in the choice's condition, which decides whether the
        // player can afford it.
        RscControl::SpendCredits(30);
        auto end = ENode::End("You have gained a new mech schematic.");
        end->showReward = true;
        return end;
    };
    node->AddChoice(EChoice("No")).callback = ENode::DefaultCallback();
    return node;
}

}  // namespace Korvane
