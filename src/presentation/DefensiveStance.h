#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <vector>

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace Korvane {

// The pulsing shell of a unit in a defensive stance. Shown, its renderers' "_AllPower" fades
// in from 0 to 2.5 over a quarter second, then pulses between `botStr` and `topStr` at a
// random speed for `activeDuration` seconds. The pulse's value and speed are one for the whole
// effect: every renderer's pulse moves them once a frame, so two renderers pulse twice as fast
// as one. Stopped (through the effect stopper on its object), the emitters stop and the shell
// fades out over a second, and the effect is gone a second after that.
class DefensiveStance : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;

    void Stop();

    float activeDuration = 1.0f;
    std::vector<engine::Ref<engine::Renderer>> renList;
    std::vector<engine::Ref<engine::ParticleSystem>> pLight;
    std::vector<engine::Ref<engine::ParticleSystem>> pStar;
    float topStr = 2.5f;
    float botStr = 0.5f;
    float minSpeed = 2.0f;
    float maxSpeed = 4.0f;
    bool timeGoesUp = false;
    float value = 2.5f;
    float speed = 3.0f;

private:
    void SetPower(float allPower);
    void SetPower(float allPower, float innerPower);
    engine::Routine FadeInRoutine();
    engine::Routine PulseRoutine(engine::Ref<engine::Renderer> ren, float duration);
    engine::Routine FadeOutRoutine();
};

}  // namespace Korvane
