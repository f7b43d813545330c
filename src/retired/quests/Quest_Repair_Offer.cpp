/*
 * Leads the player through a chain of pages, where each later page is built only when a callback
 * of the one before it runs. The opening page passes straight on to the greeting, the greeting to
 * the terms, and the terms branch into accepting or rejecting. No quest state is written until
 * that last choice, which either sets the shared bribed flag or replaces the floating encounter.
 */
#include "retired/quests/Quest_Repair_Offer.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"
#include "retired/quests/Quest_RepairRun.h"

namespace Korvane {

Encounter::NodePtr Quest_Repair_Offer::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN("You received a call from an unknown party");
    node->callback = [] { return GetSecondNode(); };
    return node;
}

Encounter::NodePtr Quest_Repair_Offer::GetSecondNode() {
    auto node = ENode::QN("Greetings captain!", PortraitDB::GetLiasion(), 0);
    node->AddText("I know that you are carrying repair components for a Federation com-relay.");
    node->AddText(
        "My employer hopes that you will accept an offer, in exchange for a small favour.");
    node->AddChoice(EChoice("Go on...")).callback = [] { return GetThirdNode(); };
    return node;
}

Encounter::NodePtr Quest_Repair_Offer::GetThirdNode() {
    auto node = ENode::QN(
        "You hand over the repair components to us and receive a replacement set in return.",
        PortraitDB::GetLiasion(), 0);
    node->AddText("Then you carry on with your contract as usual, using the replacements.");
    node->AddText(
        "Needless to say, this should be kept to yourself. If you can manage that, you will be "
        "handsomely rewarded. 1000credits to be exact, when the deed is done of course.");
    node->AddChoice(EChoice("Accept the offer")).callback = [] { return AcceptOffer(); };
    node->AddChoice(EChoice("Reject the offer")).callback = [] { return RejectOffer(); };
    return node;
}

// Records the deal for Quest_Repair_Destination, which reads the flag to add the thanks. No
// credits move here, in line with the promise to pay after the deed.
Encounter::NodePtr Quest_Repair_Offer::AcceptOffer() {
    Quest_RepairRun::bribed = true;
    return ENode::QN("You have my employer gratitude. Farewell captain!", PortraitDB::GetLiasion(),
                     0);
}

// Puts floating encounter 3 in place of the 2 set by the pick-up, and leaves bribed as it was.
Encounter::NodePtr Quest_Repair_Offer::RejectOffer() {
    QuestManager::SetFloatingEncID(3);
    return ENode::QN(
        "That's regretable. Guess we have nothing more to talk about. Farewell captain",
        PortraitDB::GetLiasion(), 0);
}

}  // namespace Korvane
