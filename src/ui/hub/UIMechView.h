#pragma once

namespace Korvane_UI {

// The mech editor screen. The screen is not part of the interface yet, so it is never open.
class UIMechView {
public:
    static bool IsOn() { return false; }
    static bool IsActive() { return false; }
};

}  // namespace Korvane_UI
