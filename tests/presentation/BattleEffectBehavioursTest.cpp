/*
 * Drives the battle's effect components frame by frame and checks what they leave behind in
 * transforms, materials, particle systems and the action lock. Most tests build an object
 * inactive, set its fields and then activate it, because activation is the point from which the
 * effects run. Simulated time moves through Step and RunFor, so a check placed between two runs
 * brackets the moment at which something must happen. Sparks made by the pool are found through a
 * file-level list, which their blueprint's builder fills and SetUp empties.
 */
#include "core/MainControl.h"
#include "presentation/DefensiveStance.h"
#include "presentation/EffectEvent.h"
#include "presentation/MechHover.h"
#include "presentation/ObjectPoolManager.h"
#include "presentation/RandomRotate_Turret.h"
#include "presentation/SOHitScatterEffect.h"
#include "presentation/TorsoRandomRotate.h"
#include "presentation/VEC_AimShot.h"
#include "presentation/VisualEffectStopper.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include "support/KorvaneTest.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Korvane {
namespace {

// Fifty frames a second: RunFor(0.1f, kFrame) is about five steps, and limits on elapsed time need
// a frame or so of slack.
constexpr float kFrame = 0.02f;

using engine::Object;

// A spark template whose every instance the test can find.
std::vector<engine::Ref<Object>> sparks;
// The builder runs for each instance made, so the list also holds pooled sparks that are still
// hidden. The static keeps one blueprint for the whole run, so the pool looked up later belongs to
// the template given to the component.
const engine::Blueprint& Spark() {
    static const engine::Blueprint bp{"TestSpark", [](Object& o) { sparks.emplace_back(&o); }};
    return bp;
}
// A reference whose object is gone tests false and counts as hidden; each live, active spark adds
// one.
int ShownSparks() {
    int shown = 0;
    for (const auto& s : sparks) shown += s && s->ActiveSelf();
    return shown;
}

class BattleEffectBehavioursTest : public KorvaneTest {
protected:
    // The list outlives a test, so it is emptied after the base set-up to keep an earlier test's
    // references out of the counts.
    void SetUp() override {
        KorvaneTest::SetUp();
        sparks.clear();
    }
};

TEST_F(BattleEffectBehavioursTest, AHitThrowsOneSparkIntoEachDirectionOfItsSpacing) {
    Object::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    struct Case {
        float spacing;
        int sparks;
    };
    // The slots are 360 degrees over the spacing, rounded up: 360 / 60 = 6 and 360 / 45 = 8, while
    // 360 / 50 = 7.2 still needs 8.
    const Case cases[] = {{60.0f, 6}, {45.0f, 8}, {50.0f, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        EXPECT_EQ(SOHitScatterEffect::SlotCount(c.spacing), c.sparks);
        Object& hit = Object::Create("Hit");
        hit.SetActive(false);
        hit.GetTransform().SetPosition({1.0f, 0.5f, -2.0f});
        auto& scatter = hit.AddComponent<SOHitScatterEffect>();
        scatter.scatterObj = Spark();
        scatter.spacing = c.spacing;
        hit.SetActive(true);
        const int pool = ObjectPoolManager::GetPoolID(Spark());
        ASSERT_GE(pool, 0);
        int spawned = 0;
        // Nothing in the first eighth of a second.
        RunFor(0.1f, kFrame);
        // At least, not exactly: the list is not cleared between cases, so it carries over what
        // earlier ones made.
        EXPECT_GE(sparks.size(), 8u) << "a pool of eight";
        EXPECT_EQ(ShownSparks(), 0);
        RunFor(1.0f, kFrame);
        for (const auto& s : sparks) {
            Object* o = s.Get();
            if (!o || !o->ActiveSelf()) continue;
            ++spawned;
            const glm::vec3 d = o->GetTransform().Position() - hit.GetTransform().Position();
            // A spark may lie 1.49 to 2.51 from the hit on the ground plane. Its height is free
            // between -0.15 and 0.35 of the hit's own, so here between y = 0.35 and 0.85.
            EXPECT_NEAR(std::hypot(d.x, d.z), 2.0f, 0.51f);
            EXPECT_GE(d.y, -0.15f - 1e-4f);
            EXPECT_LE(d.y, 0.35f + 1e-4f);
        }
        EXPECT_EQ(spawned, c.sparks);
        // Shown again (a pooled hit handed out anew), it throws a new ring.
        RunFor(2.5f, kFrame);
        EXPECT_EQ(ShownSparks(), 0) << "each spark is put away after 2 s";
        // Switching the object off and on repeats the activation, which is what starts a throw.
        hit.SetActive(false);
        hit.SetActive(true);
        RunFor(1.0f, kFrame);
        EXPECT_EQ(ShownSparks(), c.sparks);
        // Lets the second ring run out before the hit is destroyed; the next case begins by
        // expecting no spark shown.
        RunFor(2.5f, kFrame);
        Object::DestroyNow(&hit);
    }
}

// A stance of `renderers` shells, faded in, its pulse speed pinned.
DefensiveStance& Stance(int renderers) {
    Object& o = Object::Create("Stance");
    o.SetActive(false);
    auto& stance = o.AddComponent<DefensiveStance>();
    for (int i = 0; i < renderers; ++i) {
        Object& shell = Object::Create("Shell" + std::to_string(i), &o.GetTransform());
        auto& r = shell.AddComponent<engine::MeshRenderer>();
        // Each shell gets a material of its own, so that a value read from one was written to that
        // one.
        r.SetSharedMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Shield));
        stance.renList.emplace_back(&r);
    }
    stance.activeDuration = 10.0f;
    // In place before activation. A later test asserts that its stopCallback is set, though no
    // test code sets it.
    o.AddComponent<VisualEffectStopper>();
    o.SetActive(true);
    return stance;
}

TEST_F(BattleEffectBehavioursTest, AStanceFadesInAndTwoShellsPulseTwiceAsFast) {
    DefensiveStance& one = Stance(1);
    DefensiveStance& two = Stance(2);
    // A quarter second of fade-in, from 0 to 2.5.
    Step(0.1f);
    const float rising = one.renList[0]->GetMaterial().GetFloat("_AllPower");
    // After 0.1 s of 0.25 the power should be near 0.4 * 2.5 = 1.0; the upper limit of 1.5 leaves
    // room for timing but rules out a jump to full.
    EXPECT_GE(rising, 0.4f * 2.5f);
    EXPECT_LT(rising, 0.6f * 2.5f);
    Step(0.1f);
    Step(0.1f);
    // Both now pulse downward from 2.5 (the value starts at the top): after the same frames the
    // pair has moved twice as far.
    for (DefensiveStance* s : {&one, &two}) {
        // Both stances get the same state by hand. With the least and greatest speed equal, a
        // speed picked anew between them could only be 1.
        s->value = 2.0f;
        s->speed = 1.0f;
        s->timeGoesUp = false;
        s->minSpeed = s->maxSpeed = 1.0f;
    }
    for (int i = 0; i < 10; ++i) Step(kFrame);
    // Ten frames of 0.02 s at speed 1 take the single shell from 2.0 to 1.8, and the pair from 2.0
    // to 1.6.
    EXPECT_NEAR(2.0f - one.value, 10 * kFrame * 1.0f, 1e-4f);
    EXPECT_NEAR(2.0f - two.value, 2 * 10 * kFrame * 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(two.renList[1]->GetMaterial().GetFloat("_AllPower"), two.value);
}

TEST_F(BattleEffectBehavioursTest, AStopperWithACallbackLeavesTheEndToTheEffect) {
    DefensiveStance& stance = Stance(1);
    Object& o = stance.GetObject();
    engine::Object& star = Object::Create("Star", &o.GetTransform());
    auto& ps = star.AddComponent<engine::ParticleSystem>();
    stance.pStar.emplace_back(&ps);
    // Twice the quarter second of fade-in, so that the fade-out starts from a stance fully shown.
    RunFor(0.5f, kFrame);
    auto* stopper = o.GetComponent<VisualEffectStopper>();
    ASSERT_TRUE(stopper->stopCallback);
    stopper->Stop();
    EXPECT_FALSE(ps.IsPlaying());
    RunFor(0.5f, kFrame);
    const float half = stance.renList[0]->GetMaterial().GetFloat("_AllPower");
    // Half of 2.5. The power falls by 0.05 a frame, so the tolerance is two frames' worth.
    EXPECT_NEAR(half, 1.25f, 0.1f) << "half-way through the second of fade-out";
    EXPECT_NEAR(stance.renList[0]->GetMaterial().GetFloat("_InnerColorPower"), 0.275f, 0.03f);
    RunFor(0.6f, kFrame);
    EXPECT_EQ(stance.renList[0]->GetMaterial().GetFloat("_AllPower"), 0.0f);
    engine::Ref<Object> ref(&o);
    // The stopper's own three-second destroy never ran: the effect goes a second after its
    // fade, not three.
    RunFor(0.9f, kFrame);
    // Now 2.0 s after Stop the effect is still there; 0.3 s later it must be gone, well short of
    // the stopper's three.
    EXPECT_TRUE(ref);
    RunFor(0.3f, kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(BattleEffectBehavioursTest, AStopperWithoutACallbackStopsEmittingAndGoesLater) {
    Object& o = Object::Create("Effect");
    auto& ps = Object::Create("Emitter", &o.GetTransform()).AddComponent<engine::ParticleSystem>();
    auto& stopper = o.AddComponent<VisualEffectStopper>();
    // The stopper has its list of particle systems, the child's included, only after a frame; Stop
    // works from that list.
    Step(kFrame);
    ASSERT_EQ(stopper.pSystemList.size(), 1u);
    stopper.Stop();
    EXPECT_FALSE(ps.emissionEnabled);
    engine::Ref<Object> ref(&o);
    // The two runs end 2.9 s and 3.1 s after Stop, on either side of the three-second destroy.
    RunFor(2.9f, kFrame);
    EXPECT_TRUE(ref);
    RunFor(0.2f, kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(BattleEffectBehavioursTest, AnEffectEventHoldsTheActionLockForItsDelay) {
    Object::Create("TurnControl").AddComponent<TurnControl>();
    Step(kFrame);
    struct Case {
        float delay;
        bool holds;
    };
    for (const Case& c : {Case{0.0f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.delay);
        Object& o = Object::Create("Effect");
        o.SetActive(false);
        o.AddComponent<EffectEvent>().turnControlDelay = c.delay;
        o.SetActive(true);
        // Read with no step after activation, so the lock must be taken during the activation
        // itself. The half-second case still holds it at 0.4 s and has let go by 0.6 s; a zero
        // delay takes no lock.
        EXPECT_EQ(TurnControl::GetActionInProgress(), c.holds ? 1 : 0);
        RunFor(0.4f, kFrame);
        EXPECT_EQ(TurnControl::GetActionInProgress(), c.holds ? 1 : 0);
        RunFor(0.2f, kFrame);
        EXPECT_EQ(TurnControl::GetActionInProgress(), 0);
    }
}

TEST_F(BattleEffectBehavioursTest, AnAimingEffectStaysUprightWhateverItsParentDoes) {
    Object& parent = Object::Create("Parent");
    parent.GetTransform().SetRotation(glm::angleAxis(1.0f, glm::normalize(glm::vec3(1, 1, 0))));
    Object& aim = Object::Create("Aim", &parent.GetTransform());
    aim.AddComponent<VEC_AimShot>();
    Step(kFrame);
    const glm::quat r = aim.GetTransform().Rotation();
    // w is the cosine of half the angle, so 1 means no rotation in world space. The sign is
    // dropped because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-5f);
}

TEST_F(BattleEffectBehavioursTest, TheTorsoSwaysByItsOwnDrawsAndHoldsWhileTheUnitActs) {
    Object& mech = Object::Create("Mech");
    Unit& unit = mech.AddComponent<Unit>();
    Object& torso = Object::Create("TorsoObj", &mech.GetTransform());
    torso.SetActive(false);
    auto& sway = torso.AddComponent<TorsoRandomRotate>();
    sway.unit = &unit;
    // Saved before activation, so that a draw made while starting up would show as well.
    const auto state = engine::Random::GetState();
    torso.SetActive(true);
    // The middle Euler angle runs from -90 to 90 degrees, so a sway of up to 30 reads back without
    // wrapping.
    const auto yaw = [&] {
        return glm::degrees(glm::eulerAngles(torso.GetTransform().LocalRotation()).y);
    };
    EXPECT_EQ(yaw(), 0.0f);
    Step(kFrame);
    Step(kFrame);
    // Turned at once, within the range.
    const float first = yaw();
    EXPECT_NE(first, 0.0f);
    EXPECT_LE(std::abs(first), 30.0f + 1e-3f);
    // Held for 1 to 4 s: no easing before the first target.
    RunFor(0.9f, kFrame);
    EXPECT_NEAR(yaw(), first, 1e-3f);
    RunFor(8.0f, kFrame);
    EXPECT_GE(sway.rotateSpeed, 3.0f);
    EXPECT_LE(sway.rotateSpeed, 4.0f);
    EXPECT_LE(std::abs(yaw()), 30.0f + 1e-3f);
    EXPECT_EQ(engine::Random::GetState(), state) << "the sway draws from its own stream";

    // Acting, the torso keeps the rotation it has.
    unit.inAction = true;
    const glm::quat held = torso.GetTransform().LocalRotation();
    RunFor(5.0f, kFrame);
    EXPECT_EQ(torso.GetTransform().LocalRotation(), held);
    // The target goes back to no rotation while the torso itself stays exactly where it was.
    EXPECT_EQ(sway.targetRot, glm::quat(1, 0, 0, 0));
}

TEST_F(BattleEffectBehavioursTest, AMechBobsHalfAsHighOutsideABattle) {
    // The battle flag is set inside and stays set, so the hangar has to be measured first.
    const auto bob = [&](bool inBattle) {
        if (inBattle) MainControl::SetInBattle();
        Object& o = Object::Create("Model");
        o.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto& hover = o.AddComponent<MechHover>();
        float lo = 10.0f, hi = -10.0f;
        // Eight seconds, more than two whole waves even at the lowest frequency, so both extremes
        // are met.
        for (int i = 0; i < 400; ++i) {
            Step(kFrame);
            lo = std::min(lo, o.GetTransform().LocalPosition().y);
            hi = std::max(hi, o.GetTransform().LocalPosition().y);
        }
        EXPECT_GE(hover.frequency, 2.0f);
        EXPECT_LE(hover.frequency, 3.25f);
        // The bob only lifts: the resting height of 1.0 is its lowest point.
        EXPECT_GE(lo, 1.0f - 1e-4f);
        return hi - lo;
    };
    EXPECT_NEAR(bob(false), 0.05f, 0.004f) << "the hangar: half of twice 0.05";
    EXPECT_NEAR(bob(true), 0.1f, 0.008f);
}

TEST_F(BattleEffectBehavioursTest, ATurretSweepsAboutItsAxisWithinItsRange) {
    Object& o = Object::Create("Turret");
    auto& sweep = o.AddComponent<RandomRotate_Turret>();
    sweep.rotateAxis = RandomRotate_Turret::_Axis::X;
    RunFor(0.9f, kFrame);
    EXPECT_EQ(o.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0))
        << "a first wait of 1 to 5 s";
    RunFor(12.0f, kFrame);
    const glm::quat r = o.GetTransform().LocalRotation();
    EXPECT_NEAR(r.y, 0.0f, 1e-5f);
    EXPECT_NEAR(r.z, 0.0f, 1e-5f);
    // With y and z at zero, x is the sine of half the angle, so 30 degrees shows as about 0.259.
    EXPECT_LE(std::abs(glm::degrees(2.0f * std::asin(r.x))), 30.0f + 1e-3f);
    EXPECT_GE(sweep.rotateSpeed, 3.0f);
}

}  // namespace
}  // namespace Korvane
