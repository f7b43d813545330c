/*
 * Plays a stop without a fight. The stop is counted first, and dismissing the page then reads the
 * lowered count to choose between the completion check and a page announcing the next destination.
 */
#include "retired/quests/Quest_EscortFederation_Encounter.h"

#include "encounters/ENode.h"
#include "retired/quests/Quest_EscortFederation.h"

namespace Korvane {

Encounter::NodePtr Quest_EscortFederation_Encounter::GetFirstNode(const std::string& /*ref_str*/) {
    // Passing false lowers the stops left but leaves the ambush count alone.
    Quest_EscortFederation::Drop(false);
    auto node =
        ENode::QN("You arrived at the designated destination. Things are looking calm. \n\n");
    node->AddText(
        "The delegate signals his contact and before long, some individuals appear. It didn't "
        "take long for them to finish their meeting.");
    // The return type must be spelled out, because one path returns null and the other a page, and
    // the compiler could not deduce a common type.
    node->callback = []() -> NodePtr {
        using Escort = Quest_EscortFederation;
        if (Escort::stopRemain > 3) {
            Escort::CheckCompletion();
            return nullptr;
        }
        const bool last = Escort::stopRemain == 3;
        Escort::SetNextQuest();
        std::string text = "As you leave, the delegate shows you your next destination.\n\n";
        if (last) text += "This will be your last destination for this contract.";
        return ENode::QN(text);
    };
    return node;
}

}  // namespace Korvane
