#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include "platform/Event.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Reminds the player of idle crew members and offers to open the crew screen. It asks nothing
// of the crew, so it is available even when nobody is idle. No registry builds it.
class ENC_PromptCrewAssignment : public RetiredClass<ENC_PromptCrewAssignment, Encounter> {
public:
    // Raised when the player asks for the crew screen: the hub is to open on its crew tab.
    static engine::Event<> onCrewAssignmentE;

    explicit ENC_PromptCrewAssignment(std::int32_t id) : RetiredClass(id) {}

    // Counts the launch, then the prompt.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr _GetFirstNode(const std::string& ref_str);
};

}  // namespace Korvane
