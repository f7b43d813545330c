/*
 * Builds the closing page of the repair run and picks its wording from Quest_RepairRun::bribed,
 * the flag that Quest_Repair_Offer sets when the bribe is accepted.
 */
#include "retired/quests/Quest_Repair_Destination.h"

#include "encounters/ENode.h"
#include "retired/quests/Quest_RepairRun.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

Encounter::NodePtr Quest_Repair_Destination::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN(
        "You reach the com-relay and delivered the repair components. With that, your work here "
        "is done.");
    // The flag is read while the page is built, so it must be settled before the ship arrives.
    if (Quest_RepairRun::bribed)
        node->AddText(
            "Shortly after, you received an encrypted message:\n\n'Thanks for holding up to our "
            "deal. Your payment has been sent.'");
    node->callback = []() -> NodePtr {
        RetiredQuest::CompleteQuestDisabled();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
