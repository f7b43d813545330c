#pragma once

namespace Korvane {

// Interface scaling: the screen's height in interface units (reference width / screen width x
// screen height). 900 on a 16:9 screen.
class ResolutionControl {
public:
    static float refHeight;
};

}  // namespace Korvane
