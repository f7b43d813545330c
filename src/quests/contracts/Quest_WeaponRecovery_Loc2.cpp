/*
 * Shows the delivery page at the depot and, once the player leaves it, hands over to the
 * contract's CheckCompletion; opening the page alone does not trigger that check.
 */
#include "quests/contracts/Quest_WeaponRecovery_Loc2.h"

#include "encounters/ENode.h"
#include "quests/contracts/Quest_WeaponRecovery.h"

namespace Korvane {

Quest_WeaponRecovery_Loc2::NodePtr Quest_WeaponRecovery_Loc2::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You unload the caches of weapon you have secured to the designated Alliance depot.\n\n"
        "Time to get paid.";
    NodePtr node = ENode::QN(text);
    node->callback = []() -> NodePtr {
        Quest_WeaponRecovery::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
