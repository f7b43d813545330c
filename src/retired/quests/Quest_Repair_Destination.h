#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The delivery at the relay, with the briber's thanks when the bribe was taken. It no longer
// completes the quest.
class Quest_Repair_Destination
    : public RetiredClass<Quest_Repair_Destination, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_Repair_Destination(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
