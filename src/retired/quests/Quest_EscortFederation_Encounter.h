#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The escort's calm meeting (encounter 0): the stop is counted as its page is built; then
// either the completion check or the next destination, by the stops left.
class Quest_EscortFederation_Encounter
    : public RetiredClass<Quest_EscortFederation_Encounter, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_EscortFederation_Encounter(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
