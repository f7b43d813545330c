/*
 * Runs a MechDamageEffect on units with chosen hull values and checks its smoke rate, its spark
 * bursts and its use of the random generator. Mech builds the object tree, then the test steps
 * frames so that the effect can act on the emitters. Bursts are read from rises in the particle
 * count, so a spark emitter must neither emit by itself nor lose particles during a test. The unit
 * pointer follows the latest Mech call, and tests repair or destroy the unit through it.
 */
#include "presentation/MechDamageEffect.h"

#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/ParticleSystem.h"

#include "support/KorvaneTest.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Korvane {
namespace {

constexpr float kFrame = 0.02f;

class MechDamageEffectTest : public KorvaneTest {
protected:
    // A unit with a damage effect on a child, its smoke and two spark emitters; the emitters
    // keep their particles long enough to count every burst.
    MechDamageEffect& Mech(float hp, float full) {
        engine::Object& root = engine::Object::Create("Mech");
        unit = &root.AddComponent<Unit>();
        unit->HP = hp;
        unit->HPFull = full;
        engine::Object& body = engine::Object::Create("Body", &root.GetTransform());
        const auto emitter = [&](const char* name) {
            engine::Object& o = engine::Object::Create(name, &body.GetTransform());
            auto& ps = o.AddComponent<engine::ParticleSystem>();
            ps.rateOverTime = 0.0f;
            ps.startLifetime = {100.0f, 100.0f};
            ps.maxParticles = 100000;
            return &ps;
        };
        auto& effect = body.AddComponent<MechDamageEffect>();
        effect.Smoke = emitter("Smoke");
        effect.SparkF = emitter("SparkF");
        effect.SparkB = emitter("SparkB");
        return effect;
    }
    // The times at which the emitter's particle count jumped, over `seconds`.
    std::vector<double> Bursts(engine::ParticleSystem& ps, float seconds) {
        std::vector<double> at;
        int last = ps.ParticleCount();
        for (float t = 0.0f; t < seconds; t += kFrame) {
            Step(kFrame);
            if (ps.ParticleCount() != last) {
                // Two bursts in one frame would add at least 30 particles and fail the upper
                // bound, so each recorded time stands for a single burst.
                const int burst = ps.ParticleCount() - last;
                EXPECT_GE(burst, 15);
                EXPECT_LE(burst, 28);
                at.push_back(engine::Time::TimeSinceStart());
                last = ps.ParticleCount();
            }
        }
        return at;
    }
    Unit* unit = nullptr;
};

TEST_F(MechDamageEffectTest, SmokeAndSparkGapsFollowTheHull) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float hull;   // of 100
        float gap;    // seconds between spark bursts, before the quarter-second jitter
        float smoke;  // particles a second
    };
    // The damaged rows lie on one line, 0.16 particles for each percent below 70: at 50 % that is
    // 20 * 0.16 = 3.2, at 0 % it is 70 * 0.16 = 11.2.
    const Case cases[] = {
        {76.0f, inf, 0.0f},
        {50.0f, 3.0f, 3.2f},
        {10.0f, 1.0f, 9.6f},
        {0.0f, 1.0f, 11.2f},  // the clamp's lower end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hull) + " % hull");
        MechDamageEffect& effect = Mech(c.hull, 100.0f);
        Step(kFrame);
        EXPECT_NEAR(effect.Smoke->rateOverTime, c.smoke, 1e-4f);
        // Exact comparison also covers the infinite gap; a tolerance would subtract infinity from
        // infinity, which is not a number.
        EXPECT_EQ(effect.duration, c.gap);
        const std::vector<double> front = Bursts(*effect.SparkF, 12.0f);
        if (std::isinf(c.gap)) {
            EXPECT_TRUE(front.empty());
            EXPECT_EQ(effect.SparkB->ParticleCount(), 0);
        } else {
            ASSERT_GE(front.size(), 2u);
            for (std::size_t i = 1; i < front.size(); ++i) {
                // Bursts are seen only after a whole frame, hence the extra frame on both sides: a
                // 3 s gap may measure 2.73 to 3.27 s.
                EXPECT_GE(front[i] - front[i - 1], c.gap - 0.25f - kFrame);
                EXPECT_LE(front[i] - front[i - 1], c.gap + 0.25f + kFrame);
            }
            EXPECT_GT(effect.SparkB->ParticleCount(), 0);
        }
        engine::Object::DestroyNow(&unit->GetObject());
    }
}

TEST_F(MechDamageEffectTest, AUnitWithoutAFullHullShowsNoDamage) {
    MechDamageEffect& effect = Mech(0.0f, 0.0f);
    const auto state = engine::Random::GetState();
    RunFor(8.0f, kFrame);
    EXPECT_EQ(effect.Smoke->rateOverTime, 0.0f);
    EXPECT_EQ(effect.SparkF->ParticleCount(), 0);
    EXPECT_EQ(effect.ratio, 1.0f);
    EXPECT_EQ(engine::Random::GetState(), state) << "no draw from the game's generator";
}

TEST_F(MechDamageEffectTest, RepairStopsTheSmokeAndTheSparks) {
    MechDamageEffect& effect = Mech(10.0f, 100.0f);
    RunFor(3.0f, kFrame);
    EXPECT_GT(effect.SparkF->ParticleCount(), 0);
    unit->HP = 90.0f;
    Step(kFrame);
    EXPECT_EQ(effect.Smoke->rateOverTime, 0.0f);
    // Counted after the repair's own frame. The 5 s that follow outlast the 1.25 s a gap could
    // last at the old hull, so a timer still running would show.
    const int sparks = effect.SparkF->ParticleCount();
    RunFor(5.0f, kFrame);
    EXPECT_EQ(effect.SparkF->ParticleCount(), sparks);
}

}  // namespace
}  // namespace Korvane
