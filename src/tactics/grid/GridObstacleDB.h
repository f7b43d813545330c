#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <cstdint>
#include <vector>

namespace Korvane {

// The battle scene's obstacle registry: it forwards to the current battle environment, which
// owns the obstacle templates and their rotation step. Without a registry a battle gets no
// obstacles.
class GridObstacleDB : public engine::Component {
public:
    static engine::Ref<GridObstacleDB> instance;

    static GridObstacleDB* GetInstance() { return instance.Get(); }
    // The environment's obstacle rotation step in degrees, 0 without an environment.
    static float GetRandomRotationSpacing();
    // One obstacle template drawn by the environment (a random draw), empty without one. The
    // type has no effect.
    static engine::Blueprint GetTemplate(std::int32_t type);

    void OnCreate() override;

    // Kept as the scene gives them; the obstacles come from the environment.
    std::vector<engine::Blueprint> obstacle1x1;
    std::vector<engine::Blueprint> obstacle1x2;
};

}  // namespace Korvane
