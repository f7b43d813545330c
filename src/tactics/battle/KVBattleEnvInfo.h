#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Light;
}

namespace Korvane {

// Sits on the root of each battle environment: its grid colour, obstacle templates and
// lighting. On its first frame the environment puts in its own ambient light, directional
// light and bloom; when it goes with the battle it gives the campaign its lighting back.
class KVBattleEnvInfo : public engine::Component {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised with the battle's sun when it comes up, so that its shadows follow the option.
    static engine::Event<engine::Light*> onLightAddedE;
    // Raised with the battle's sun when it goes.
    static engine::Event<engine::Light*> onLightRemovedE;

    // An environment has applied its own lighting in this program run; the ambient light from
    // before the last one did.
    static bool set;
    static glm::vec4 cachedAmbientLightColor;

    glm::vec4 GetGridColor() const { return gridColor; }
    // A random template of kind 0 (obstacle1List) or of any other kind (obstacle2List); an
    // empty blueprint when that list is empty.
    engine::Blueprint GetObstacleTemplate(std::int32_t type) const;
    float GetObstacleRotationSpacing() const { return obstacleRotationSpacing; }

    void OnStart() override;
    void OnDestroy() override;

    bool hasBuildings = false;
    bool useDefaultLighting = false;  // keep the scene's lighting
    glm::vec4 ambientLightColor{0.0f};
    float ambientIntensity = 0.0f;
    float bloomThreshold = 0.45f;
    float bloomIntensity = 0.6f;
    float obstacleRotationSpacing = 0.0f;  // angle step for turning obstacles
    std::vector<engine::Blueprint> obstacle1List;
    std::vector<engine::Blueprint> obstacle2List;
    glm::vec4 gridColor{0.0f, 0.0f, 0.0f, 0.6f};
    engine::Ref<engine::Light> dirLightSrc;

private:
    bool applied_ = false;  // this environment put its lighting in
};

}  // namespace Korvane
