/*
 * Offers one faction mech schematic for 50 credits as a yes-or-no choice. The availability check
 * needs at least one template of the player's faction that is within the current stage and whose
 * schematic is not owned. Choosing "Yes" runs the purchase, which generates the reward first and
 * takes payment only once that has worked.
 */
#include "encounters/ENC_Rand_SponsorOffer_MechSchematic.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include "platform/Log.h"

#include <memory>

namespace Korvane {

bool ENC_Rand_SponsorOffer_MechSchematic::CheckAvailability() {
    const std::int32_t stage = MainControl::GetProgressStage(false);
    for (const auto& mech :
         KVUnitManager::GetTemplateUnitOfFaction(MainControl::GetPlayerFaction()))
        if (mech && mech->GetMinStage() <= stage && !mech->OwnedSchematic()) return true;
    return false;
}

Encounter::NodePtr ENC_Rand_SponsorOffer_MechSchematic::GetFirstNode(
    const std::string& /*ref_str*/) {
    Launch();
    auto node = std::make_shared<ENode>(MainControl::GetSponsorName() +
                                            " is offering you a mech schematic, for a price." +
                                            "\n\nAccept the offer?",
                                        nullptr, 0, false, false);
    node->AddChoice(EChoice::Cond("Yes", 1, 50)).callback = [this] { return Accept(); };
    node->AddChoice(EChoice("No")).callback = ENode::DefaultCallback();
    return node;
}

Encounter::NodePtr ENC_Rand_SponsorOffer_MechSchematic::Accept() {
    // The reward comes before the payment, so when nothing can be generated no credits are spent
    // and the encounter ends with only a log entry.
    if (!RewardGenerator::GenerateFactionMech(true)) {
        engine::Log::Warning("sponsor offer: no schematic to give");
        return nullptr;
    }
    RscControl::SpendCredits(50);
    auto node = ENode::End("You have obtained a new mech schematic!");
    node->showReward = true;
    return node;
}

}  // namespace Korvane
