// Pictures of the cosmetic behaviours and the developer tools: a damaged mech smoking and
// sparking, a scatter shell's spark ring beside a unit in a defensive stance, the asteroid belt
// along the star map's edge, the three icon sheets, and the weapon tester with its weapon's
// name and the log overlay.
#include "platform/render/RenderTest.h"

#include "assets/BattleEnvironments.h"
#include "assets/DeveloperScene.h"
#include "assets/GameSceneBuilder.h"
#include "assets/UnitTemplateParts.h"
#include "assets/models/EffectModels.h"
#include "assets/models/MechModels.h"
#include "assets/models/ShotModels.h"
#include "assets/presentation/PresentationBlueprints.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "presentation/AsteroidBelt.h"
#include "presentation/ColorManager.h"
#include "presentation/DefensiveStance.h"
#include "presentation/KVEffectTester.h"
#include "presentation/ObjectPoolManager.h"
#include "presentation/SOHitScatterEffect.h"
#include "starmap/SMControl.h"
#include "tactics/units/ShootObject.h"
#include "tactics/units/Unit.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITutorial.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Korvane {
namespace {

using engine::Object;

// Sets up small scenes, runs them on fixed time steps and saves one picture at a chosen moment.
// What a picture shows depends on how long the effects have run, so the durations in the tests are
// part of what they check.
class CosmeticRenderTest : public RenderTest {
protected:
    // Steps draw nothing here, so the many frames run to let an effect develop cost no rendering;
    // Shot draws the one frame that is saved.
    CosmeticRenderTest() : RenderTest(Steps::DrawNothing) {}

    // Call this before placing mechs or spawning effects: it brings in the palette and the object
    // pool as well as the camera and the ground. The ground sits 0.1 below zero, so units placed
    // at height 0 stand slightly above its origin.
    void Battlefield(const glm::vec3& camAt, const glm::vec3& lookAt) {
        Object::Instantiate(PresentationBlueprints::Palette());
        Object::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
        Object& camObj = Object::Create("BattleCamera");
        camObj.GetTransform().SetPosition(camAt);
        camObj.GetTransform().LookAt(lookAt);
        auto& cam = camObj.AddComponent<engine::Camera>();
        cam.fieldOfView = 45.0f;
        cam.isMain = true;
        cam.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        Object& e = Object::Instantiate(BattleEnvironments::Ground()[0]);
        e.GetTransform().SetPosition({0.0f, -0.1f, 0.0f});
    }
    Unit& Mech(int chassis, const glm::vec3& at, const glm::vec3& facing, int faction) {
        Object& o = Object::Instantiate(MechModels::Blueprint(chassis), at, glm::quat(1, 0, 0, 0));
        // The target takes the mech's own height instead of facing.y, so the mech turns about the
        // vertical axis and never tilts. From the origin, a facing of (-1, 0, -3) turns it towards
        // a camera at negative z, a little to one side.
        o.GetTransform().LookAt({facing.x, at.y, facing.z});
        Unit& u = UnitTemplateParts::Bind(o);
        u.SetMainColor(ColorManager::GetHostileColor1(faction), true);
        u.SetAltColor(ColorManager::GetHostileColor2(faction));
        return u;
    }
    void Shot(const std::string& name) {
        DrawFrame();
        // A failed ASSERT leaves only this helper: the test is marked as failed, but the caller
        // carries on after Shot.
        ASSERT_TRUE(engine::PngFile::Read(SaveScreenshot(name))) << name;
    }
};

TEST_F(CosmeticRenderTest, ADamagedMechSmokesAndSparks) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    Battlefield({0.0f, 3.2f, -5.5f}, {0.0f, 1.1f, 0.0f});
    Unit& mech = Mech(3, {0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, -3.0f}, 0);
    // 8 of 100 leaves the mech at 8% health, the damaged state whose smoke and sparks the test
    // waits for.
    mech.HP = 8.0f;
    mech.HPFull = 100.0f;
    RunFor(2.7f, 0.02f);
    // Caught just after a burst of sparks, in a thick column of smoke.
    auto* smoke = mech.GetTransform().Find("TorsoObj")->Find("DamageSmoke");
    ASSERT_NE(smoke, nullptr);
    EXPECT_GT(smoke->GetObject().GetComponent<engine::ParticleSystem>()->ParticleCount(), 10);
    // Sparks come in bursts, so a fixed wait could land between two of them. This polls each 0.02
    // s step, for up to 3 s, until more than 10 are alive; the 0.1 s after it is five more steps
    // that let the burst spread before the picture.
    ASSERT_TRUE(RunUntil(
        [&] {
            return mech.GetTransform()
                       .Find("TorsoObj")
                       ->Find("DamageSparkF")
                       ->GetObject()
                       .GetComponent<engine::ParticleSystem>()
                       ->ParticleCount() > 10;
        },
        3.0f, 0.02f));
    RunFor(0.1f, 0.02f);
    Shot("cosmetic_damaged_mech");
}

TEST_F(CosmeticRenderTest, AScatterHitsSparkRingBesideADefensiveStance) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    Battlefield({0.0f, 5.0f, -7.5f}, {0.0f, 0.8f, 1.0f});
    Unit& guard = Mech(6, {-1.8f, 0.0f, 1.0f}, {1.0f, 0.0f, -3.0f}, 0);
    Unit& struck = Mech(2, {2.0f, 0.0f, 1.5f}, {-1.0f, 0.0f, -3.0f}, 1);
    // The stance is created at the guard's position and as its child, so it belongs to that mech
    // and not to the one being struck.
    Object& stance =
        Object::Instantiate(EffectModels::DefensiveStance(), guard.GetTransform().Position(),
                            glm::quat(1, 0, 0, 0), &guard.GetTransform());
    ASSERT_NE(stance.GetComponent<DefensiveStance>(), nullptr);
    // The scatter cannon's impact, as its shot hands it out from the pool.
    Object& shell = Object::Instantiate(ShotModels::WeaponShot(5));
    // The effect blueprint is taken from the shell before the shell is destroyed; only the
    // blueprint is needed from here on.
    const engine::Blueprint impact = shell.GetComponent<ShootObject>()->hitEffect;
    Object::Destroy(&shell);
    // The stance runs alone for 0.9 s and then together with the impact for 0.32 s, so the picture
    // catches it at about 1.22 s and the spark ring at 0.32 s.
    RunFor(0.9f, 0.02f);
    Object* hit =
        ObjectPoolManager::Spawn(impact, struck.GetTargetTPos(), glm::quat(1, 0, 0, 0), 2.0f);
    ASSERT_NE(hit, nullptr);
    ASSERT_NE(hit->GetComponent<SOHitScatterEffect>(), nullptr);
    RunFor(0.32f, 0.02f);
    Shot("cosmetic_scatter_and_stance");
}

TEST_F(CosmeticRenderTest, TheAsteroidBeltLinesTheStarMap) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::Time::SetFixedDeltaTime(0.02f);
    // Has to be set before Build, so that the scene comes up as a new campaign; the star map is
    // opened only once its locations exist.
    MainControl::startNewGame = true;
    GameSceneBuilder::Build();
    ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
    // Turned off before the star map is shown, so that no tutorial covers the picture.
    Korvane_UI::UITutorial::showTutorial = false;
    Korvane_UI::UIStarmap::Show();
    RunFor(0.5f, 0.1f);
    // The game is paused before the rocks are counted and drawn. The count must be above 5, enough
    // to read as a belt, and may reach kMaxRocks but not pass it.
    TimeControl::PauseGame();
    AsteroidBelt* belt = engine::FindFirstOfType<AsteroidBelt>();
    ASSERT_NE(belt, nullptr);
    EXPECT_GT(belt->GetTransform().ChildCount(), 5);
    EXPECT_LE(belt->GetTransform().ChildCount(), AsteroidBelt::kMaxRocks);
    Shot("cosmetic_starmap_belt");
}

TEST_F(CosmeticRenderTest, TheThreeIconSheets) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    const struct {
        void (*build)();
        const char* name;
    } sheets[] = {{DeveloperScene::BuildPerkIcons, "devtools_perk_icons"},
                  {DeveloperScene::BuildModuleIcons, "devtools_module_icons"},
                  {DeveloperScene::BuildAbilityIcons, "devtools_ability_icons"}};
    for (const auto& s : sheets) {
        // Empties the world before each sheet, so that no icons of the previous one are left in
        // the next picture.
        engine::World::Clear();
        s.build();
        Step(0.02f);
        Step(0.02f);
        Shot(s.name);
    }
}

TEST_F(CosmeticRenderTest, TheWeaponTesterWithItsLabelAndTheLogOverlay) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    DeveloperScene::BuildEffects();
    Step(0.02f);
    auto* tester = engine::FindFirstOfType<KVEffectTester>();
    ASSERT_NE(tester, nullptr);
    tester->SetWeapon(5);  // a scatter cannon
    // Gives the tester a frame with the new weapon before it fires.
    Step(0.02f);
    tester->Volley();
    RunFor(0.45f, 0.02f);
    // Logged after the volley has run for 0.45 s, with two more steps before the picture, so the
    // shots in flight and the overlay's message appear together.
    engine::Log::Error("a test error for the overlay");
    Step(0.02f);
    Step(0.02f);
    Shot("devtools_weapon_tester");
}

}  // namespace
}  // namespace Korvane
