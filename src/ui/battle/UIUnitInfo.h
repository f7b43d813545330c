#pragma once

namespace Korvane_UI {

// The unit information panel of the battle screen. The panel is not part of the interface yet,
// so there is nothing to close.
class UIUnitInfo {
public:
    static void Close() {}
};

}  // namespace Korvane_UI
