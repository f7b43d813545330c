#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The hand-in of the prototype recovery at the first camp's location: the Federation takes the
// device, and the datapad too if the player hands it in, for the extra pay. Either way the step
// is done.
class Quest_Plot_TracingFedAttacker_HandIn
    : public RetiredClass<Quest_Plot_TracingFedAttacker_HandIn, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_Plot_TracingFedAttacker_HandIn(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The datapad handed in.
    static NodePtr GetSecondNode();
};

}  // namespace Korvane
