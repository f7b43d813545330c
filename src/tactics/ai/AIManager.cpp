#include "tactics/ai/AIManager.h"

#include "tactics/grid/Tile.h"

namespace Korvane {

// The computer player's turn and its surrender come with the computer player itself.
void AIManager::MoveFaction(Faction& /*faction*/) {}

void AIManager::SetStartingUnitCount(std::int32_t /*p*/, std::int32_t /*h*/) {}

void AIManager::AddUnitDestroyedLastRound(float /*score*/) {}

AIManager::TargetTile::TargetTile(Tile* t) : tile(t) {}

AIManager::Action::Action(Tile* tile, std::int32_t abilityIdx)
    : moveTgtTile(tile), abIdx(abilityIdx) {}

}  // namespace Korvane
