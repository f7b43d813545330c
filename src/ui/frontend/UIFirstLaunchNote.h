#pragma once

namespace Korvane_UI {

// The note shown on the very first start of the game. Once dismissed, "KV_FirstLaunch" keeps it
// from showing again; the wipes of stored settings write the flag back.
class UIFirstLaunchNote {
public:
    static void DisableFirstLaunch();
};

}  // namespace Korvane_UI
