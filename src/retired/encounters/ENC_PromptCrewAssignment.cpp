/*
 * Builds one question with two answers: agreeing raises a static event and returns no further
 * page, while "Later" has no callback of its own.
 */
#include "retired/encounters/ENC_PromptCrewAssignment.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include "platform/Reset.h"

#include <memory>

namespace Korvane {

engine::Event<> ENC_PromptCrewAssignment::onCrewAssignmentE;

// The event is static and outlives each encounter, so a reset drops its subscribers; otherwise
// handlers from before the reset would still be called.
KORVANE_REGISTER_RESET(ENC_PromptCrewAssignment) {
    ENC_PromptCrewAssignment::onCrewAssignmentE.Clear();
}

Encounter::NodePtr ENC_PromptCrewAssignment::GetFirstNode(const std::string& ref_str) {
    Launch();
    return _GetFirstNode(ref_str);
}

Encounter::NodePtr ENC_PromptCrewAssignment::_GetFirstNode(const std::string& /*ref_str*/) {
    auto node = std::make_shared<ENode>(
        "You have crew members that are currently idle. Would you like to assign them to a "
        "workstation?",
        nullptr, 0, false, false);
    node->AddChoice(EChoice("Yes, take me to crew assignment (Recommended)")).callback = [] {
        onCrewAssignmentE.Raise();
        return NodePtr();
    };
    node->AddChoice(EChoice("Later"));
    return node;
}

}  // namespace Korvane
