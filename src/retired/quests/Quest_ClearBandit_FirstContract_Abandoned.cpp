/*
 * Settles a base without a fight: building the page lowers the contract's shared count, and the
 * page's callback checks for completion afterwards.
 */
#include "retired/quests/Quest_ClearBandit_FirstContract_Abandoned.h"

#include "encounters/ENode.h"
#include "retired/quests/Quest_ClearBandit_FirstContract.h"

namespace Korvane {

Encounter::NodePtr Quest_ClearBandit_FirstContract_Abandoned::GetFirstNode(
    const std::string& /*ref_str*/) {
    // Each call takes one base off the count, so build this page once per visit.
    Quest_ClearBandit_FirstContract::BanditCleared();
    auto node = ENode::QN(
        std::string("You return to the location of the bandit hideout to find that it has been "
                    "abandoned with a scorch-earth policy. ") +
        "Everything that were left behind has been destroyed." +
        "\n\nGuess the job can be consider done now.");
    // Checking in the callback keeps the debrief from being requested while this page is still
    // being built.
    node->callback = []() -> NodePtr {
        Quest_ClearBandit_FirstContract::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
