#pragma once

#include "tactics/units/AbilityManager.h"

namespace Korvane {

// The battle's target-mode controller as the battle object holds it. The battle controller
// initialises it at battle start, which registers it.
class AbilityManagerUnit : public AbilityManager {
public:
    void Init();

    bool initialised = false;
};

}  // namespace Korvane
