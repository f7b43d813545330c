#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A stranded Federation soldier found at a distress signal: the rescue counts as soon as the
// page is built.
class Quest_RescueStrandedFederationAgent_Encounter
    : public RetiredClass<Quest_RescueStrandedFederationAgent_Encounter, Encounter,
                          RetiredCount::Unstored> {
public:
    explicit Quest_RescueStrandedFederationAgent_Encounter(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
