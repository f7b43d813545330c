#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <limits>

namespace engine {
class ParticleSystem;
}

namespace Korvane {

class Unit;

// Smoke and sparks on a mech model that grow with its hull damage. Above 75 % hull there are
// none; below it the smoke thickens from 1 to 11.2 particles a second and each spark emitter
// bursts 15 to 28 sparks at gaps that shorten from 6 s to 1 s (plus or minus a quarter second)
// as the hull falls. A unit whose full hull is 0 or less shows nothing.
class MechDamageEffect : public engine::Component {
public:
    // Sets the unit whose hull the effect follows; without one the first frame takes the unit
    // on this object or the nearest parent.
    void SetUnit(Unit* u);

    void OnStart() override;
    void OnUpdate() override;

    // The smoke rate for a hull ratio (0 above 75 %), and the gap between spark bursts before
    // the burst's jitter (infinity above 75 %).
    static float SmokeRate(float hullRatio);
    static float SparkGap(float hullRatio);

    engine::Ref<engine::ParticleSystem> Smoke;
    engine::Ref<engine::ParticleSystem> SparkF;
    engine::Ref<engine::ParticleSystem> SparkB;
    engine::Ref<Unit> unit;

    float HP = 0.0f;
    float fullHP = 0.0f;
    float ratio = 1.0f;   // hull left, 0 to 1
    float ratioI = 0.0f;  // hull lost, 0 to 1
    float duration = std::numeric_limits<float>::infinity();

private:
    engine::Routine SparkRoutine(engine::Ref<engine::ParticleSystem> emitter);
};

}  // namespace Korvane
