/*
 * Offers the second compound for destruction from range, for a search by troops, or for later.
 * Both active choices take one off objective1 when their result page is left, but only the search
 * also sets objective2. That difference decides what the debrief says.
 */
#include "quests/contracts/Quest_DestroyAllianceBase_Loc2.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_DestroyAllianceBase.h"
#include "quests/framework/Contract.h"

namespace Korvane {

Quest_DestroyAllianceBase_Loc2::NodePtr Quest_DestroyAllianceBase_Loc2::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You reach the next Alliance colony. As at the first, the alleged compound is in the "
        "middle of town and nothing looks unusual. There is no telling whether it really is a "
        "covert base.\n\n"
        "Again you can destroy it from range, at the cost of collateral damage, or risk your "
        "troops for a cleaner job.";
    NodePtr node = ENode::QN(text);
    // The player never learns what stood here, so objective2 is left as it is and the debrief does
    // not mention the intel.
    node->AddChoice(EChoice("Destroy from range")).callback = [] {
        return Quest_DestroyAllianceBase::DealtWith(
            "Whatever the compound is, the explosives fired from range destroy it together with "
            "the civilian buildings nearby. You leave unseen.");
    };
    node->AddChoice(EChoice("Deploy troops")).callback = [] {
        NodePtr found = ENode::QN(
            "Your troops storm the compound expecting resistance, but find only a civilian "
            "manufacturing plant. They withdraw quickly.");
        // DealtWith is not used because the flag has to be set as well. It is set before
        // CheckCompletion so that the debrief finds it in place.
        found->callback = []() -> NodePtr {
            Quest_DestroyAllianceBase::OptionalObjectiveAchieved();
            Quest_DestroyAllianceBase::ObjectiveAchieved();
            Quest_DestroyAllianceBase::CheckCompletion();
            return nullptr;
        };
        return found;
    };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

}  // namespace Korvane
