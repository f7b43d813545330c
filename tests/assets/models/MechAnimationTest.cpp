/*
 * Checks that the animation clips fit the mech, drone and turret models they are made for, and
 * that a mech's Animator moves between its states as expected. One test matches the part named by
 * each clip track with a transform of the instantiated model. The next sets Animator parameters,
 * lets time run, and reads back the state name and the positions of parts. The rendering test
 * asserts nothing and saves one picture per clip; it switches its Animators off and advances one
 * by hand, so that each picture shows a chosen moment.
 */
#include "platform/render/RenderTest.h"

#include "assets/models/HostileModels.h"
#include "assets/models/MechAnimations.h"
#include "assets/models/MechModels.h"
#include "assets/models/MeshBuilder.h"
#include "assets/models/WeaponModels.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/KorvaneTest.h"
#include "tactics/units/UnitModelParts.h"

#include <string>

using namespace engine;
using Korvane::MechAnimations;
using Korvane::UnitModelParts;

namespace {

class MechAnimationTest : public KorvaneTest {};

// Keys into the clip maps. The tests below use the same strings as state names, and all but Idle
// and Move as trigger names too, so a renamed slot has to change in each of these places.
const char* const kSlots[] = {"Idle", "Move", "Attack", "AttackMelee", "Hit", "Destroy"};

// Every part a clip names exists on the model it is made for.
void ExpectPartsExist(Object& model, const std::map<std::string, AnimationClipPtr>& clips) {
    for (const char* slot : kSlots) {
        SCOPED_TRACE(slot);
        // A fatal assertion leaves only this helper: the slots after a missing one go unchecked,
        // while the calling test carries on with its next model. It also guards at() below, which
        // throws on a missing key.
        ASSERT_TRUE(clips.count(slot));
        for (const auto& track : clips.at(slot)->Tracks())
            EXPECT_NE(UnitModelParts::FindDeep(model.GetTransform(), track.part), nullptr)
                << track.part;
    }
}

}  // namespace

TEST_F(MechAnimationTest, EveryModelCarriesTheUnitAnimatorWithClipsForItsParts) {
    for (int id = 0; id < Korvane::MechModels::kChassisCount; ++id) {
        // Ids may have gaps, and a gap has no model to instantiate, so it is passed over and does
        // not count as a failure.
        if (!Korvane::MechModels::Exists(id)) continue;
        SCOPED_TRACE(id);
        Object& m = Object::Instantiate(Korvane::MechModels::Blueprint(id));
        auto* a = m.GetComponent<Animator>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Controller(), MechAnimations::UnitController());
        ExpectPartsExist(m, MechAnimations::MechClips(0.6f));
    }
    for (int ai = 0; ai < 5; ++ai) {
        Object& d = Object::Instantiate(Korvane::HostileModels::Drone(ai));
        ASSERT_NE(d.GetComponent<Animator>(), nullptr);
        ExpectPartsExist(d, MechAnimations::DroneClips(0.8f));
        Object& t = Object::Instantiate(Korvane::HostileModels::Turret(ai));
        ASSERT_NE(t.GetComponent<Animator>(), nullptr);
        ExpectPartsExist(t, MechAnimations::TurretClips(0.48f));
    }
    // Counted after the loops, so that a warning logged while any of the models above was set up
    // fails the test.
    EXPECT_EQ(CountLog(LogLevel::Warning, "animator"), 0);
}

TEST_F(MechAnimationTest, AMechWalksFiresFlinchesAndCollapses) {
    Object& m = Object::Instantiate(Korvane::MechModels::Blueprint(0));
    auto& a = *m.GetComponent<Animator>();
    Transform& torso = *UnitModelParts::FindDeep(m.GetTransform(), "TorsoObj");
    Transform& armL = *UnitModelParts::FindDeep(m.GetTransform(), "ArmL");
    Transform& mountL = *UnitModelParts::FindDeep(m.GetTransform(), "ArmMountL");
    // Rest values are read before any time has run; once Move is set the clip shifts these
    // positions and the baseline is gone.
    const glm::vec3 torsoRest = torso.LocalPosition();
    // The mount does not hang under the arm, so it does not follow the arm by itself: the clip has
    // to move both alike. This rest offset is what the walk must preserve.
    const glm::vec3 armToMount = mountL.LocalPosition() - armL.LocalPosition();

    a.SetBool("Move", true);
    RunFor(0.5f);
    EXPECT_EQ(a.CurrentState(), "Move");
    EXPECT_NE(torso.LocalPosition(), torsoRest) << "the torso bobs in the walk";
    // Measures how far the offset has drifted from rest. If arm and mount both rise by 0.02 the
    // difference cancels to zero; if only the arm rises, the length is 0.02 and the check fails.
    EXPECT_NEAR(glm::length(mountL.LocalPosition() - armL.LocalPosition() - armToMount), 0.0f,
                1e-5f)
        << "a weapon mount moves with its arm";

    a.SetTrigger("Attack");
    Step();
    EXPECT_EQ(a.CurrentState(), "Attack");
    // Runs just past the end of the clip, so the state read next is the one the Animator returned
    // to by itself.
    RunFor(a.ClipLength("Attack") + 0.1f);
    EXPECT_EQ(a.CurrentState(), "Move") << "back to walking while Move is set";

    // Move is cleared before the hit, so the flinch must end in Idle and not in Move as the attack
    // did.
    a.SetBool("Move", false);
    a.SetTrigger("Hit");
    Step();
    EXPECT_EQ(a.CurrentState(), "Hit");
    RunFor(1.0f);
    EXPECT_EQ(a.CurrentState(), "Idle");

    a.SetTrigger("Destroy");
    // Half a second beyond the clip's end the state must still be Destroy: unlike Attack and Hit,
    // it does not lead back to Idle.
    RunFor(a.ClipLength("Destroy") + 0.5f);
    EXPECT_EQ(a.CurrentState(), "Destroy");
    // Relative to the rest height: a torso resting at 1.0 has to end below 0.6.
    EXPECT_LT(torso.LocalPosition().y, torsoRest.y * 0.6f) << "the torso sank onto the legs";
    EXPECT_FLOAT_EQ(a.ClipLength("Destroy"), 1.6f);
}

// One picture per clip: the mech at rest behind, in the clip's telling moment in front, both
// seen from the side so that kicks and lunges along their facing show.
TEST_F(RenderTest, MechClipPoses) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL";
    struct Pose {
        const char* slot;
        float at;
    };
    // Builds a mech with the same weapon on all four mounts and tints it. Each instance has its
    // own paint material, so the colour given to the front mech leaves the one behind alone.
    const auto place = [](const glm::vec3& at, const glm::vec4& paint) -> Object& {
        // Turning by -70 degrees swings the facing from +Z to about (-0.94, 0, 0.34): nearly
        // side-on to the camera, and slightly towards it.
        Object& m = Object::Instantiate(Korvane::MechModels::Blueprint(0), at,
                                        glm::angleAxis(glm::radians(-70.0f), glm::vec3(0, 1, 0)));
        const UnitModelParts parts = UnitModelParts::Of(m);
        for (Transform* mount :
             {parts.weapMountL, parts.weapMountR, parts.armMountL, parts.armMountR})
            Object::Instantiate(Korvane::WeaponModels::Blueprint(4), mount);
        for (auto* r : parts.bodyRenderers) {
            r->SharedMaterial()->SetColor("_Color1", paint);
            // The second colour is the first at 45 percent brightness with alpha untouched, so a
            // red of 0.85 becomes about 0.38.
            r->SharedMaterial()->SetColor("_Color2", paint * glm::vec4(0.45f, 0.45f, 0.45f, 1));
        }
        return m;
    };
    for (const Pose p : {Pose{"Idle", 1.2f}, Pose{"Move", 0.2f}, Pose{"Attack", 0.05f},
                         Pose{"AttackMelee", 0.4f}, Pose{"Hit", 0.07f}, Pose{"Destroy", 1.6f}}) {
        // Each pass builds a whole scene. Without clearing, the mechs, camera and light of the
        // previous pass would still be in the next picture.
        World::Clear();
        Object& camObj = Object::Create("Camera");
        camObj.GetTransform().SetPosition({0.3f, 1.5f, 3.6f});
        camObj.GetTransform().LookAt({0, 0.6f, 0});
        auto& cam = camObj.AddComponent<Camera>();
        cam.backgroundColor = {0.3f, 0.32f, 0.35f, 1};
        cam.fieldOfView = 40.0f;
        Object& sun = Object::Create("Sun");
        sun.GetTransform().SetEulerAngles({50, -40, 0});
        sun.AddComponent<Light>().shadows = Light::Shadows::Soft;
        Object& ground = Object::Create("Ground");
        auto groundMat = std::make_shared<Material>(ShaderKind::Lit, "Ground");
        groundMat->SetColor({0.55f, 0.5f, 0.42f, 1.0f});
        ground.AddComponent<MeshRenderer>(
            Korvane::MeshBuilder().Quad({10.0f, 10.0f}).Build("Ground"), groundMat);

        Object& rest = place({0.7f, 0, -1.0f}, {0.55f, 0.57f, 0.6f, 1});
        // Switched off before a frame is drawn, so this mech stays in the pose its blueprint gives
        // it.
        rest.GetComponent<Animator>()->SetEnabled(false);
        Object& posed = place({-0.3f, 0, 0.5f}, {0.85f, 0.45f, 0.15f, 1});
        auto& a = *posed.GetComponent<Animator>();
        a.SetEnabled(false);  // posed by hand
        const std::string slot = p.slot;
        // Idle needs no parameter, Move is a lasting flag, and the remaining slots are triggers
        // that carry the slot's own name.
        if (slot == "Move") a.SetBool("Move", true);
        if (slot != "Idle" && slot != "Move") a.SetTrigger(slot);
        // A step of no length comes first so that the parameters just set are taken up before time
        // passes; the next call then spends its whole time, 0.4 for AttackMelee, in the clip.
        a.Advance(0.0f);
        a.Advance(p.at);  // every blend in is over by then
        DrawFrame();
        SaveScreenshot("mech_clip_" + slot);
    }
}
