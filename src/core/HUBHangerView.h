#pragma once

namespace Korvane {

// The 3D hangar view with the squad's bays. Until the bays are built it keeps only whether
// it is shown.
class HUBHangerView {
public:
    static void Show();
    static void Hide();
    static bool IsShowing();

    static bool showing;
};

}  // namespace Korvane
