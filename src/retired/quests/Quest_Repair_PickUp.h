#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The repair run's pick-up at the depot: the components are loaded, the relay is marked and
// the bribe call becomes the pending floating encounter.
class Quest_Repair_PickUp
    : public RetiredClass<Quest_Repair_PickUp, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_Repair_PickUp(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
