/*
 * Exercises the visual components of a unit: shield bubble, thrusters, beam line, muzzle flash,
 * paint and glow, and the animation driver. Each test builds just the objects its component needs,
 * then reads the outcome from materials, transforms, enabled flags, counters or the log. Effects
 * that play over time are advanced with Step or RunFor between the checks. The shield tests share
 * MakeShieldedUnit, which has to come first because it fills the unit and bubble pointers that the
 * rest of the test uses.
 */
#include "support/KorvaneTest.h"

#include "tactics/units/Blink_MGMuzzle.h"
#include "tactics/units/LaserFade.h"
#include "tactics/units/Unit.h"
#include "tactics/units/UnitAnimation.h"
#include "tactics/units/UnitBoosterAnimation.h"
#include "tactics/units/UnitShieldControl.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Korvane {
namespace {

// The test framework builds a new fixture object for each test, so the pointers and effect
// counters start from their initial values every time.
class UnitVisualsTest : public KorvaneTest {
protected:
    // A unit with a shield bubble under it (renderer, collider, ripple and collapse effects).
    void MakeShieldedUnit(float shield) {
        engine::Object& u = engine::Object::Create("Unit");
        unit = &u.AddComponent<Unit>();
        // Current and full shield are set alike: 5 gives a whole shield, 0 one that is already
        // down.
        unit->SH = unit->SHFull = shield;
        engine::Object& b = engine::Object::Create("Shield", &u.GetTransform());
        b.AddComponent<engine::MeshRenderer>();
        b.AddComponent<engine::SphereCollider>(0.85f);
        bubble = &b.AddComponent<UnitShieldControl>();
        // The effect callbacks only count, which lets a test tell how often a ripple or a collapse
        // was made.
        bubble->hitEffect = {"Ripple", [this](engine::Object&) { ++ripples; }};
        bubble->collapseEffect = {"Collapse", [this](engine::Object&) { ++collapses; }};
        Step();
    }
    // Zero means that no flash is showing. Both readers go through the bubble's material, so they
    // need MakeShieldedUnit to have run.
    float All() const { return bubble->mat->GetFloat("_AllPower"); }
    float Inner() const { return bubble->mat->GetFloat("_InnerColorPower"); }

    Unit* unit = nullptr;
    UnitShieldControl* bubble = nullptr;
    int ripples = 0, collapses = 0;
};

TEST_F(UnitVisualsTest, TheBubbleBindsToItsUnitAndFlashesWhereAShotStrikes) {
    MakeShieldedUnit(5.0f);
    ASSERT_EQ(unit->shieldControl.Get(), bubble);
    // The point lies on the collider's surface, 0.85 from the centre.
    bubble->Hit(glm::vec3(0, 0, 0.85f), false);
    EXPECT_EQ(ripples, 1);
    Step();
    EXPECT_GT(All(), 0.0f);
    // The flash must have died out completely here, or the second hit's flash could not be told
    // from the first one's.
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(All(), 0.0f);
    EXPECT_FLOAT_EQ(Inner(), 0.0f);
    // At the very centre there is no ripple, but still a flash.
    bubble->Hit(glm::vec3(0.0f), false);
    // The count is still the one from the first hit.
    EXPECT_EQ(ripples, 1);
    Step();
    EXPECT_GT(All(), 0.0f);
}

TEST_F(UnitVisualsTest, ACollapseBlocksAFlashAndLogsIt) {
    MakeShieldedUnit(0.0f);
    // The second argument brings on the collapse, which follows the ripple and not the hit itself.
    bubble->Hit(glm::vec3(0, 0.85f, 0), true);
    EXPECT_EQ(collapses, 0);  // 0.1 s after the ripple
    RunFor(0.15f);
    EXPECT_EQ(collapses, 1);
    EXPECT_TRUE(bubble->collapsing);
    // This overload takes no strike point. During a collapse it is turned down with a log entry,
    // and the powers checked below stay at zero.
    bubble->Hit(false, 0.0f);
    EXPECT_EQ(
        CountLog(engine::LogLevel::Info, "Cannot flash shield while collapsing is in progress"), 1);
    Step();
    EXPECT_FLOAT_EQ(All(), 0.0f);
    EXPECT_FLOAT_EQ(Inner(), 0.0f);
    // The collapse has ended by about 0.65 s after the hit, 0.15 s and 0.5 s together.
    RunFor(0.5f);
    EXPECT_FALSE(bubble->collapsing);
}

TEST_F(UnitVisualsTest, TheBubbleColliderIsOnForAnAttackOnlyWhileTheShieldHolds) {
    MakeShieldedUnit(3.0f);
    // Despite its name the call leaves the collider on while SH is above zero, so that a shot
    // meets the bubble. Only with the shield at zero does it switch the collider off.
    bubble->DisableColliderForAttack();
    EXPECT_TRUE(bubble->GetCollider()->IsEnabled());
    unit->SH = 0.0f;
    bubble->DisableColliderForAttack();
    EXPECT_FALSE(bubble->GetCollider()->IsEnabled());
    // SH is still zero here: enabling does not ask about the shield.
    bubble->EnableCollider();
    EXPECT_TRUE(bubble->GetCollider()->IsEnabled());
}

TEST_F(UnitVisualsTest, ThrustersTiltByMoveState) {
    engine::Object& u = engine::Object::Create("Mech");
    Unit& mech = u.AddComponent<Unit>();
    auto& boost = u.AddComponent<UnitBoosterAnimation>();
    engine::Object& l = engine::Object::Create("BoosterL", &u.GetTransform());
    engine::Object& r = engine::Object::Create("BoosterR", &u.GetTransform());
    boost.boosterL = &l.GetTransform();
    boost.boosterR = &r.GetTransform();
    // In a turn one thruster keeps the pitch of forward movement while the other tips the opposite
    // way; idling brings both level.
    struct Case {
        Unit::_UnitMoveState state;
        float right, left;  // degrees about X
    } cases[] = {
        {Unit::Moving, -30.0f, -30.0f},
        {Unit::RotatingLeft, 10.5f, -30.0f},
        {Unit::RotatingRight, -30.0f, 10.5f},
        {Unit::Idle, 0.0f, 0.0f},
    };
    // The same mech runs through all the cases, so each one eases from the pose that the case
    // before it left.
    for (const Case& c : cases) {
        mech.moveState = c.state;
        RunFor(4.0f);  // eased toward the target
        const auto pitch = [](const engine::Transform& t) {
            const glm::quat q = t.LocalRotation();
            // For a turn about X alone, x is the sine and w the cosine of half the angle. At -30
            // degrees they are about -0.259 and 0.966, and twice the arc tangent gives -30 again.
            // With any other axis involved the formula would not hold.
            return glm::degrees(2.0f * std::atan2(q.x, q.w));
        };
        EXPECT_NEAR(pitch(r.GetTransform()), c.right, 0.05f) << c.state;
        EXPECT_NEAR(pitch(l.GetTransform()), c.left, 0.05f) << c.state;
    }
}

TEST_F(UnitVisualsTest, ABeamLineShowsAtHalfAlphaAndIsGoneAQuarterSecondLater) {
    engine::Object& o = engine::Object::Create("Beam");
    // The object stays inactive while it is put together, so the fade starts with its line already
    // in place. The half alpha is there right after activation, without a step.
    o.SetActive(false);
    auto& line = o.AddComponent<engine::LineRenderer>();
    auto& fade = o.AddComponent<LaserFade>();
    o.SetActive(true);
    EXPECT_FLOAT_EQ(line.GetMaterial().GetColor("_TintColor").a, 0.5f);
    // About half of the quarter second, so the alpha must lie strictly between its two ends.
    RunFor(0.13f);
    const float mid = line.GetMaterial().GetColor("_TintColor").a;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 0.5f);
    RunFor(0.15f);
    EXPECT_FLOAT_EQ(line.GetMaterial().GetColor("_TintColor").a, 0.0f);
    // The texture scrolls one width a second along the line.
    EXPECT_NEAR(line.GetMaterial().GetTextureOffset("_MainTex").x, fade.uvOffset.x, 1e-6f);
    // The two runs add up to 0.13 + 0.15 = 0.28 s, hence 0.28 of a width. The tolerance leaves
    // room for whole frames.
    EXPECT_NEAR(fade.uvOffset.x, 0.28f, 0.03f);
}

TEST_F(UnitVisualsTest, AMuzzleFlashFlickersAboutItsPlace) {
    engine::Object& o = engine::Object::Create("Muzzle");
    auto& ren = o.AddComponent<engine::MeshRenderer>();
    o.AddComponent<Blink_MGMuzzle>();
    int toggles = 0;
    bool last = ren.IsEnabled();
    for (int i = 0; i < 30; ++i) {
        Step();
        if (ren.IsEnabled() != last) ++toggles;
        last = ren.IsEnabled();
        const glm::vec3 p = o.GetTransform().LocalPosition();
        // Each axis may be off by 0.025 at most, so the farthest corner is 0.025 times the square
        // root of three, about 0.043, from the resting place.
        EXPECT_LE(glm::distance(p, glm::vec3(0, 0, 0.25f)), 0.025f * 1.7321f + 1e-5f);
    }
    // Half a second holds ten intervals; asking for eight allows for toggles that slip to the next
    // frame.
    EXPECT_GE(toggles, 8);  // every 0.05 s over half a second
}

// A seed gives the same jitter whichever compiler built the game: the three offsets are drawn one
// to a statement, z first, as the release build has always drawn them.
TEST_F(UnitVisualsTest, AMuzzleFlashsJitterFollowsItsSeedInEveryBuild) {
    // Seeded before the object exists, so that nothing drawn while it is set up escapes the seed.
    engine::Random::InitState(4321);
    engine::Object& o = engine::Object::Create("Muzzle");
    o.AddComponent<engine::MeshRenderer>();
    auto& blink = o.AddComponent<Blink_MGMuzzle>();
    Step();
    const float p = blink.posOffset;
    // Seeding again with the same number replays the same row of draws for the test's own sum.
    engine::Random::InitState(4321);
    const float z = engine::Random::Range(-p, p);
    const float y = engine::Random::Range(-p, p);
    const float x = engine::Random::Range(-p, p);
    // The comparison is exact, so the component's first jitter must use the first three draws
    // after the seed. One extra draw before them, or two axes swapped, would break it.
    EXPECT_EQ(o.GetTransform().LocalPosition(), glm::vec3(0.0f, 0.0f, 0.25f) + glm::vec3(x, y, z));
}

TEST_F(UnitVisualsTest, PaintIsSkippedWithAMissingRendererWhileGlowIsStillSet) {
    engine::Object& u = engine::Object::Create("Mech");
    Unit& mech = u.AddComponent<Unit>();
    engine::Object& body = engine::Object::Create("Body", &u.GetTransform());
    engine::Object& arm = engine::Object::Create("Arm", &u.GetTransform());
    engine::Object& glow = engine::Object::Create("Glow", &u.GetTransform());
    auto& bodyR = body.AddComponent<engine::MeshRenderer>();
    mech.allRendererList = {&bodyR, &arm.AddComponent<engine::MeshRenderer>()};
    auto& glowR = glow.AddComponent<engine::MeshRenderer>();
    mech.glowObjList = {&glow};
    // The list is not told, so its second entry now refers to a renderer that is gone.
    engine::Object::DestroyNow(&arm);
    const glm::vec4 before = bodyR.GetMaterial().GetColor("_Color1");
    // One dead entry is enough to hold back the paint from the surviving body as well.
    mech.SetMainColor(glm::vec4(0.2f, 0.6f, 0.9f, 1.0f), true);
    EXPECT_EQ(bodyR.GetMaterial().GetColor("_Color1"), before);
    // Glow goes through glowObjList, which is whole, and writes both the plain and the emission
    // colour.
    mech.SetGlowColor(glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(glowR.GetMaterial().GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(glowR.GetMaterial().GetColor("_EmissionColor"), glm::vec4(1, 0, 0, 1));
}

// The driver on a mech with an animator on its model root.
TEST_F(UnitVisualsTest, TheAnimationDriverSetsMoveAndFiresAttackAndHit) {
    engine::Object& u = engine::Object::Create("Mech");
    // Activation comes last, so the driver finds its model root, animator and clips when it starts
    // and can bind itself to the unit.
    u.SetActive(false);
    Unit& mech = u.AddComponent<Unit>();
    engine::Object& model = engine::Object::Create("Model", &u.GetTransform());
    auto c = std::make_shared<engine::AnimatorController>();
    c->bools = {"Move"};
    c->triggers = {"Attack", "AttackMelee", "Hit", "Destroy"};
    c->states = {{"Idle", "Idle", false, {}}};
    auto& animator = model.AddComponent<engine::Animator>();
    animator.SetController(c);
    auto& drive = u.AddComponent<UnitAnimation>();
    drive.aniRootObj = &model;
    drive.clipDestroy = std::make_shared<engine::AnimationClip>("Collapse", 1.25f, false);
    drive.clipAttack = std::make_shared<engine::AnimationClip>("Recoil", 0.3f, false);
    u.SetActive(true);
    ASSERT_EQ(mech.unitAnim.Get(), &drive);
    EXPECT_EQ(drive.anim.Get(), &animator);
    // The driver has handed its own attack clip to the animator.
    EXPECT_EQ(animator.ClipOf("Attack"), drive.clipAttack);
    EXPECT_FLOAT_EQ(drive.attackDelay, 0.0f);
    drive.Move();
    EXPECT_TRUE(animator.GetBool("Move"));
    drive.StopMove();
    EXPECT_FALSE(animator.GetBool("Move"));
    drive.Attack();
    EXPECT_TRUE(animator.IsTriggerSet("Attack"));
    drive.Hit();
    EXPECT_TRUE(animator.IsTriggerSet("Hit"));
    // Destroy answers with the length of clipDestroy, 1.25 s.
    EXPECT_FLOAT_EQ(drive.Destroy(), 1.25f);
}

TEST_F(UnitVisualsTest, ADriverWithoutAnAnimatorStaysUnboundAndPlaysNothing) {
    engine::Object& u = engine::Object::Create("Drone");
    Unit& drone = u.AddComponent<Unit>();
    auto& drive = u.AddComponent<UnitAnimation>();
    EXPECT_EQ(drone.unitAnim.Get(), nullptr);
    // Without an animator these calls must simply do nothing, and Destroy answers 0 because there
    // is no clip to wait for.
    drive.Move();
    drive.Attack();
    EXPECT_FLOAT_EQ(drive.Destroy(), 0.0f);
}

}  // namespace
}  // namespace Korvane
