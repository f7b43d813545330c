#include "tactics/ai/AIManager.h"

#include "tactics/grid/Tile.h"

namespace Korvane {

AIManager::TargetTile::TargetTile(Tile* t) : tile(t) {}

AIManager::Action::Action(Tile* tile, std::int32_t abilityIdx)
    : moveTgtTile(tile), abIdx(abilityIdx) {}

}  // namespace Korvane
