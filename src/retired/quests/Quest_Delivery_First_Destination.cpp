/*
 * Closes the delivery run with two pages: the unloading at the depot, then the liaison's message.
 * Dismissing the first builds the second, and dismissing the second calls
 * RetiredQuest::CompleteQuestDisabled.
 */
#include "retired/quests/Quest_Delivery_First_Destination.h"

#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

Encounter::NodePtr Quest_Delivery_First_Destination::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN(
        "The destination of the delivery is a ordinary civillian depot with an unsual amount of "
        "security.");
    node->AddText("You pay no mind to it as the package is unloaded.");
    node->AddText("Shortly after you receive a transmission.");
    node->callback = [] { return GetSecondNode(); };
    return node;
}

Encounter::NodePtr Quest_Delivery_First_Destination::GetSecondNode() {
    auto node = ENode::QN("That's the contract done. A good start and well done.",
                          PortraitDB::GetLiasion(), 0);
    node->AddText(
        "I've more available contract coming your way. Check them out when you are ready.");
    // The call sits in the callback so that it runs when the message is dismissed, not when it is
    // built. Returning null gives no further page.
    node->callback = []() -> NodePtr {
        RetiredQuest::CompleteQuestDisabled();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
