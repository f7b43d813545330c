/*
 * Closes the recovery job with one or two pages: the player either completes the contract at once
 * or goes through the datapad page first. Both routes end in the quest's CheckCompletion, so the
 * job can finish with or without the datapad.
 */
#include "retired/quests/Quest_Plot_TracingFedAttacker_HandIn.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker.h"

namespace Korvane {

Encounter::NodePtr Quest_Plot_TracingFedAttacker_HandIn::GetFirstNode(
    const std::string& /*ref_str*/) {
    auto node = ENode::QN("Good to see you back. With the package no less. Well done!",
                          PortraitDB::GetFederation(), 1);
    node->AddChoice(EChoice("Hand in the datapad")).callback = [] { return GetSecondNode(); };
    node->AddChoice(EChoice("Complete contract")).callback = []() -> NodePtr {
        Quest_Plot_TracingFedAttacker::CheckCompletion();
        return nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_Plot_TracingFedAttacker_HandIn::GetSecondNode() {
    auto node = ENode::QN("What's this? A datapad you retrieve from the Alliance camp?",
                          PortraitDB::GetFederation(), 1);
    node->AddText(
        "Interesting. I'll have our tech working on this and see what the Alliance are up "
        "to.\n\nYou have certainly earned a bonus for this contract");
    // The hand-in is recorded before the completion check, because the check is what brings on the
    // debrief. Returning null opens no further page from here.
    node->callback = []() -> NodePtr {
        Quest_Plot_TracingFedAttacker::HandInDataPad();
        Quest_Plot_TracingFedAttacker::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
