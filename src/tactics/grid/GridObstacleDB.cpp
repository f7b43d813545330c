/*
 * Passes both obstacle queries straight to BattleEnvDB without consulting the registered instance,
 * which OnCreate sets and the reset hook clears so that no earlier registry stays referenced.
 */
#include "tactics/grid/GridObstacleDB.h"

#include "tactics/battle/BattleEnvDB.h"

#include "platform/Reset.h"

namespace Korvane {

engine::Ref<GridObstacleDB> GridObstacleDB::instance;

KORVANE_REGISTER_RESET(GridObstacleDB) {
    GridObstacleDB::instance = nullptr;
}

void GridObstacleDB::OnCreate() {
    instance = this;  // the latest one wins
}

float GridObstacleDB::GetRandomRotationSpacing() {
    return BattleEnvDB::GetObstacleRotationSpacing();
}

engine::Blueprint GridObstacleDB::GetTemplate(std::int32_t /*type*/) {
    return BattleEnvDB::GetGridObstacle();
}

}  // namespace Korvane
