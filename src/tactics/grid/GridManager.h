#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Korvane {

class Unit;

// The owner of the battle grid. Generation, path finding and the tile markings come with the
// grid; until then the battle controller's calls find nothing to build or mark.
class GridManager : public engine::Component {
public:
    static engine::Ref<GridManager> instance;

    bool generateGridOnStart = false;  // taken from the battle settings

    // Called by the battle controller at creation.
    void Init();
    static void SetupGridForFogOfWar();
    // Marks the selected unit's walkable and attackable tiles; clears every marking.
    static void SelectUnit(Unit* unit);
    static void ClearAllTile(bool clearSelection);
};

}  // namespace Korvane
