#pragma once

#include "platform/Object.h"

namespace engine {
class Camera;
}

namespace Korvane {

class MapBGManager;
class SMCamera;
class SMConnector;
class SMControl;
class SMFreeRoamRadar;
class SMGenerator;

// The star map of the game scene, as an editor would have laid it out: under the view object
// (which the campaign controller hides during battles) the camera rig, the map plane (layer
// 14), the backdrops and the radar; beside it the generator with the location and
// floating-object templates, the player's ship with its radar rings, the route line with the
// destination marker, and the controller with its markers. The controller's first frame
// generates the first sector.
class StarMapScene {
public:
    struct Parts {
        SMControl* control = nullptr;
        SMGenerator* generator = nullptr;
        SMCamera* rig = nullptr;
        engine::Camera* camera = nullptr;
        engine::Object* ship = nullptr;
        SMConnector* connector = nullptr;
        SMFreeRoamRadar* radar = nullptr;
        MapBGManager* backdrops = nullptr;
    };

    // The camera's place above the map centre, inside the rig.
    static constexpr float kCameraHeight = 20.0f;
    static constexpr float kCameraBack = 6.0f;
    // The backdrops' height under the map plane.
    static constexpr float kBackdropDepth = -6.0f;

    static Parts Build(engine::Object& view);
};

}  // namespace Korvane
