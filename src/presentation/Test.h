#pragma once

#include "platform/Component.h"

namespace Korvane {

// On its first frame it sets the shared flag through one TestClassA and writes what a second
// one reads of it to the log: "True", since the flag is class-wide.
class Test : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace Korvane
