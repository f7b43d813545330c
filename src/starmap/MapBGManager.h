#pragma once

namespace Korvane {

// The star map's backdrop. Each new map picks its backdrop right after the map random state
// is captured, so a reloaded sector gets the same one back. There is a single backdrop so
// far, so the pick draws nothing yet.
class MapBGManager {
public:
    static void New();
};

}  // namespace Korvane
