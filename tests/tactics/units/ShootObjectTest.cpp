/*
 * Fires shots of different types from the origin along +Z and checks where and when they report a
 * hit. A test sets a shot's fields, calls Shoot with the Record callback, then runs simulated time
 * and reads the points gathered in hits. Balls on the unit-target layer give the ray cast
 * something to find; without one, the arrival point is scattered about the aim point. An undelayed
 * effect shot reports inside Shoot, so whatever a shot needs has to be set before that call.
 */
#include "support/KorvaneTest.h"

#include "presentation/AudioManager.h"
#include "presentation/ObjectPoolManager.h"
#include "tactics/units/ShootObject.h"
#include "tactics/units/Unit.h"
#include "tactics/units/UnitShieldControl.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace Korvane {
namespace {

// Holds the builders for shots and targets and the list of reported hit points, which starts empty
// for each test.
class ShootObjectTest : public KorvaneTest {
protected:
    // A shot of the type at the origin facing +Z.
    ShootObject& Shot(_ShootObjectType type, float speed = 5.0f) {
        engine::Object& o = engine::Object::Create("Shot");
        ShootObject& so = o.AddComponent<ShootObject>();
        so.type = type;
        so.speed = speed;
        return so;
    }
    // A ball the shots can strike: on the unit-target layer unless told otherwise.
    engine::Object& Ball(const glm::vec3& at, float radius, int layer = 30) {
        engine::Object& o = engine::Object::Create("Ball");
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>(radius);
        o.SetLayer(layer);
        return o;
    }
    // The callback appends to this fixture's list, so one strike reported twice would show up as a
    // second entry.
    ShootObject::HitCallback Record() {
        return [this](const glm::vec3& p) { hits.push_back(p); };
    }
    std::vector<glm::vec3> hits;
};

TEST_F(ShootObjectTest, ASimpleShotArrivesAtTheRayCastPointWhateverItsThreshold) {
    Ball({0, 0, 6}, 1.0f);
    ShootObject& so = Shot(_ShootObjectType::Simple, 10.0f);
    // With deviation off the shot is aimed exactly at the given point, which keeps the expected
    // arrival a fixed number.
    so.enableDeviation = false;
    so.Shoot({0, 0, 6}, 5.0f, Record(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }, 3.0f));
    ASSERT_EQ(hits.size(), 1u);
    // The threshold of 5 would have stopped it at z = 1; it flew on to the ball's surface.
    EXPECT_NEAR(hits[0].z, 5.0f, 0.1f);
    EXPECT_LT(glm::distance(hits[0], glm::vec3(0, 0, 5)), 0.1f);
}

TEST_F(ShootObjectTest, WithNothingOnTheTargetLayerAShotOvershootsOrFallsShortByTheMargin) {
    Ball({0, 0, 6}, 1.0f, 31);  // the target's colliders off the target layer
    // The miss margin is random, so thirty throws are checked against its range: from 0.5 short of
    // the aim point to 1.0 beyond it. That x stays at 0 shows the scatter runs along the line of
    // fire and not sideways.
    for (int i = 0; i < 30; ++i) {
        engine::Object& o = engine::Object::Create("Shot");
        ShootObject& so = o.AddComponent<ShootObject>();
        const glm::vec3 p = so.Raycast({0, 0, 6});
        EXPECT_GE(p.z - 6.0f, -0.5f);
        EXPECT_LE(p.z - 6.0f, 1.0f);
        EXPECT_FLOAT_EQ(p.x, 0.0f);
        engine::Object::DestroyNow(&o);
    }
}

TEST_F(ShootObjectTest, AProjectileFliesStraightAtItsAimPointAfterThreeAndAHalfSeconds) {
    ShootObject& so = Shot(_ShootObjectType::Projectile, 1.0f);
    so.enableDeviation = false;
    so.maxShootAngle = 60.0f;
    // The aim point is 20 away, far beyond this range, so the launch gets the full 60 degrees of
    // pitch and the arc is plain to see.
    so.maxShootRange = 0.5f;
    const glm::vec3 aim{0, 0, 20};
    // At speed 1 the shot covers at most 3.6 of the 20 units during the whole test, so it is still
    // in flight at the last check.
    so.Shoot(aim, 0.2f, Record(), nullptr);
    RunFor(2.0f);
    engine::Transform& t = so.GetTransform();
    const float early = glm::dot(t.Forward(), glm::normalize(aim - t.Position()));
    EXPECT_LT(early, 0.99f);  // still arcing
    RunFor(1.6f);
    // A dot product above 0.9999 leaves less than one degree between heading and aim, while the
    // earlier bound of 0.99 stands for about eight. The two samples lie on either side of the
    // moment the arc ends.
    EXPECT_GT(glm::dot(t.Forward(), glm::normalize(aim - t.Position())), 0.9999f);
    EXPECT_TRUE(hits.empty());
}

TEST_F(ShootObjectTest, ProjectileLaunchPitchByRange) {
    struct Case {
        _ShootObjectType type;
        // The pitch grows with distance up to maxRange and stays at maxAngle beyond it. For 0.25
        // out of 0.5 that is half of 45, or 22.5 degrees; a distance of 4 is past the range and
        // gets the full 45.
        float maxAngle, maxRange, distance, pitch;
    } cases[] = {
        {_ShootObjectType::Projectile, 45.0f, 0.5f, 4.0f, 45.0f},
        {_ShootObjectType::Projectile, 45.0f, 0.5f, 0.25f, 22.5f},
        {_ShootObjectType::Projectile, 0.0f, 0.5f, 4.0f, 0.0f},
        {_ShootObjectType::Projectile, 30.0f, 0.0f, 4.0f, 30.0f},  // no range: full pitch
        {_ShootObjectType::Missile, 45.0f, 0.5f, 4.0f, 0.0f},
        {_ShootObjectType::Simple, 45.0f, 0.5f, 4.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ShootObject& so = Shot(c.type);
        so.maxShootAngle = c.maxAngle;
        so.maxShootRange = c.maxRange;
        EXPECT_FLOAT_EQ(so.GetProjectileShootAngle({0, 0, 0}, {0, 0, c.distance}), c.pitch)
            << static_cast<int>(c.type) << " at " << c.distance;
    }
}

TEST_F(ShootObjectTest, AMissilesFirstStepMovesItNotAtAllThenItHomesIn) {
    ShootObject& so = Shot(_ShootObjectType::Missile, 4.0f);
    so.maxShootAngle = 60.0f;
    const glm::vec3 aim{0, 0, 8};
    so.Shoot(aim, 0.3f, Record(), nullptr);
    // Shoot already runs the first step, but with a speed modifier of 0, so the position is
    // exactly the origin and needs no tolerance.
    EXPECT_EQ(so.GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(so.missileSpeedModifier, 0.0f);
    // The modifier has climbed from 0 to 1 by now, and from here the missile flies at its full
    // speed of 4.
    RunFor(1.1f);
    EXPECT_FLOAT_EQ(so.missileSpeedModifier, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }, 8.0f));
    // A homing shot reports where it is once inside the threshold, so the point may lie up to 0.3
    // from the aim and not on it.
    EXPECT_LT(glm::distance(hits[0], aim), 0.3f + 1e-4f);
}

TEST_F(ShootObjectTest, AShotThatCannotArriveHitsWhereItIsAfterTenSeconds) {
    ShootObject& so = Shot(_ShootObjectType::Missile, 0.0f);  // never moves
    so.Shoot({0, 0, 8}, 0.3f, Record(), nullptr);
    // Checked half a second before the limit and again within the second after it, which pins the
    // timeout near ten seconds. The hit is reported at the origin because the shot has not moved,
    // not at the aim point.
    RunFor(9.5f);
    EXPECT_TRUE(hits.empty());
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }, 1.0f));
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_LT(glm::length(hits[0]), 1e-4f);
}

TEST_F(ShootObjectTest, AnEffectShotWithoutDelayHitsInsideShootBeforeItsSoundIsSet) {
    // A manager and a listener are present, so the silence checked below comes from the clip being
    // set too late and not from having nothing to play it.
    engine::Object::Instantiate(engine::Blueprint{"AudioManager", [](engine::Object& root) {
                                                      root.AddComponent<engine::AudioListener>();
                                                      root.AddComponent<AudioManager>();
                                                  }});
    ShootObject& so = Shot(_ShootObjectType::Effect);
    so.effectHitDelay = 0.0f;
    engine::Audio::ClearHistory();
    // The aim is at 4 and the threshold is 0.5; an effect shot adds the threshold to the distance,
    // which gives 4.5.
    so.Shoot({0, 0, 4}, 0.5f, Record(), nullptr);
    ASSERT_EQ(hits.size(), 1u);  // before Shoot returned
    // Placed beyond the aim point along the line of fire.
    EXPECT_NEAR(hits[0].z, 4.5f, 1e-4f);
    // The hit has already been handled, so giving the shot a sound now has no effect on it.
    so.hitSound = engine::AudioClip::FromSamples("boom", std::vector<float>(50, 0.5f), 1, 100);
    RunFor(0.2f);
    EXPECT_TRUE(engine::Audio::History().empty());
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(ShootObjectTest, ABeamIsDrawnToTheRayCastPointAndStrikesThereAfterItsDuration) {
    Ball({0, 0, 6}, 1.0f);
    ShootObject& so = Shot(_ShootObjectType::Beam);
    auto& line = so.GetObject().AddComponent<engine::LineRenderer>();
    // The shot collects its line renderers in OnCreate. Without this second call it would not know
    // of the line and the positions below would stay unset.
    so.OnCreate();  // gather the line added after creation
    so.enableDeviation = false;
    so.beamDuration = 0.5f;
    so.Shoot({0, 0, 6}, 0.1f, Record(), nullptr);
    // The line is already drawn when Shoot returns, from the muzzle to the ball's near surface at
    // 6 - 1 = 5. The strike follows 0.5 seconds later, between the checks at 0.4 and 0.6.
    EXPECT_EQ(line.GetPosition(0), glm::vec3(0.0f));
    EXPECT_NEAR(line.GetPosition(1).z, 5.0f, 1e-4f);
    RunFor(0.4f);
    EXPECT_TRUE(hits.empty());
    RunFor(0.2f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].z, 5.0f, 1e-4f);
}

TEST_F(ShootObjectTest, TheImpactEffectComesFromThePoolAndGoesBackAfterItsDuration) {
    int made = 0;
    std::vector<engine::Ref<engine::Object>> copies;
    engine::Blueprint spark{"Spark", [&](engine::Object& root) {
                                ++made;
                                copies.emplace_back(&root);
                            }};
    engine::Object& o = engine::Object::Create("Shot");
    // The object stays inactive while the fields are filled in, so the effect is known when
    // activation prepares the pool.
    o.SetActive(false);
    ShootObject& so = o.AddComponent<ShootObject>();
    so.type = _ShootObjectType::Effect;
    so.effectHitDelay = 0.0f;
    so.hitEffect = spark;
    so.hitEffectDuration = 0.5f;
    o.SetActive(true);
    EXPECT_EQ(made, 2);  // two copies ready before the first shot
    so.Shoot({0, 0, 2}, 0.0f, Record(), nullptr);
    // Counts the copies now showing. The reference is tested first because a destroyed copy reads
    // as null.
    auto countOut = [&copies] {
        int n = 0;
        for (const auto& c : copies) n += c && c->ActiveSelf();
        return n;
    };
    EXPECT_EQ(countOut(), 1);
    // Still two: the hit took a prepared copy from the pool and built no third.
    EXPECT_EQ(made, 2);
    RunFor(0.6f);
    EXPECT_EQ(countOut(), 0);
}

TEST_F(ShootObjectTest, TwoMuzzlesInOneFrameOnlyTheSecondReportsTheFirstStrikesTheTarget) {
    engine::Object& u = engine::Object::Create("Target");
    u.GetTransform().SetPosition({0, 0, 6});
    Unit& unit = u.AddComponent<Unit>();
    // The shield has points left, so the bubble counts as up when the shots arrive.
    unit.SH = unit.SHFull = 4.0f;
    engine::Object& bubble = engine::Object::Create("Shield", &u.GetTransform());
    bubble.AddComponent<engine::SphereCollider>(1.0f);
    bubble.SetLayer(30);
    int ripples = 0;
    auto& shield = bubble.AddComponent<UnitShieldControl>();
    // The blueprint's body runs when a ripple is built, which makes ripples a count of the show
    // hits on the bubble.
    shield.hitEffect = {"Ripple", [&ripples](engine::Object&) { ++ripples; }};
    Step();  // the bubble binds itself
    ASSERT_EQ(unit.shieldControl.Get(), &shield);

    ShootObject& first = Shot(_ShootObjectType::Simple, 20.0f);
    ShootObject& second = Shot(_ShootObjectType::Simple, 20.0f);
    first.enableDeviation = second.enableDeviation = false;
    // The first shot gets no callback, so it has nothing to report; the second carries the one
    // report for the pair. Both get the target unit, and a ripple from each would bring the count
    // to 2.
    first.Shoot({0, 0, 6}, 0.1f, nullptr, &unit);
    second.Shoot({0, 0, 6}, 0.1f, Record(), &unit);
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }, 2.0f));
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(ripples, 1);  // the first shot's show hit on the bubble; the report does the rest
}

}  // namespace
}  // namespace Korvane
