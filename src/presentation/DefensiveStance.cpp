/*
 * Drives the shell's material values through a chain of routines. Enabling starts the fade-in,
 * which starts one pulse routine for each renderer; Stop ends whatever is running and starts the
 * fade-out, which finally destroys the object.
 */
#include "presentation/DefensiveStance.h"

#include "presentation/CosmeticRandom.h"
#include "presentation/VisualEffectStopper.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace Korvane {

namespace {
constexpr float kFullPower = 2.5f;
constexpr float kInnerPower = 0.55f;
}  // namespace

void DefensiveStance::OnCreate() {
    if (auto* stopper = GetComponent<VisualEffectStopper>()) {
        // The callback may outlive this component, so it captures a Ref rather than a bare pointer
        // and does nothing once the stance is gone.
        engine::Ref<DefensiveStance> self(this);
        stopper->SetCallback([self] {
            if (DefensiveStance* s = self.Get()) s->Stop();
        });
    }
}

void DefensiveStance::OnEnable() {
    StartRoutine(FadeInRoutine());
}

void DefensiveStance::SetPower(float allPower) {
    for (const auto& ref : renList)
        if (engine::Renderer* r = ref.Get()) r->GetMaterial().SetFloat("_AllPower", allPower);
}

void DefensiveStance::SetPower(float allPower, float innerPower) {
    for (const auto& ref : renList)
        if (engine::Renderer* r = ref.Get()) {
            r->GetMaterial().SetFloat("_AllPower", allPower);
            r->GetMaterial().SetFloat("_InnerColorPower", innerPower);
        }
}

engine::Routine DefensiveStance::FadeInRoutine() {
    SetPower(0.0f);
    float progress = 0.0f;
    while (progress < 1.0f) {
        // Progress gains 4 a second and is capped at 1: frames of 0.1 s give 0.4, 0.8 and 1, so
        // the power goes 1, 2, 2.5.
        progress = std::min(1.0f, progress + 4.0f * engine::Time::DeltaTime());
        SetPower(progress * kFullPower);
        // Leaving before the wait lets the pulses start in the same frame that reaches full power.
        if (progress >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    for (const auto& ren : renList) StartRoutine(PulseRoutine(ren, activeDuration));
    co_await engine::WaitSeconds{activeDuration};
}

engine::Routine DefensiveStance::PulseRoutine(engine::Ref<engine::Renderer> ren, float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // The bounds are tested before the step, so the value passes a bound before it turns: from
        // 2.4 at speed 4, a 0.05 s frame brings it to 2.6, and the next pass sends it down. With
        // the default fields the first step goes down.
        if (value > topStr) {
            timeGoesUp = false;
            speed = CosmeticRandom::Range(minSpeed, maxSpeed);
        } else if (value < botStr) {
            timeGoesUp = true;
            speed = CosmeticRandom::Range(minSpeed, maxSpeed);
        }
        const float dt = engine::Time::DeltaTime();
        value += (timeGoesUp ? 1.0f : -1.0f) * dt * speed;
        if (engine::Renderer* r = ren.Get()) r->GetMaterial().SetFloat("_AllPower", value);
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
}

void DefensiveStance::Stop() {
    for (const auto& list : {&pLight, &pStar})
        for (const auto& ref : *list)
            if (engine::ParticleSystem* p = ref.Get()) p->Stop();
    // The fade-out alone writes the shell's power from here on.
    StopAllRoutines();
    // Must come after StopAllRoutines, which would otherwise end this routine too.
    StartRoutine(FadeOutRoutine());
}

engine::Routine DefensiveStance::FadeOutRoutine() {
    // Starts from full power wherever the pulse had got to, and writes the inner power, which the
    // fade-in and pulse leave alone.
    SetPower(kFullPower, kInnerPower);
    float progress = 0.0f;
    while (progress < 1.0f) {
        co_await engine::NextFrame{};
        progress += engine::Time::DeltaTime();
        const float left = std::max(0.0f, 1.0f - progress);
        // Both values fall in step: after 0.25 s, 0.75 is left, giving 1.875 and 0.4125.
        SetPower(left * kFullPower, left * kInnerPower);
    }
    SetPower(0.0f, 0.0f);
    engine::Object::Destroy(&GetObject(), 1.0f);
}

}  // namespace Korvane
