/*
 * Sells one module or weapon schematic for a fixed price. The kind is drawn when the page is
 * built, so the text can name it, and the schematic itself is drawn only after the player accepts.
 * Payment comes last, once Grant has confirmed the reward.
 */
#include "encounters/ENC_Offer_ItemSchematic.h"

#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include "platform/Log.h"

namespace Korvane {

bool ENC_Offer_ItemSchematic::CheckAvailability() {
    // At least one kind must have something left, which also keeps the two weights in GetFirstNode
    // from both being zero.
    return !KVUnitManager::HasAllModuleSchematic() || !KVUnitManager::HasAllWeaponSchematic();
}

Encounter::NodePtr ENC_Offer_ItemSchematic::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // A kind whose schematics are all owned is never offered.
    const float mod = KVUnitManager::HasAllModuleSchematic() ? 0.0f : 0.75f;
    // With both kinds open, modules are three times as likely. Once every module schematic is
    // owned the weights are 0 and 0.25, leaving only weapons.
    const float weap = KVUnitManager::HasAllWeaponSchematic() ? 0.0f : 0.25f;
    const bool weapon = MainControl::GetOption({mod, weap}) == 1;
    auto node = std::make_shared<ENode>(
        GetText_Item(weapon ? "mech weapon schematic" : "mech module schematic"), nullptr, 0, false,
        false);
    // The kind is captured by value because the callback runs after this function has returned.
    node->AddChoice(EChoice::Cond("Yes", 1, 10)).callback = [weapon] {
        // The price is only taken for a schematic that can be given.
        const auto reward = weapon ? RewardGenerator::GenerateRewardWeapon(true, false)
                                   : RewardGenerator::GenerateRewardModule(true, false);
        if (!Grant(reward, true)) {
            engine::Log::Warning("schematic offer: no schematic to give");
            // An explicit NodePtr is needed, since a lambda without a stated return type must
            // return the same type everywhere.
            return NodePtr();
        }
        RscControl::SpendCredits(10);
        auto end = ENode::End("You have gained following schematic:");
        end->showReward = true;
        return end;
    };
    node->AddChoice(EChoice("No")).callback = ENode::DefaultCallback();
    return node;
}

}  // namespace Korvane
