#pragma once

#include <cstdint>

namespace Korvane_UI {

// The mech editor screen. The screen is not part of the interface yet, so it is never open
// and opening it on a roster slot does nothing.
class UIMechView {
public:
    static bool IsOn() { return false; }
    static bool IsActive() { return false; }
    static void Show(std::int32_t /*slot*/) {}
};

}  // namespace Korvane_UI
