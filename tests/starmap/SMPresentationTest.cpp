// The presentation around the map: the backdrop choice and its draws, the endless scroll, the
// particle switch, the ship model of the sponsor and the camera's tilt and shake.
#include "assets/models/StarMapBackdrops.h"
#include "assets/models/StarMapModels.h"
#include "starmap/MapBGManager.h"
#include "starmap/MapBGScrolling.h"
#include "starmap/SMCamera.h"
#include "starmap/SMControl.h"
#include "starmap/SMItem_FacingCam.h"
#include "starmap/SMItem_Player.h"
#include "starmap/SMLocation.h"
#include "starmap/StarMapFixture.h"
#include "ui/framework/UIMain.h"

#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"

#include <glm/gtc/quaternion.hpp>

#include <set>

namespace Korvane {
namespace {

using engine::Object;

// The inherited set-up starts a campaign but builds no map, so each test creates just the pieces
// it looks at. Only the last one needs the whole scene.
class SMPresentationTest : public StarMapTest {
protected:
    // A manager of `count` of the game's backdrops.
    MapBGManager& Manager(int count) {
        Object& root = Object::Instantiate(engine::Blueprint{
            "MapBG", [count](Object& r) {
                auto& m = r.AddComponent<MapBGManager>();
                // Both lists grow by one entry per backdrop, so one index serves for the two. A
                // decoration without particles is still instantiated but leaves a null entry,
                // which the manager and the tests must expect.
                for (int i = 0; i < count; ++i) {
                    Object& strip =
                        Object::Instantiate(StarMapBackdrops::Backdrop(i), &r.GetTransform());
                    m.bgList.emplace_back(&strip.GetTransform());
                    Object& deco =
                        Object::Instantiate(StarMapBackdrops::Decoration(i), &r.GetTransform());
                    const bool particles =
                        !deco.GetComponentsInChildren<engine::ParticleSystem>(true).empty();
                    m.decoObjList.emplace_back(particles ? &deco : nullptr);
                }
            }});
        // One frame runs before the manager is handed out, so its components have started when a
        // test calls the static methods.
        Step();
        return *root.GetComponent<MapBGManager>();
    }
};

TEST_F(SMPresentationTest, TwoBackdropsAlwaysGiveTheSecond) {
    MapBGManager& m = Manager(2);
    // The index is drawn from 1 up to but not including the count. With two backdrops that leaves
    // 1 as the sole result, whatever the seed.
    for (std::int32_t seed = 1; seed < 30; ++seed) {
        engine::Random::InitState(seed);
        MapBGManager::New();
        EXPECT_EQ(MapBGManager::bgIndex, 1);
        EXPECT_TRUE(m.bgList[1]->GetObject().ActiveSelf());
        EXPECT_FALSE(m.bgList[0]->GetObject().ActiveSelf());
        // The strip not chosen is switched off and also parked far away at z = -500, while the
        // chosen one lies at z = 0.
        EXPECT_EQ(m.bgList[0]->LocalPosition(), glm::vec3(0, -1, -500));
    }
}

TEST_F(SMPresentationTest, TheChoiceDrawsIndexPlaceAndMirrorsInThatOrder) {
    MapBGManager& m = Manager(StarMapBackdrops::kBackdropCount);
    std::set<int> seen;
    for (std::int32_t seed = 1; seed < 60; ++seed) {
        engine::Random::InitState(seed);
        // The test makes the expected draws itself from the seed, then sets the same seed again
        // and lets New make its own. A change in the order or number of draws inside New shifts
        // the later values and shows up here.
        const std::int32_t idx = engine::Random::Range(1, StarMapBackdrops::kBackdropCount);
        const float x = engine::Random::Range(-5.0f, 85.0f);
        const bool deco = m.decoObjList[static_cast<std::size_t>(idx)] != nullptr;
        // The mirror draws happen only when the backdrop has a decoration entry; otherwise the
        // sequence ends after the place. Draws of 0.3 and 0.7 would give the scale (-1, 1, 1).
        const float sx = deco ? (engine::Random::Value() < 0.5f ? -1.0f : 1.0f) : 1.0f;
        const float sz = deco ? (engine::Random::Value() < 0.5f ? -1.0f : 1.0f) : 1.0f;
        // The state is kept before reseeding. Comparing it with the state after New catches a
        // surplus draw that leaves the visible results unchanged.
        const engine::Random::State after = engine::Random::GetState();
        engine::Random::InitState(seed);
        MapBGManager::New();
        EXPECT_EQ(MapBGManager::bgIndex, idx);
        EXPECT_EQ(m.bgList[static_cast<std::size_t>(idx)]->LocalPosition(), glm::vec3(x, -1, 0));
        if (deco) {
            EXPECT_EQ(m.decoObjList[static_cast<std::size_t>(idx)]->GetTransform().LocalScale(),
                      glm::vec3(sx, 1, sz));
        }
        EXPECT_TRUE(engine::Random::GetState() == after) << "no other draw";
        seen.insert(idx);
    }
    // Indices 1 to count - 1 are possible, so a full set has count - 1 members. The 59 seeds must
    // be enough to meet each of them.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(StarMapBackdrops::kBackdropCount - 1))
        << "every backdrop but the first is chosen";
}

TEST_F(SMPresentationTest, AStripPlacedAboveFortyWrapsOneTileOnItsFirstStep) {
    Object& strip = Object::Instantiate(StarMapBackdrops::Backdrop(1));
    Step();
    auto* scroll = strip.GetComponent<MapBGScrolling>();
    ASSERT_EQ(scroll->childList.size(), 4u);
    scroll->Reset();
    // The tiles lie 40 apart, so four of them cover 160. The list runs from the highest x to the
    // lowest.
    const std::vector<float> start = {20, -20, -60, -100};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(scroll->childList[i]->LocalPosition().x, start[i]);
    // The pointer is taken before the step because wrapping reorders the list, and childList[0] is
    // another tile afterwards.
    engine::Transform* first = scroll->childList[0].Get();
    strip.GetTransform().SetLocalPosition({50.0f, -1.0f, 0.0f});
    scroll->OnFixedStep();
    // The wrapped tile lands at -140, which is 40 beyond the last one at -100. It moves to the
    // back of the list as well, so the order by x still holds.
    EXPECT_EQ(first->LocalPosition().x, 20.0f - 160.0f);
    EXPECT_EQ(scroll->childList.back(), first);
    EXPECT_FLOAT_EQ(scroll->lastPosX, strip.GetTransform().LocalPosition().x);
    // The strip still stands near 50, yet this step must leave the new front tile at its -20,
    // because the position recorded by the first step is now the reference.
    engine::Transform* second = scroll->childList[0].Get();
    scroll->OnFixedStep();
    EXPECT_EQ(second->LocalPosition().x, -20.0f) << "at most one tile a step";
    // The strip moves on the fixed step, also while the clock is paused.
    const float x = strip.GetTransform().LocalPosition().x;
    // One second should carry the strip 0.15 units. The tolerance accepts 0.139 to 0.161, so the
    // exact number of fixed steps in that time does not matter.
    RunFor(1.0f);
    EXPECT_NEAR(strip.GetTransform().LocalPosition().x - x, 0.15f, 0.011f);
}

TEST_F(SMPresentationTest, SwitchingParticlesOffAndOnShowsThemAgain) {
    Manager(StarMapBackdrops::kBackdropCount);
    auto systems =
        MapBGManager::instance->GetObject().GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_FALSE(systems.empty());
    // Changing the flag and calling UpdateParticleSystem belong together here. The systems were
    // collected beforehand, so the same objects are checked in both states, and the static flag
    // ends up on again for whatever runs next.
    MapBGManager::enableParticleSystem = false;
    MapBGManager::UpdateParticleSystem();
    // ActiveSelf looks at the object's own switch, so the result does not depend on whether the
    // decoration above it is active.
    for (auto* ps : systems) EXPECT_FALSE(ps->GetObject().ActiveSelf());
    MapBGManager::enableParticleSystem = true;
    MapBGManager::UpdateParticleSystem();
    for (auto* ps : systems) EXPECT_TRUE(ps->GetObject().ActiveSelf());
}

TEST_F(SMPresentationTest, TheShipShowsTheSponsorsModelAndNoneOutsideTheThree) {
    // Sponsor 3 has no model of its own and must leave all three hidden, where 0 to 2 show exactly
    // one.
    for (const int sponsor : {0, 1, 2, 3}) {
        // The faction is set before the ship exists, so the item finds it in place on its first
        // frame.
        MainControl::SetPlayerFaction(sponsor);
        Object& ship = Object::Instantiate(engine::Blueprint{
            "Ship", [](Object& r) {
                Object& s = Object::Instantiate(StarMapModels::PlayerShip(), &r.GetTransform());
                auto& item = r.AddComponent<SMItem_Player>();
                for (int i = 0; i < 3; ++i) {
                    engine::Ref<Object>& slot = i == 0   ? item.ship1
                                                : i == 1 ? item.ship2
                                                         : item.ship3;
                    // The models are found by child name, counted from 1: slot 0 takes "Ship1".
                    // Find must succeed for each name, since its result is dereferenced at once.
                    slot = &s.GetTransform().Find("Ship" + std::to_string(i + 1))->GetObject();
                }
                item.iconObj = &s.GetTransform().Find("Icon")->GetObject();
                item.travelObj = &s.GetTransform().Find("Travel")->GetObject();
            }});
        Step();
        auto* item = ship.GetComponent<SMItem_Player>();
        EXPECT_EQ(item->ship1->ActiveSelf(), sponsor == 0);
        EXPECT_EQ(item->ship2->ActiveSelf(), sponsor == 1);
        EXPECT_EQ(item->ship3->ActiveSelf(), sponsor == 2);
        EXPECT_FALSE(item->iconObj->ActiveSelf()) << "free roam: the model shows at all times";
        Object::DestroyNow(&ship);
    }
}

TEST_F(SMPresentationTest, NoTiltAtTheCentreAndFullRollBeyondThreeQuarters) {
    // The pointer positions below are pixels, so the resolution is fixed to put the centre at
    // (640, 360).
    engine::Screen::SetResolution(1280, 720, false);
    Object& rig = Object::Create("Rig");
    Object& cam = Object::Create("Cam", &rig.GetTransform());
    auto& camera = rig.AddComponent<SMCamera>();
    camera.camT = &cam.GetTransform();
    Object::Create("UIMain").AddComponent<Korvane_UI::UIMain>();
    Korvane_UI::UIMain::SetSMCamTilt(true);
    struct Case {
        glm::vec2 pointer;
        float tiltX, tiltY;
    };
    // The factor is the offset from the centre as a part of half the screen, doubled and held
    // within -1 to 1. At x = 800 that is 160 / 640 = 0.25, giving 0.5 and a roll of 2.5 degrees;
    // at x = 960 it is 0.5, giving the full 1 and 5 degrees.
    for (const Case c : {Case{{640, 360}, 0, 0}, Case{{1000, 360}, 1, 0}, Case{{960, 360}, 1, 0},
                         Case{{800, 360}, 0.5f, 0}, Case{{0, 720}, -1, 1}}) {
        engine::Input::Queue(engine::InputEvent::MouseMove(c.pointer));
        // Five seconds let the rig come to rest, so the angles can be compared within 0.05
        // degrees.
        RunFor(5.0f);
        EXPECT_FLOAT_EQ(camera.tiltFactorX, c.tiltX);
        EXPECT_FLOAT_EQ(camera.tiltFactorY, c.tiltY);
        const glm::vec3 euler = glm::degrees(glm::eulerAngles(rig.GetTransform().LocalRotation()));
        EXPECT_NEAR(euler.z, c.tiltX * 5.0f, 0.05f);
        EXPECT_NEAR(euler.x, -c.tiltY * 2.0f, 0.05f);
    }
    // Switched off, the rig stays where it leans.
    Korvane_UI::UIMain::SetSMCamTilt(false);
    // The last case left the rig at a roll of -5 and a pitch of -2 degrees. Moving the pointer to
    // the centre would level it if the tilt still ran, so exact equality shows that nothing turns
    // it.
    const glm::quat held = rig.GetTransform().LocalRotation();
    engine::Input::Queue(engine::InputEvent::MouseMove({640, 360}));
    RunFor(1.0f);
    EXPECT_EQ(rig.GetTransform().LocalRotation(), held);
}

TEST_F(SMPresentationTest, AShakeFadesOverASecondAndReturnsTheCamera) {
    Object& rig = Object::Create("Rig");
    Object& cam = Object::Create("Cam", &rig.GetTransform());
    cam.GetTransform().SetLocalPosition({0, 20, -6});
    // The shake moves the camera inside the rig, while the tilt turns the rig itself, so the two
    // do not overwrite each other.
    rig.AddComponent<SMCamera>().camT = &cam.GetTransform();
    Step();
    SMCamera::Shake();
    float early = 0.0f;
    for (int i = 0; i < 10; ++i) {
        // The largest offset of ten samples is kept, since a single sample may happen to lie close
        // to the rest position.
        early =
            std::max(early, glm::length(cam.GetTransform().LocalPosition() - glm::vec3(0, 20, -6)));
        EXPECT_EQ(cam.GetTransform().LocalPosition().y, 20.0f);
        Step(0.02f);
    }
    EXPECT_GT(early, 0.0f);
    // The height stays fixed, so the offset has two components of at most 0.8 each. Their
    // diagonal, about 1.13, is the furthest the camera may go.
    EXPECT_LE(early, 0.8f * std::sqrt(2.0f));
    // With the samples above this makes 1.3 seconds, past the end of the shake. The camera must
    // then be exactly at rest, with no remainder that repeated shakes could add up.
    RunFor(1.1f, 0.02f);
    EXPECT_EQ(cam.GetTransform().LocalPosition(), glm::vec3(0, 20, -6));
}

TEST_F(SMPresentationTest, ASpriteFacesTheCameraOnceTheShipHasStoodAtAnObject) {
    BuildScene(std::make_shared<FixedQuest>(5, 1));
    ASSERT_TRUE(RunGeneration());
    Object& sprite = Object::Create("Sprite");
    sprite.AddComponent<SMItem_FacingCam>();
    Step();
    // The quaternion's first argument is w, so this is the identity: the sprite has not been
    // turned yet.
    EXPECT_EQ(sprite.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    map->currentSMObject = static_cast<SMObject*>(SMControl::GetLocation(0));
    Step();
    const glm::quat want = SMControl::GetCameraT()->Rotation();
    // The dot product of two unit quaternions is 1 when they are equal. The opposite sign would
    // describe the same rotation but give -1 and fail.
    EXPECT_NEAR(glm::dot(sprite.GetTransform().Rotation(), want), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace Korvane
