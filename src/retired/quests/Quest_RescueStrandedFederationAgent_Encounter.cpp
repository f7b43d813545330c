#include "retired/quests/Quest_RescueStrandedFederationAgent_Encounter.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_RescueStrandedFederationAgent.h"
#include "retired/quests/RetiredQuest.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

namespace Korvane {

namespace {

// The distress signal the ship is at leaves the map.
void RemoveSignalHere() {
    if (SMFloatingObject* signal = SMControl::GetCurrentSMFObject())
        SMControl::RemoveDistressItem(signal);
}

// A page whose continuation asks the contract whether it is done.
Encounter::NodePtr CheckPage(const std::string& text) {
    auto node = ENode::QN(text);
    node->callback = []() -> Encounter::NodePtr {
        Quest_RescueStrandedFederationAgent::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace

Encounter::NodePtr Quest_RescueStrandedFederationAgent_Encounter::GetFirstNode(
    const std::string& /*ref_str*/) {
    RemoveSignalHere();
    Quest_RescueStrandedFederationAgent::Rescued(true);
    return CheckPage("We've found one of the stranded federation soldier!");
}

}  // namespace Korvane
