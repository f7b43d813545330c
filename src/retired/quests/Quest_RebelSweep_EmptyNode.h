#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A marked location of the rebel sweep with nothing to find.
class Quest_RebelSweep_EmptyNode
    : public RetiredClass<Quest_RebelSweep_EmptyNode, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_RebelSweep_EmptyNode(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // What the sweep finds.
    static NodePtr Result();
};

}  // namespace Korvane
