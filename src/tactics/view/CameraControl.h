#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Korvane {

class Unit;

// The battle camera rig: a pivot the player pans over the battlefield with one finger and
// (optionally) turns with two, and a camera on the pivot's local depth axis that a pinch moves
// in and out. The pivot stays inside a box around the world origin that shrinks as the camera
// zooms out. Touches only: the pointer and the keys do not move it (the desktop turns a mouse
// drag into a touch and the wheel into a pinch). It also plays the action camera, swinging close
// to an overwatching shooter and back, holding the action lock on each swing.
class CameraControl : public engine::Component {
public:
    static engine::Ref<CameraControl> instance;

    // The camera on the rig, or none without a rig.
    static engine::Camera* GetCamera();

    // The overwatch request: chance -1 means one half; a draw below the chance plays the
    // sequence. A request while a sequence runs is ignored, so one view is restored.
    void OnActionCam(Unit* srcUnit, glm::vec3 tgtPos, float chance);
    engine::Routine ActionCamRoutine(engine::Ref<Unit> srcUnit, glm::vec3 tgtPos);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    // Tuning (scene data may override).
    engine::Ref<engine::Camera> cam;
    float panSpeed = 5.0f;
    float zoomSpeed = 5.0f;
    bool enableTouchPan = true;
    bool enableTouchZoom = true;
    bool enableTouchRotate = false;
    float rotateSpeed = 1.0f;  // degrees per frame
    float minPosX = -10.0f;    // floors of the pan box's half-width and half-depth
    float minPosZ = -10.0f;
    float minZoomDistance = 8.0f;
    float maxZoomDistance = 30.0f;
    float minRotateAngle = 10.0f;  // pitch limits, degrees
    float maxRotateAngle = 89.0f;
    bool avoidClipping = false;

    // State.
    static constexpr glm::vec3 kNoTouch{9999.0f, 9999.0f, 9999.0f};
    glm::vec3 lastTouchPos = kNoTouch;
    glm::vec3 moveDir{0.0f};
    float moveMagnitude = 0.0f;
    float touchZoomSpeed = 0.0f;
    engine::Ref<engine::Transform> camT;
    float deltaT = 0.0f;
    float currentZoom = 0.0f;  // wanted camera local depth, negative
    engine::Ref<engine::Transform> thisT;
    bool actionCamInProgress = false;
    bool obstacle = false;
    float zoomOffsetX = 1.0f;
    float zoomOffsetZ = 1.0f;

private:
    engine::Camera* FindCamera();
    void Pan(const glm::quat& yaw);
    void PinchZoom();
    void Rotate();
    void Zoom();
    void ClampPivot();

    engine::HandlerId actionCamHandler{};
};

}  // namespace Korvane
