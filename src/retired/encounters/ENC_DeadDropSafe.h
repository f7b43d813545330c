#pragma once

#include "retired/RetiredClass.h"
#include "retired/encounters/ENC_DeadDrop.h"

#include <cstdint>

namespace Korvane {

// The dead drop that is what the contact said: the package is picked up without incident and
// headquarters pays 30 credits for its data. Its count is never stored, so it stays 0.
class ENC_DeadDropSafe
    : public RetiredClass<ENC_DeadDropSafe, ENC_DeadDrop, RetiredCount::Unstored> {
public:
    explicit ENC_DeadDropSafe(std::int32_t id) : RetiredClass(id) {}

    // Counts the launch (which stores nothing), then the pick-up.
    NodePtr GetSecondNode() override;
    NodePtr _GetSecondNode();
};

}  // namespace Korvane
