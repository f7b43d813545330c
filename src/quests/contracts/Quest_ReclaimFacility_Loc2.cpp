/*
 * Shows a single page with no choices, whose callback records the visit and ends the contract.
 */
#include "quests/contracts/Quest_ReclaimFacility_Loc2.h"

#include "encounters/ENode.h"
#include "quests/contracts/Quest_ReclaimFacility.h"

namespace Korvane {

Quest_ReclaimFacility_Loc2::NodePtr Quest_ReclaimFacility_Loc2::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "The source of the hack turns out to be a small power relay station. Your squad "
        "searches it from end to end, but finds nothing except a few cracked-open doors and "
        "panels.\n\n"
        "Whoever used this place is long gone. There is nothing left to do but report back "
        "with what you have found.";
    NodePtr node = ENode::QN(text);
    node->callback = []() -> NodePtr {
        // The visit must be recorded before completion starts: GetRewardCreditsEX returns 0 while
        // objective2 is 0, so the other order could lose the extra pay.
        Quest_ReclaimFacility::Objective2Achieved();
        Quest_ReclaimFacility::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
