#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The return to a rebel base that has moved on: the location is to be swept again.
class Quest_RebelSweep_Evacuated
    : public RetiredClass<Quest_RebelSweep_Evacuated, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_RebelSweep_Evacuated(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
