/*
 * Checks scenery and interface decoration: pulses, spins, asteroid belts, merged meshes, flares,
 * scrolling textures and random scatter. Components are attached to small hand-built objects and
 * stepped, then their transforms, colours or meshes are read back. Where a component picks values
 * at random, the tests check ranges rather than exact results. The last test also compares the
 * game's random state before and after, so decoration must not draw from that stream.
 */
#include "presentation/AsteroidBelt.h"
#include "presentation/CombineMesh.h"
#include "presentation/FlareBlink.h"
#include "presentation/Hover.h"
#include "presentation/OscImageAlpha.h"
#include "presentation/RandomRotateTree.h"
#include "presentation/Rotate.h"
#include "presentation/ShuffleAsteroidPos.h"
#include "presentation/TextureScroll.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using engine::Object;

class DecorationBehavioursTest : public KorvaneTest {};

TEST_F(DecorationBehavioursTest, AFlashingPulseBlinksAtFullOrStaysHiddenAtHalf) {
    // AlphaAt depends only on the fields and the time passed in, so a bare component serves, with
    // no object or frames.
    OscImageAlpha osc;
    osc.flashing = true;
    osc.freq = 1.5f;
    osc.min = 0.0f;
    struct Case {
        float max;
        double time;
        float alpha;
    };
    // The wave is |sin(pi * freq * t)| scaled by max. A fifth of a period gives sin 36 = 0.59,
    // which rounds to 1; a tenth gives sin 18 = 0.31, which rounds to 0. With max at a half the
    // value cannot pass 0.5, so flashing never shows it.
    const double period = 1.0 / 1.5;
    const Case cases[] = {
        {1.0f, 0.0, 0.0f},          {1.0f, period * 0.5, 1.0f},  // the peak
        {1.0f, period * 0.2, 1.0f},                              // |sin| above a half rounds up
        {1.0f, period * 0.1, 0.0f},                              // below a half rounds down
        {1.0f, period * 1.5, 1.0f},                              // a period later, the same
        {0.5f, period * 0.5, 0.0f},                              // 0.5 rounds to the even 0
        {0.5f, period * 0.3, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.max) + " at " + std::to_string(c.time));
        osc.max = c.max;
        EXPECT_EQ(osc.AlphaAt(c.time), c.alpha);
    }
    // Without flashing the same peak comes back unrounded, as 0.5 and not 0.
    osc.flashing = false;
    osc.max = 0.5f;
    EXPECT_NEAR(osc.AlphaAt(period * 0.5), 0.5f, 1e-5f);
}

TEST_F(DecorationBehavioursTest, APulseReachesEachKindOfTarget) {
    Object& canvasObj = Object::Create("Canvas");
    canvasObj.AddComponent<engine::RectTransform>();
    canvasObj.AddComponent<engine::Canvas>();
    Object& imgObj = Object::Create("Image", &canvasObj.GetTransform());
    imgObj.SetActive(false);
    imgObj.AddComponent<engine::RectTransform>();
    auto& img = imgObj.AddComponent<engine::Image>();
    img.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    auto& oscImg = imgObj.AddComponent<OscImageAlpha>();
    oscImg.max = 1.0f;
    imgObj.SetActive(true);

    Object& meshObj = Object::Create("Mesh");
    meshObj.SetActive(false);
    auto& ren = meshObj.AddComponent<engine::MeshRenderer>();
    auto& oscMesh = meshObj.AddComponent<OscImageAlpha>();
    oscMesh.type = OscImageAlpha::_Type::Mesh;
    oscMesh.max = 1.0f;
    oscMesh.flashing = true;
    meshObj.SetActive(true);

    Object& groupObj = Object::Create("Group", &canvasObj.GetTransform());
    groupObj.SetActive(false);
    groupObj.AddComponent<engine::RectTransform>();
    auto& group = groupObj.AddComponent<engine::CanvasGroup>();
    // Its max keeps the default, unlike the image's and the mesh's, and the check below expects
    // half the image's alpha.
    groupObj.AddComponent<OscImageAlpha>().type = OscImageAlpha::_Type::Canvas;
    groupObj.SetActive(true);

    // Stepped to the top of the wave (a third of a second at 1.5 cycles a second).
    RunFor(1.0f / 3.0f, 1.0f / 60.0f);
    // Asks the image's own component for the alpha at the current time, so the checks hold even if
    // the last frame falls slightly off the peak.
    const float peak = oscImg.AlphaAt(engine::Time::TimeSinceStart());
    EXPECT_NEAR(img.Color().a, peak, 1e-5f);
    // The pulse may write only the alpha; the tint's red must survive.
    EXPECT_FLOAT_EQ(img.Color().r, 0.2f);
    EXPECT_NEAR(group.Alpha(), peak * 0.5f, 1e-5f);
    // A renderer has no alpha here, only on and off, so the flashing mesh is enabled when the wave
    // rounds up to 1.
    EXPECT_EQ(ren.IsEnabled(), peak > 0.5f);
}

TEST_F(DecorationBehavioursTest, RotateAboutYTurnsFifteenDegreesASecondAboutTheDownAxis) {
    Object& o = Object::Create("Prop");
    o.AddComponent<Rotate>();
    RunFor(2.0f, 0.02f);
    const glm::quat expected = glm::angleAxis(glm::radians(-15.0f * 2.0f), glm::vec3(0, 1, 0));
    const glm::quat got = o.GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute dot product: 1 means
    // the two agree.
    EXPECT_NEAR(std::abs(glm::dot(got, expected)), 1.0f, 1e-4f);
    // About its own forward axis, in its own space.
    Object& p = Object::Create("Prop2");
    p.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto& r = p.AddComponent<Rotate>();
    r.axis = Rotate::_Axis::Z;
    r.space = Rotate::Space::Self;
    r.speed = 30.0f;
    RunFor(1.0f, 0.02f);
    // The spin is multiplied on the right, so it turns about the prop's own Z axis after the
    // 90-degree yaw. The other order would turn it about the world's Z.
    const glm::quat own = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    EXPECT_NEAR(std::abs(glm::dot(p.GetTransform().Rotation(), own)), 1.0f, 1e-4f);
}

// A belt of cube rocks along a path.
AsteroidBelt& Belt(std::vector<glm::vec3> path) {
    Object& o = Object::Create("Belt");
    // The object is already active when its path and templates are filled in. The rocks come with
    // the first frame, so callers set everything up before they step.
    auto& belt = o.AddComponent<AsteroidBelt>();
    belt.pointList = std::move(path);
    belt.templateList = {{"RockA", [](Object&) {}}, {"RockB", [](Object&) {}}};
    return belt;
}

TEST_F(DecorationBehavioursTest, ABeltStrewsRocksAlongItsPathUpToTwentyOne) {
    struct Case {
        std::vector<glm::vec3> path;
        int rocks;  // -1: between 2 and 20
    };
    // A step is 2.5 times a scale of 2.5 to 3.5, so 6.25 to 8.75 units. The 80-unit path therefore
    // takes roughly ten to thirteen rocks, while 1000 units would need over a hundred and meets
    // the cap.
    const Case cases[] = {
        {{{0, 0, 0}, {3, 0, 0}}, 1},                 // shorter than one step
        {{{0, 0, 0}, {40, 0, 0}, {40, 0, 40}}, -1},  // ends with the path
        {{{0, 0, 0}, {1000, 0, 0}}, 21},             // the cap
        {{{5, 0, 5}}, 0},                            // one point: no path
        {{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.size());
        // The log keeps growing through the cases, so each one counts only the warnings added
        // since this point.
        const int warnings = CountLog(engine::LogLevel::Warning, "AsteroidBelt");
        AsteroidBelt& belt = Belt(c.path);
        Step();
        const int made = belt.GetTransform().ChildCount();
        if (c.rocks >= 0) {
            EXPECT_EQ(made, c.rocks);
        } else {
            EXPECT_GT(made, 1);
            EXPECT_LT(made, 21);
        }
        EXPECT_EQ(CountLog(engine::LogLevel::Warning, "AsteroidBelt") - warnings,
                  c.path.size() < 2 ? 1 : 0);
        // Each rock on the path, scaled 2.5 to 3.5, one step of 2.5 times its scale after the last.
        for (int i = 0; i < made; ++i) {
            const engine::Transform* rock = belt.GetTransform().Child(i);
            EXPECT_GE(rock->LocalScale().x, 2.5f);
            EXPECT_LE(rock->LocalScale().x, 3.5f);
            if (i == 0) {
                EXPECT_EQ(rock->Position(), c.path[0]);
            }
        }
        // This path runs straight along X, so a difference in x is the whole gap; on the bent path
        // it would not be.
        if (c.rocks == 21) {
            float walked = 0.0f;
            for (int i = 1; i < made; ++i) {
                const float gap = belt.GetTransform().Child(i)->Position().x -
                                  belt.GetTransform().Child(i - 1)->Position().x;
                EXPECT_GE(gap, 2.5f * 2.5f - 1e-3f);
                EXPECT_LE(gap, 3.5f * 2.5f + 1e-3f);
                walked += gap;
            }
            // Twenty gaps of at least 6.25 come to 125 or more.
            EXPECT_GT(walked, 20 * 6.0f);
        }
        Object::DestroyNow(&belt.GetObject());
    }
}

TEST_F(DecorationBehavioursTest, MeshesCombineIntoTheObjectsOwnWithTheFirstChildsMaterial) {
    auto cube = std::make_shared<engine::Mesh>();
    // A single triangle, so the three children together must give exactly nine indices.
    cube->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    cube->indices = {0, 1, 2};
    cube->Changed();
    // The group's own renderer waits empty for the merged mesh.
    Object& group = Object::Create("Props");
    // It has no mesh, so it must add nothing to the merge, and its missing material must not be
    // taken as the first one found.
    group.AddComponent<engine::MeshRenderer>();
    group.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    auto matA = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "A");
    auto matB = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "B");
    for (int i = 0; i < 3; ++i) {
        Object& child = Object::Create("Prop" + std::to_string(i), &group.GetTransform());
        child.GetTransform().SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
        // Only the first child has material A, so the merged renderer's material tells which child
        // it came from.
        child.AddComponent<engine::MeshRenderer>(cube, i == 0 ? matA : matB);
    }
    group.AddComponent<CombineMesh>();
    Step();
    auto* own = group.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->GetMesh(), nullptr);
    EXPECT_EQ(own->GetMesh()->indices.size(), 9u) << "three meshes, no empty slot";
    EXPECT_EQ(own->SharedMaterial(), matA) << "the first renderer found after the object's own";
    EXPECT_TRUE(own->IsEnabled());
    // The children's renderers are switched off, or each prop would be drawn a second time on top
    // of the merged mesh.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(group.GetTransform()
                         .Child(i)
                         ->GetObject()
                         .GetComponent<engine::MeshRenderer>()
                         ->IsEnabled());
    // The group stood at x = 10 before the merge and is left at the origin.
    EXPECT_EQ(group.GetTransform().Position(), glm::vec3(0.0f));

    // A single renderer, none of the group's own: the material of the only one.
    Object& single = Object::Create("Single");
    Object& only = Object::Create("Only", &single.GetTransform());
    only.AddComponent<engine::MeshRenderer>(cube, matB);
    single.AddComponent<CombineMesh>();
    Step();
    // This object had no renderer of its own, so the merge must have added one.
    EXPECT_EQ(single.GetComponent<engine::MeshRenderer>()->SharedMaterial(), matB);
}

TEST_F(DecorationBehavioursTest, FlaresFlickerScrollsMoveAndPropsVaryByTheirOwnDraws) {
    // Taken before the first component and compared after the last, so a draw from the shared
    // stream anywhere in the test fails it.
    const auto state = engine::Random::GetState();
    Object& light = Object::Create("Light");
    auto& flare = light.AddComponent<engine::LensFlare>();
    flare.brightness = 2.0f;
    light.AddComponent<FlareBlink>();
    float lo = 10.0f, hi = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Step(0.02f);
        lo = std::min(lo, flare.brightness);
        hi = std::max(hi, flare.brightness);
    }
    EXPECT_GE(lo, 1.9f - 1e-4f);
    EXPECT_LE(hi, 2.1f + 1e-4f);
    // The flicker spans 1.9 to 2.1; asking for more than 0.15 of that 0.2 makes sure it really
    // varies.
    EXPECT_GT(hi - lo, 0.15f);

    Object& strip = Object::Create("Strip");
    auto shared = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "Strip");
    strip.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
    auto& scroll = strip.AddComponent<TextureScroll>();
    scroll.uvAnimationRate = {0.5f, 0.0f};
    RunFor(2.0f, 0.02f);
    // Two seconds at 0.5 a second give an offset of 1.0, not wrapped back to 0. The tolerance is
    // three frames of 0.01. The offset goes to the component's own material.
    EXPECT_NEAR(scroll.mat->MainTextureOffset().x, 1.0f, 0.03f);
    EXPECT_EQ(shared->MainTextureOffset(), glm::vec2(0.0f)) << "the shared material is untouched";

    Object& bob = Object::Create("Bob");
    bob.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    auto& hover = bob.AddComponent<Hover>();
    hover.magnitude = 0.5f;
    hover.frequency = 2.0f;
    float low = 10.0f, high = -10.0f;
    for (int i = 0; i < 300; ++i) {
        Step(0.02f);
        low = std::min(low, bob.GetTransform().LocalPosition().y);
        high = std::max(high, bob.GetTransform().LocalPosition().y);
    }
    // The hover rises from the resting height by twice its magnitude: from 3.0 to 3.0 + 2 * 0.5 =
    // 4.0.
    EXPECT_NEAR(low, 3.0f, 0.02f);
    EXPECT_NEAR(high, 4.0f, 0.02f);

    Object& stand = Object::Create("Stand");
    Object& field = Object::Create("Field");
    for (int i = 0; i < 5; ++i) {
        Object::Create("Tree" + std::to_string(i), &stand.GetTransform());
        Object::Create("Rock" + std::to_string(i), &field.GetTransform());
    }
    // Both components act on the children they find, so the trees and rocks are created first.
    stand.AddComponent<RandomRotateTree>();
    field.AddComponent<ShuffleAsteroidPos>();
    Step();
    for (int i = 0; i < 5; ++i) {
        const float s = stand.GetTransform().Child(i)->LocalScale().x;
        EXPECT_GE(s, 0.85f);
        EXPECT_LE(s, 1.15f);
        EXPECT_LE(std::abs(field.GetTransform().Child(i)->LocalPosition().y), 0.2f);
    }
    EXPECT_EQ(engine::Random::GetState(), state) << "decoration never draws from the game";
}

}  // namespace
}  // namespace Korvane
