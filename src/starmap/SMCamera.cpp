/*
 * Turns the pointer's place on the screen into a small rotation of the rig, and jitters the inner
 * camera's position for a shake. The two act on different transforms, so they can run together.
 */
#include "starmap/SMCamera.h"

#include "presentation/ScreenState.h"

#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Korvane {

engine::Ref<SMCamera> SMCamera::instance;

KORVANE_REGISTER_RESET(SMCamera) {
    SMCamera::instance = nullptr;
}

void SMCamera::Shake() {
    if (SMCamera* self = instance.Get()) self->StartRoutine(self->_Shake(0.8f));
}

void SMCamera::OnStart() {
    instance = this;
    thisT = &GetTransform();
    offsetX = static_cast<float>(engine::Screen::Width()) * 0.5f;
    offsetY = static_cast<float>(engine::Screen::Height()) * 0.5f;
}

void SMCamera::OnUpdate() {
    // The offsets are divisors below, so a size of zero must stop here.
    if (!ScreenState::Is(ScreenState::Ask::SMCamTiltEnabled) || offsetX <= 0.0f || offsetY <= 0.0f)
        return;
    // Full tilt half way between the screen's centre and its edge.
    const glm::vec2 pointer = engine::Input::MousePosition();
    // On a screen 1920 wide offsetX is 960, and a pointer at 1440 gives 480 * 2 / 960 = 1, already
    // full tilt.
    tiltFactorX = std::clamp((pointer.x - offsetX) * 2.0f / offsetX, -1.0f, 1.0f);
    tiltFactorY = std::clamp((pointer.y - offsetY) * 2.0f / offsetY, -1.0f, 1.0f);
    const glm::quat target(
        glm::radians(glm::vec3(-tiltFactorY * maxRotY, 0.0f, tiltFactorX * maxRotX)));
    engine::Transform& rig = GetTransform();
    // At the default speed of 2, a frame longer than half a second would give a factor above 1 and
    // overshoot the target.
    const float t = std::clamp(engine::Time::UnscaledDeltaTime() * speed, 0.0f, 1.0f);
    rig.SetLocalRotation(glm::slerp(rig.LocalRotation(), target, t));
}

engine::Routine SMCamera::_Shake(float magnitude) {
    engine::Transform* cam = camT.Get();
    if (!cam) co_return;
    const glm::vec3 rest = cam->LocalPosition();
    float t = 0.0f;
    while (t < 1.0f) {
        const float m = magnitude * (1.0f - t);
        // x is drawn before z.
        const float x = engine::Random::Range(-m, m);
        const float z = engine::Random::Range(-m, m);
        // The offset is added to the resting place, not to the last position, so the jitter does
        // not drift. The camera is looked up afresh because it may have gone while the routine
        // waited.
        if (engine::Transform* c = camT.Get()) c->SetLocalPosition(rest + glm::vec3(x, 0.0f, z));
        co_await engine::NextFrame{};
        t += engine::Time::UnscaledDeltaTime();
    }
    if (engine::Transform* c = camT.Get()) c->SetLocalPosition(rest);
}

}  // namespace Korvane
