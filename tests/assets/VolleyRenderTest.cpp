// A volley in flight between units of three factions: a laser beam, an arcing shell, a missile
// and a shield ripple, on the ground and in space, as the battle camera sees it.
#include "assets/BattleEnvironments.h"
#include "platform/render/RenderTest.h"

#include "assets/UnitTemplateParts.h"
#include "assets/models/HostileModels.h"
#include "assets/models/MechModels.h"
#include "assets/models/ShotModels.h"
#include "assets/presentation/PresentationBlueprints.h"
#include "presentation/ColorManager.h"
#include "tactics/units/ShootObject.h"
#include "tactics/units/Unit.h"
#include "tactics/units/UnitShieldControl.h"

#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/PngFile.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Korvane {
namespace {

using engine::Object;

class VolleyRenderTest : public RenderTest {
protected:
    VolleyRenderTest() : RenderTest(Steps::DrawNothing) {}
    void Place(const engine::Blueprint& env) {
        engine::World::Clear();
        Object::Instantiate(PresentationBlueprints::Palette());
        Object& camObj = Object::Create("BattleCamera");
        camObj.GetTransform().SetPosition({0.0f, 7.5f, -9.0f});
        camObj.GetTransform().LookAt({0.0f, 0.5f, 0.5f});
        auto& cam = camObj.AddComponent<engine::Camera>();
        cam.fieldOfView = 50.0f;
        cam.isMain = true;
        cam.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        Object& e = Object::Instantiate(env);
        e.GetTransform().SetPosition({0.0f, -0.1f, 0.0f});
    }
    // A unit model in a faction's paint, facing a point.
    Unit& Model(const engine::Blueprint& bp, const glm::vec3& at, const glm::vec3& facing,
                int faction) {
        Object& o = Object::Instantiate(bp, at, glm::quat(1, 0, 0, 0));
        o.GetTransform().LookAt({facing.x, at.y, facing.z});
        Unit& u = UnitTemplateParts::Bind(o);
        u.SetMainColor(ColorManager::GetHostileColor1(faction), true);
        u.SetAltColor(ColorManager::GetHostileColor2(faction));
        u.SH = u.SHFull = 4.0f;
        return u;
    }
    ShootObject& Fire(int family, const glm::vec3& from, const glm::vec3& to, Unit* target) {
        Object& o =
            Object::Instantiate(ShotModels::WeaponShot(family), from, glm::quat(1, 0, 0, 0));
        o.GetTransform().LookAt(to);
        ShootObject& so = *o.GetComponent<ShootObject>();
        so.enableDeviation = false;
        so.Shoot(to, 0.3f, nullptr, target);
        return so;
    }
};

TEST_F(VolleyRenderTest, AVolleyInFlightReadsOnGroundAndInSpace) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    const struct {
        const char* name;
        const engine::Blueprint& env;
    } scenes[] = {{"volley_ground", BattleEnvironments::Ground()[0]},
                  {"volley_space", BattleEnvironments::Space()[0]}};
    for (const auto& s : scenes) {
        Place(s.env);
        Unit& a = Model(MechModels::Blueprint(0), {-3.5f, 0, -1.5f}, {3, 0, 2}, 0);
        Unit& b = Model(MechModels::Blueprint(2), {3.0f, 0, 2.5f}, {-3, 0, -1}, 1);
        Unit& c = Model(HostileModels::Turret(0), {3.5f, 0, -2.0f}, {-3, 0, 0}, 6);
        Object& bubble = Object::Instantiate(ShotModels::UnitShield(), b.GetTargetTPos(),
                                             glm::quat(1, 0, 0, 0), b.GetTargetT());
        bubble.SetLayer(30);
        Step();
        const glm::vec3 up(0, 0.4f, 0);
        // The shell and the missile leave first; the beam and the ripple come as they fly.
        engine::Ref<ShootObject> shell = &Fire(5, c.GetTargetTPos() + up, a.GetTargetTPos(), &a);
        engine::Ref<ShootObject> missile = &Fire(6, a.GetTargetTPos() + up, c.GetTargetTPos(), &c);
        // A gauss slug without the attack's report strikes the bubble for show: a ripple.
        Fire(4, c.GetTargetTPos() + up, b.GetTargetTPos(), &b);
        RunFor(0.35f);
        engine::Ref<ShootObject> beam =
            &Fire(0, a.GetTargetTPos() + glm::vec3(0.4f, 0.2f, 0.3f), b.GetTargetTPos(), &b);
        RunFor(0.06f);
        // All three still in flight, and the bubble lit by the slug that struck it.
        EXPECT_TRUE(shell && missile && beam) << s.name;
        const auto* control = bubble.GetComponent<UnitShieldControl>();
        ASSERT_NE(control->mat, nullptr);
        EXPECT_GT(control->mat->GetFloat("_AllPower"), 0.0f) << s.name;
        DrawFrame();
        const auto shot = SaveScreenshot(s.name);
        ASSERT_TRUE(engine::PngFile::Read(shot)) << s.name;
    }
}

}  // namespace
}  // namespace Korvane
