#include "tactics/grid/GridManager.h"

#include "platform/Reset.h"

namespace Korvane {

engine::Ref<GridManager> GridManager::instance;

KORVANE_REGISTER_RESET(GridManager) {
    GridManager::instance = nullptr;
}

void GridManager::Init() {
    instance = this;
}

void GridManager::SetupGridForFogOfWar() {}
void GridManager::SelectUnit(Unit* /*unit*/) {}
void GridManager::ClearAllTile(bool /*clearSelection*/) {}

}  // namespace Korvane
