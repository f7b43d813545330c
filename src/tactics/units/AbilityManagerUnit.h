#pragma once

#include "platform/Component.h"

namespace Korvane {

// The battle's unit-ability manager; the battle controller initialises it when the battle
// object holds one. Its target selection comes with the abilities.
class AbilityManagerUnit : public engine::Component {
public:
    void Init() { initialised = true; }

    bool initialised = false;
};

}  // namespace Korvane
