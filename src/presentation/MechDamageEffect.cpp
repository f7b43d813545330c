/*
 * Turns a unit's hull into smoke and spark timing. OnUpdate refreshes the ratio and the burst gap
 * each frame, and the two endless routines started in OnStart read them, so a change in hull takes
 * effect without restarting anything. The starting ratio of 1 keeps both routines idle until a
 * unit has been read.
 */
#include "presentation/MechDamageEffect.h"

#include "presentation/CosmeticRandom.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>

namespace Korvane {

namespace {
constexpr float kCalmRatio = 0.75f;  // above this the mech neither smokes nor sparks
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}  // namespace

float MechDamageEffect::SmokeRate(float hullRatio) {
    if (hullRatio > kCalmRatio) return 0.0f;
    // Half hull gives 0.2 x 16 = 3.2 particles a second. At 0.75 the sum is -0.8, which the floor
    // raises to 1.
    return std::max(1.0f, (1.0f - hullRatio - 0.3f) * 10.0f * 1.6f);
}

float MechDamageEffect::SparkGap(float hullRatio) {
    if (hullRatio > kCalmRatio) return kInfinity;
    // A ratio of 0.5 gives 3 s; below one sixth the gap stays at 1 s.
    return std::clamp(hullRatio * 6.0f, 1.0f, 6.0f);
}

void MechDamageEffect::SetUnit(Unit* u) {
    unit = u;
}

void MechDamageEffect::OnStart() {
    if (!unit) unit = GetComponentInParent<Unit>();
    StartRoutine(SparkRoutine(SparkF));
    StartRoutine(SparkRoutine(SparkB));
}

void MechDamageEffect::OnUpdate() {
    const Unit* u = unit.Get();
    if (!u) return;
    HP = u->HP;
    fullHP = u->HPFull;
    if (fullHP > 0.0f) {
        ratio = HP / fullHP;
        ratioI = (fullHP - HP) / fullHP;
    } else {
        // No hull to measure against: the mech shows no damage.
        ratio = 1.0f;
        ratioI = 0.0f;
    }
    duration = SparkGap(ratio);
    if (engine::ParticleSystem* smoke = Smoke.Get()) smoke->rateOverTime = SmokeRate(ratio);
}

engine::Routine MechDamageEffect::SparkRoutine(engine::Ref<engine::ParticleSystem> emitter) {
    float offset = CosmeticRandom::Range(-0.25f, 0.25f);
    float count = 0.0f;
    while (true) {
        // An undamaged mech is checked only twice a second. The count is kept meanwhile, so time
        // gathered before a repair still counts towards the next burst.
        if (ratio > kCalmRatio) {
            co_await engine::WaitSeconds{0.5f};
            continue;
        }
        count += engine::Time::DeltaTime();
        // The gap is read anew each frame, so fresh damage can bring on a burst already being
        // counted. A 3 s gap falls between 2.75 and 3.25 s.
        if (count >= std::max(0.1f, duration + offset)) {
            const int sparks = CosmeticRandom::Range(15, 29);
            if (engine::ParticleSystem* e = emitter.Get()) e->Emit(sparks);
            count = 0.0f;
            offset = CosmeticRandom::Range(-0.25f, 0.25f);
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace Korvane
