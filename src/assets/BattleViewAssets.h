#pragma once

namespace engine {
class Object;
}

namespace Korvane {

class GridManager;

// The battle's view objects, built into the battle object: the tile markers with their
// templates and the overlay manager, the confirmation highlight, the route line with its
// scrolling chevrons, and the camera rig (drawing every layer but the hidden units', with bloom).
class BattleViewAssets {
public:
    static void Build(engine::Object& battleRoot, GridManager& grid);
};

}  // namespace Korvane
