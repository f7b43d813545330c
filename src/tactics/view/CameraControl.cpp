/*
 * Moves the battle camera by touch and plays a short cinematic swing on request. In a normal frame
 * OnUpdate lets the gestures change the pivot and the wanted depth currentZoom, then Zoom eases
 * the camera toward that depth, and ClampPivot comes last because its box depends on the depth
 * just set. Depths on the pivot's local Z are negative, so a larger currentZoom means closer. An
 * action request runs ActionCamRoutine over many frames, and its actionCamInProgress flag makes
 * OnUpdate return early so the two do not fight over the rig.
 */
#include "tactics/view/CameraControl.h"

#include "presentation/ScreenState.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace Korvane {

engine::Ref<CameraControl> CameraControl::instance;

KORVANE_REGISTER_RESET(CameraControl) {
    CameraControl::instance = nullptr;
}

namespace {

// An angle in degrees brought to -180..180, so that pitch limits compare as the eye reads them.
float Signed(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 350 becomes -10 and -350 becomes 10.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

// Pitch is applied first and yaw second, about the vertical axis, so the view turns without
// rolling. A positive pitch tips +Z downward.
glm::quat FromPitchYaw(float pitch, float yaw) {
    return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
}

// Gives zero for a zero vector, where glm::normalize would divide by zero and spread NaN into the
// rig's position.
glm::vec3 SafeNormal(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 0.0f ? v / len : glm::vec3(0.0f);
}

glm::vec2 SafeNormal(const glm::vec2& v) {
    const float len = glm::length(v);
    return len > 0.0f ? v / len : glm::vec2(0.0f);
}

}  // namespace

void CameraControl::OnCreate() {
    instance = this;
    thisT = &GetTransform();
    FindCamera();
}

// The rig's camera, when the scene named none, is the first camera below the rig; it may be
// added after the rig itself.
engine::Camera* CameraControl::FindCamera() {
    // Looked up again on each call while cam is empty, so a camera added later is still found.
    // camT is filled only while it is empty.
    if (!cam) {
        const auto cameras = GetObject().GetComponentsInChildren<engine::Camera>(true);
        if (!cameras.empty()) cam = cameras.front();
    }
    engine::Camera* c = cam.Get();
    if (c && !camT) camT = &c->GetTransform();
    return c;
}

void CameraControl::OnEnable() {
    // The handler id is kept because OnDisable needs it to remove this same subscription.
    actionCamHandler = Unit::onActionCamE.Add(
        this, [this](Unit* src, glm::vec3 tgt, float chance) { OnActionCam(src, tgt, chance); });
}

void CameraControl::OnDisable() {
    Unit::onActionCamE.Remove(actionCamHandler);
}

engine::Camera* CameraControl::GetCamera() {
    CameraControl* self = instance.Get();
    return self ? self->FindCamera() : nullptr;
}

void CameraControl::OnStart() {
    minRotateAngle = std::max(minRotateAngle, 10.0f);
    maxRotateAngle = std::min(maxRotateAngle, 89.0f);
    minZoomDistance = std::max(minZoomDistance, 1.0f);
    FindCamera();
    // Starts from the depth set in the scene. Left at 0, the wanted depth would be clamped to
    // -minZoomDistance and the camera would slide in by itself.
    if (const engine::Transform* c = camT.Get()) currentZoom = c->LocalPosition().z;
}

// ---- Touch control -------------------------------------------------------------------------

void CameraControl::OnUpdate() {
    if (ScreenState::Is(ScreenState::Ask::TutorialShowing) || actionCamInProgress) return;
    engine::Transform* rig = thisT.Get();
    if (!rig) return;
    const float scale = engine::Time::TimeScale();
    const float dt = engine::Time::DeltaTime();
    // Panning keeps to real time in quick mode and still moves while the game is paused.
    deltaT = scale == 1.0f ? dt : scale > 1.0f ? dt / scale : 0.015f;

    // Only the rig's yaw is passed on, so a drag moves the pivot level however steeply the camera
    // looks down.
    if (enableTouchPan) Pan(FromPitchYaw(0.0f, rig->EulerAngles().y));
    if (enableTouchZoom) PinchZoom();
    if (enableTouchRotate && engine::Input::TouchCount() == 2) Rotate();
    Zoom();
    ClampPivot();
}

void CameraControl::Pan(const glm::quat& yaw) {
    if (engine::Input::TouchCount() == 1) {
        const engine::Touch t = engine::Input::GetTouch(0);
        if (t.phase == engine::TouchPhase::Moved) {
            const glm::vec3 p(t.position, 0.0f);
            // The first movement of a touch only records its position. Measuring from the kNoTouch
            // marker would throw the rig across the map.
            if (lastTouchPos != kNoTouch) {
                const glm::vec3 d = p - lastTouchPos;
                const glm::vec3 flat(d.x, 0.0f, d.y);
                moveMagnitude = 0.1f * glm::length(flat);
                // Negated so that the ground follows the finger. A drag of 20 pixels gives a
                // magnitude of 2, which at panSpeed 5 and a step of 0.015 moves the rig 0.15
                // units.
                moveDir = -SafeNormal(flat);
            }
            lastTouchPos = p;
        }
    } else {
        lastTouchPos = kNoTouch;
    }
    // Every frame, so the rig glides on after the finger lifts.
    thisT->Translate(yaw * moveDir * (moveMagnitude * panSpeed * deltaT));
    // Fades the glide: a step of 0.015 keeps 85% of the speed for the next frame.
    moveMagnitude *= 1.0f - 10.0f * deltaT;
}

void CameraControl::PinchZoom() {
    const float dt = engine::Time::DeltaTime();
    if (engine::Input::TouchCount() == 2) {
        const engine::Touch a = engine::Input::GetTouch(0);
        const engine::Touch b = engine::Input::GetTouch(1);
        if (a.phase == engine::TouchPhase::Moved && b.phase == engine::TouchPhase::Moved) {
            // The finger separation of the previous frame, rebuilt by taking each finger's own
            // movement back off its position.
            const glm::vec2 before =
                (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
            const glm::vec2 now = a.position - b.position;
            // Only while the fingers keep roughly to one line.
            if (std::abs(glm::dot(SafeNormal(before), SafeNormal(now))) > 0.7f)
                touchZoomSpeed = glm::length(now) - glm::length(before);
        }
    }
    // Applied even without a pinch, so the zoom runs on while its speed fades. Fingers spreading
    // from 200 to 212 pixels give a speed of 12, which at zoomSpeed 5 and a dt of 0.016 brings the
    // camera 0.96 closer.
    currentZoom += dt * zoomSpeed * touchZoomSpeed;
    touchZoomSpeed *= 1.0f - 15.0f * dt;
}

void CameraControl::Rotate() {
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    // Only the directions count, not the lengths. Two fingers moving right give (1, 0), a full
    // step of rotateSpeed, while opposite movements cancel, so a straight pinch does not turn the
    // rig.
    const glm::vec2 m = (SafeNormal(a.deltaPosition) + SafeNormal(b.deltaPosition)) * 0.5f;
    const glm::vec3 e = thisT->EulerAngles();
    // Signed is needed before the clamp: a pitch of -10 read as 350 would otherwise jump to
    // maxRotateAngle instead of minRotateAngle.
    const float pitch = std::clamp(Signed(e.x) - m.y * rotateSpeed, minRotateAngle, maxRotateAngle);
    const float yaw = e.y + m.x * rotateSpeed;
    thisT->SetRotation(FromPitchYaw(pitch, yaw));
}

void CameraControl::Zoom() {
    engine::Transform* c = camT.Get();
    if (!c) return;
    const float dt = engine::Time::DeltaTime();
    // The limits are positive distances and the depth is negative, so they swap places: 8 and 30
    // allow -30 to -8.
    currentZoom = std::clamp(currentZoom, -maxZoomDistance, -minZoomDistance);
    glm::vec3 local = c->LocalPosition();
    float target = currentZoom;
    float factor = dt * 4.0f;
    if (avoidClipping) {
        const glm::vec3 pivot = thisT->Position();
        const glm::vec3 wanted = thisT->TransformPoint({0.0f, 0.0f, currentZoom});
        const glm::vec3 toWanted = wanted - pivot;
        engine::RaycastHit hit;
        obstacle =
            engine::Physics::Raycast(pivot, SafeNormal(toWanted), &hit, glm::length(toWanted),
                                     engine::Physics::kDefaultRaycastLayers);
        if (obstacle) {
            // Stops at 85% of the way to the hit, in front of the obstacle: a hit at 10 gives
            // -8.5. currentZoom keeps the player's wish, so the camera eases back once the way is
            // clear.
            target = -(0.85f * hit.distance);
            factor = dt * 50.0f;
        }
    }
    local.z += (target - local.z) * std::clamp(factor, 0.0f, 1.0f);
    c->SetLocalPosition(local);
}

void CameraControl::ClampPivot() {
    const engine::Transform* c = camT.Get();
    if (!c) return;
    const float span = maxZoomDistance - minZoomDistance;
    // Runs from 1 at the nearest zoom to 0 at the farthest. With limits 8 and 30, a camera 19 away
    // gives 0.5 and a box of 3.75 by 2.75 to each side; fully zoomed out, the default floors leave
    // the pivot fixed at x = z = 0.
    const float closeness =
        span != 0.0f ? 1.0f - std::abs((-c->LocalPosition().z - minZoomDistance) / span) : 1.0f;
    zoomOffsetX = std::max(minPosX, 7.5f * closeness);
    zoomOffsetZ = std::max(minPosZ, 5.5f * closeness);
    glm::vec3 p = thisT->Position();
    p.x = std::clamp(p.x, -zoomOffsetX, zoomOffsetX);
    p.z = std::clamp(p.z, -zoomOffsetZ, zoomOffsetZ);
    thisT->SetPosition(p);
}

// ---- Action camera -------------------------------------------------------------------------

void CameraControl::OnActionCam(Unit* srcUnit, glm::vec3 tgtPos, float chance) {
    // One sequence at a time: a second one would restore a view caught mid-swing.
    if (actionCamInProgress) return;
    if (chance == -1.0f) chance = 0.5f;
    if (engine::Random::Range(0.0f, 1.0f) < chance)
        StartRoutine(ActionCamRoutine(engine::Ref<Unit>(srcUnit), tgtPos));
}

engine::Routine CameraControl::ActionCamRoutine(engine::Ref<Unit> srcUnit, glm::vec3 tgtPos) {
    engine::Transform* rig = thisT.Get();
    engine::Transform* c = camT.Get();
    // Checked before the lock is taken, so leaving here holds nothing up.
    if (!rig || !c || !srcUnit) co_return;
    TurnControl::ActionCommenced();
    actionCamInProgress = true;

    const glm::vec3 startPos = rig->Position();
    const glm::quat startRot = rig->Rotation();
    const glm::vec3 startCamPos = c->LocalPosition();
    const float startDepth = startCamPos.z;

    const glm::vec3 s = srcUnit->GetTargetTPos();
    // The pivot goes 35% of the way from shooter to target, at the rig's own height: for a target
    // 10 away on that level, 3.5 from the shooter.
    glm::vec3 centerPos = s + (tgtPos - s) * 0.35f;
    centerPos.y = startPos.y;
    const glm::vec3 look = SafeNormal(centerPos - s);
    const float yaw = glm::degrees(std::atan2(look.x, look.z));
    const float pitch = glm::degrees(-std::asin(std::clamp(look.y, -1.0f, 1.0f)));
    const glm::quat wantedRot = FromPitchYaw(pitch + 10.0f, yaw + 15.0f);
    const float dist = glm::distance(centerPos, s);
    // Going back by dist brings the camera level with the shooter, and two tiles more put it
    // behind: a dist of 3.5 with tiles of size 2 gives -7.5.
    const glm::vec3 nearCam(0.0f, 0.0f, -2.0f * GridManager::GetTileSize() - dist);
    const glm::vec3 farCam(0.0f, 0.0f, startDepth);

    // The rig and its camera are read again after every wait; either may be gone with the battle.
    auto swing = [&](float t, bool in) {
        // Swinging out replays the same blend backwards, with k falling from 1 to 0.
        const float k = in ? t : 1.0f - t;
        if (engine::Transform* cc = camT.Get()) cc->SetLocalPosition(glm::mix(farCam, nearCam, k));
        if (engine::Transform* r = thisT.Get()) {
            r->SetPosition(glm::mix(startPos, centerPos, k));
            r->SetRotation(glm::slerp(startRot, wantedRot, k));
        }
    };

    for (float t = 0.0f; t < 1.0f; t += engine::Time::DeltaTime()) {
        swing(t, true);
        co_await engine::NextFrame{};
    }
    // The loop ends before drawing t = 1, so the final rotation is set here.
    if (engine::Transform* r = thisT.Get()) r->SetRotation(wantedRot);
    // Releases the lock so that the shot can go ahead; holding it through the wait below would
    // block the sequence on itself.
    TurnControl::ActionCompleted(0.0f);
    co_await engine::NextFrame{};

    // The shot plays meanwhile.
    co_await engine::WaitUntil{[] { return TurnControl::ClearToProceed(); }};
    TurnControl::ActionCommenced();
    for (float t = 0.0f; t < 1.0f; t += engine::Time::DeltaTime()) {
        swing(t, false);
        co_await engine::NextFrame{};
    }
    if (engine::Transform* r = thisT.Get()) {
        r->SetPosition(startPos);
        r->SetRotation(startRot);
    }
    // The swing blends with x and y at 0, so the camera's full starting position has to be put
    // back here.
    if (engine::Transform* cc = camT.Get()) cc->SetLocalPosition(startCamPos);
    TurnControl::ActionCompleted(0.0f);
    actionCamInProgress = false;
}

}  // namespace Korvane
