/*
 * Checks what the renderer decides to draw, without a display, from the frames a recording device
 * keeps. A test builds a scene, steps the world once through Frame() and reads the record: the
 * cameras in drawing order, with their drawn renderers, lights and shadows, and the frame's
 * effects and quality settings. Other tests look at state beside the record, such as trail points,
 * particles, camera projection and pixels read back from a render target. Recording of draws is
 * switched on before each test, and one test switches it off again to see what is left.
 */
#include "support/KorvaneTest.h"

#include "assets/models/MeshBuilder.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/headless/RecordingDevice.h"
#include "platform/render/BloomEffect.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"

using namespace engine;

class RecordedFrameTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        RecordingDevice::Current()->RecordDraws(true);
    }
    // Steps one frame and returns the device's own record of it. Read what you need before the
    // next step, or copy the record, as a later frame becomes the last one.
    const RecordingDevice::FrameRecord& Frame() {
        Step();
        return RecordingDevice::Current()->LastFrame();
    }
    // The camera stands at z = -10 looking along +Z, so a cube left at the origin is in view. A
    // lower depth is drawn earlier; the mask holds the layers drawn.
    static Camera& MakeCamera(const std::string& name, float depth, std::uint32_t mask) {
        Object& o = Object::Create(name);
        o.GetTransform().SetPosition({0, 0, -10});
        Camera& c = o.AddComponent<Camera>();
        c.depth = depth;
        c.cullingMask = mask;
        return c;
    }
    // A cube given no material gets a new one of its own, so two cubes share a material only when
    // the caller passes the same pointer to both.
    static MeshRenderer& MakeCube(const std::string& name, int layer,
                                  std::shared_ptr<Material> m = nullptr) {
        Object& o = Object::Create(name);
        o.SetLayer(layer);
        return o.AddComponent<MeshRenderer>(Korvane::MeshBuilder().Box({1, 1, 1}).Build(name),
                                            m ? m : std::make_shared<Material>());
    }
};

// Each cube but the first fails for one reason: its layer, its renderer, its object's active state
// or its place. When a check fails, the cube's name tells which rule broke.
TEST_F(RecordedFrameTest, CamerasDrawTheLayersOfTheirMaskInDepthOrder) {
    Camera& fog = MakeCamera("Battle", 1, ~LayerMask::Of(29));
    Camera& ui = MakeCamera("Overlay", -1, LayerMask::Of(5));
    MeshRenderer& visible = MakeCube("Visible", 31);
    MeshRenderer& hidden = MakeCube("Hidden", 29);
    MeshRenderer& off = MakeCube("Off", 31);
    off.SetEnabled(false);
    MeshRenderer& inactive = MakeCube("Inactive", 31);
    inactive.GetObject().SetActive(false);
    MeshRenderer& behind = MakeCube("Behind", 31);
    behind.GetTransform().SetPosition({0, 0, -20});  // behind the cameras
    const auto& frame = Frame();
    ASSERT_EQ(frame.cameras.size(), 2u);
    // The overlay camera was made second but has depth -1 against 1, so it comes first: depth
    // decides, not the order of creation.
    EXPECT_EQ(frame.cameras[0].camera.Get(), &ui);
    const auto* battle = frame.Of(&fog);
    ASSERT_TRUE(battle);
    EXPECT_TRUE(battle->Draws(&visible));
    EXPECT_FALSE(battle->Draws(&hidden));
    EXPECT_FALSE(battle->Draws(&off));
    EXPECT_FALSE(battle->Draws(&inactive));
    EXPECT_FALSE(battle->Draws(&behind));
    // No cube is on layer 5, the one layer in this camera's mask, yet the camera still has its
    // record.
    EXPECT_TRUE(frame.Of(&ui)->drawn.empty());
    // Moving the hidden unit to the drawn layer shows it in the next frame.
    hidden.GetObject().SetLayer(31);
    EXPECT_TRUE(Frame().Of(&fog)->Draws(&hidden));
    fog.SetEnabled(false);
    // A disabled camera has no record at all, rather than an empty one.
    EXPECT_EQ(Frame().Of(&fog), nullptr);
}

// SharedMaterial() hands out the material itself, so a change shows in every renderer that holds
// it. GetMaterial() gives the renderer a copy on the first call and the same copy after that.
TEST_F(RecordedFrameTest, SharedMaterialsChangeEveryHolderOwnCopiesOnlyTheirRenderer) {
    auto tileMat = std::make_shared<Material>(ShaderKind::Unlit);
    MeshRenderer& a = MakeCube("A", 0, tileMat);
    MeshRenderer& b = MakeCube("B", 0, tileMat);
    a.SharedMaterial()->SetColor({0, 0, 0, 0.6f});
    EXPECT_EQ(b.SharedMaterial()->Color(), glm::vec4(0, 0, 0, 0.6f));
    Material& own = b.GetMaterial();
    own.SetColor("_TintColor", {1, 0, 0, 0.3f});
    EXPECT_EQ(&b.GetMaterial(), &own) << "the copy is made once";
    // The shared material still has its white tint, so the red went to the copy alone.
    EXPECT_EQ(tileMat->GetColor("_TintColor"), glm::vec4(1.0f));
    EXPECT_EQ(a.SharedMaterial(), tileMat);
    // Once the copy exists it is also what SharedMaterial() returns for b; a still holds the
    // original.
    EXPECT_NE(b.SharedMaterial(), tileMat);
    b.SetSharedMaterial(tileMat);
    EXPECT_EQ(b.GetMaterial().GetColor("_TintColor"), glm::vec4(1.0f))
        << "a new shared material means a new copy of it";

    Material painted(ShaderKind::Painted);
    EXPECT_TRUE(painted.HasProperty("_Color1"));
    EXPECT_TRUE(painted.HasProperty("_Color2"));
    EXPECT_FALSE(painted.HasProperty("_AllPower"));
    // Reading a property the material lacks gives zero instead of failing.
    EXPECT_EQ(painted.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(painted.MainTextureScale(), glm::vec2(1, 1));
    painted.SetMainTextureOffset({-0.25f, 0});
    painted.SetMainTextureScale({3.5f, 1});
    // The main texture's offset and scale are the same values as those stored under "_MainTex",
    // whichever way they are reached.
    EXPECT_EQ(painted.GetTextureOffset("_MainTex"), glm::vec2(-0.25f, 0));
    EXPECT_EQ(painted.GetTextureScale("_MainTex"), glm::vec2(3.5f, 1));
}

TEST_F(RecordedFrameTest, LightsShadowsBloomBlurAndQualityAreRecorded) {
    Camera& cam = MakeCamera("Battle", 0, LayerMask::kEverything);
    MakeCube("Unit", 31);
    Object& sunObj = Object::Create("Sun");
    sunObj.GetTransform().SetEulerAngles({60, 0, 0});
    Light& sun = sunObj.AddComponent<Light>();
    // This pointer leads into the record of the last frame, so its checks come before the next
    // call of Frame().
    auto* rec = Frame().Of(&cam);
    EXPECT_EQ(rec->lights, 1);
    EXPECT_TRUE(rec->shadows);
    // The one cube is the one caster. The light casts shadows without being told to, until the
    // next line turns them off.
    EXPECT_EQ(rec->shadowCasters, 1);
    sun.shadows = Light::Shadows::None;
    EXPECT_FALSE(Frame().Of(&cam)->shadows);
    sun.GetObject().SetActive(false);
    EXPECT_EQ(Frame().Of(&cam)->lights, 0);

    auto& bloom = cam.GetObject().AddComponent<BloomEffect>();
    bloom.threshold = 0.7f;
    bloom.intensity = 1.5f;
    auto& blur = Object::Create("Blur").AddComponent<BlurEffect>();
    blur.size = 2.0f;
    // Both settings are out of range on purpose: 5 samples are recorded as 4, and a texture limit
    // of 9 as 3.
    QualitySettings::SetAntiAliasing(5);
    QualitySettings::SetTextureLimit(9);
    // A copy this time, not a reference, so that f can be assigned again after the effects are
    // switched off.
    auto f = Frame();
    EXPECT_TRUE(f.bloom);
    EXPECT_FLOAT_EQ(f.bloomThreshold, 0.7f);
    EXPECT_FLOAT_EQ(f.bloomIntensity, 1.5f);
    EXPECT_FLOAT_EQ(f.blurSize, 2.0f);
    EXPECT_EQ(f.antiAliasing, 4);
    EXPECT_EQ(f.textureLimit, 3);
    blur.SetEnabled(false);
    bloom.SetEnabled(false);
    f = Frame();
    EXPECT_FALSE(f.bloom);
    // With no enabled blur the size is recorded as 0, though the component still holds 2.
    EXPECT_FLOAT_EQ(f.blurSize, 0.0f);
}

TEST_F(RecordedFrameTest, TrailsWipeOnNegativeTimeAndParticlesFollowTheirControls) {
    Object& shot = Object::Create("Shot");
    auto& trail = shot.AddComponent<TrailRenderer>();
    trail.minVertexDistance = 0.01f;
    // Moves of 0.5 are far above the minimum distance of 0.01, so each of the five steps leaves a
    // point.
    for (int i = 0; i < 5; ++i) {
        shot.GetTransform().Translate({0.5f, 0, 0});
        Step();
    }
    EXPECT_GE(trail.PointCount(), 5);
    const float kept = trail.time;
    // A negative time empties the trail at the next step. Game code can thus move an object
    // elsewhere without a streak drawn between the two places.
    trail.time = -1.0f;
    Step();
    EXPECT_EQ(trail.PointCount(), 0);
    trail.time = kept;
    shot.GetTransform().Translate({0.5f, 0, 0});
    Step();
    // One point, not two: the wiped trail starts anew and is not joined to where it ended.
    EXPECT_EQ(trail.PointCount(), 1);

    Object& fx = Object::Create("Fx");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0.0f;
    // With a rate of 0 the burst of 25 at time 0 is the sole source, and a lifetime of exactly 10
    // seconds keeps any particle from dying during the test, so the counts are exact.
    ps.bursts = {{0.0f, 25}};
    ps.startLifetime = {10, 10};
    ps.loop = false;
    ps.duration = 1.0f;
    Step();
    EXPECT_EQ(ps.ParticleCount(), 25);
    // Emit adds its particles at once, without a step: 25 + 5 = 30.
    ps.Emit(5);
    EXPECT_EQ(ps.ParticleCount(), 30);
    ps.Stop(ParticleSystem::StopBehavior::StopEmitting);
    Step();
    EXPECT_EQ(ps.ParticleCount(), 30) << "stopping lets live particles fade naturally";
    ps.Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.ParticleCount(), 0);

    // From here the steady rate is the only source: 60 a second for half a second gives 30, none
    // of them old enough to die.
    ps.bursts.clear();
    ps.rateOverTime = 60.0f;
    ps.loop = true;
    ps.Play();
    Step(0.5f);
    const int afterHalf = ps.ParticleCount();
    EXPECT_EQ(afterHalf, 30);
    // Emission off stops new particles, while the 30 already there live on.
    ps.emissionEnabled = false;
    Step(0.5f);
    EXPECT_EQ(ps.ParticleCount(), afterHalf);
    ps.emissionEnabled = true;
    // Emission is on again, so a count that stays at 30 shows that the emitter runs on scaled
    // time, which a scale of 0 stops.
    Time::SetTimeScale(0.0f);
    Step(0.5f);
    EXPECT_EQ(ps.ParticleCount(), afterHalf) << "game time stands still";
}

// A box-shaped emitter draws each spark's place from its own seed, one coordinate at a time,
// so the same seed places the same sparks whichever compiler built the game (the sanitiser
// build once placed the battle's sparks elsewhere). The points are those the release build
// has always drawn; a box of three different sides tells the coordinates apart.
TEST_F(RecordedFrameTest, ABoxEmitterPlacesASeedsSparksAlikeInEveryBuild) {
    Object& fx = Object::Create("Sparks");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.rateOverTime = 0.0f;
    ps.shape = ParticleSystem::Shape::Box;
    ps.boxSize = {1.0f, 2.0f, 4.0f};
    // Size and speed are zero so that the bounds of a single particle shrink to its position;
    // b.min can then be compared with the expected point directly.
    ps.startSize = {0.0f, 0.0f};
    ps.startSpeed = {0.0f, 0.0f};
    // The box is centred on the emitter, so x stays within 0.5, y within 1 and z within 2 of it.
    // Changing how many random numbers a particle draws, or their order, changes these points.
    const std::vector<glm::vec3> expected = {{0.0609450f, 0.4389004f, -0.0493109f},
                                             {-0.4917630f, 0.6551821f, 0.3642476f},
                                             {0.3846906f, -0.7705843f, 0.8330235f}};
    for (const glm::vec3& at : expected) {
        // Clear leaves one particle for the bounds to measure, but does not restart the random
        // sequence: the three expected points differ.
        ps.Clear();
        ps.Emit(1);
        const Bounds b = ps.WorldBounds();
        EXPECT_NEAR(b.min.x, at.x, 1e-5f);
        EXPECT_NEAR(b.min.y, at.y, 1e-5f);
        EXPECT_NEAR(b.min.z, at.z, 1e-5f);
    }
}

TEST_F(RecordedFrameTest, LinesTargetsScreenAndOverlaysWithoutADisplay) {
    Object& route = Object::Create("Route");
    auto& line = route.AddComponent<LineRenderer>();
    line.SetPosition(0, {0, 0.25f, 0});
    line.SetPosition(1, {3, 0.25f, 0});
    // Setting a position past the end is ignored and does not lengthen the line, and reading one
    // gives the zero vector.
    line.SetPosition(7, {9, 9, 9});  // outside the list
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), glm::vec3(3, 0.25f, 0));
    EXPECT_EQ(line.GetPosition(7), glm::vec3(0.0f));

    Camera& stage = MakeCamera("Stage", 0, LayerMask::Of(20));
    // The mask admits layer 20 alone, so the target ends up holding just this colour. Its alpha of
    // 0 must survive the read-back too, as an icon needs a clear background.
    stage.backgroundColor = {0.2f, 0.4f, 0.6f, 0.0f};
    stage.targetTexture = std::make_shared<RenderTexture>(128, 128);
    Step();
    // ReadPixels takes its pixels from the active render texture, so the target is made active
    // first.
    RenderTexture::SetActive(stage.targetTexture);
    Texture icon(128, 128, false);
    icon.ReadPixels(0, 0, 128, 128, 0, 0);
    EXPECT_NEAR(icon.GetPixel(64, 64).b, 0.6f, 0.01f);
    EXPECT_NEAR(icon.GetPixel(64, 64).a, 0.0f, 0.01f);
    // Every pixel of the read-back is the cleared colour, to the last byte.
    const std::vector<std::uint8_t>& all = icon.Pixels();
    // Each byte is compared with the same channel of the first pixel: byte 6, a blue one, with
    // byte 2.
    for (std::size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], all[i % 4]) << "byte " << i;

    std::vector<int> order;
    // Added first but with order 10, this pass must still run after the one added next with the
    // default order.
    const HandlerId late = Graphics::AddOverlayPass([&] { order.push_back(2); }, 10);
    Graphics::AddOverlayPass([&] { order.push_back(1); });
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Graphics::RemoveOverlayPass(late);
    Step();
    // The list keeps growing over both frames; the second adds a 1 alone, since the late pass is
    // gone.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));

    Screen::SetResolution(1920, 1080, true);
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_TRUE(Screen::FullScreen());
    EXPECT_EQ(Screen::Resolutions().size(), 1u);
    Screen::SetResolution(10, 10, false);
    // A width of 10 is raised to the least allowed, 320.
    EXPECT_EQ(Screen::Width(), 320);
    // With no display there is no picture to save: the call returns false and logs one warning,
    // and does not throw.
    EXPECT_FALSE(Graphics::SaveScreenshot(dataDir / "shot.png"));
    EXPECT_EQ(CountLog(LogLevel::Warning, "Screenshot"), 1);
}

// A read-back lands at its place in the texture, and only the part of it that falls inside the
// texture is written: rows and columns off any edge are dropped, the rest stays as it was. The
// same for a target cleared to red and to clear black (four equal bytes).
TEST_F(RecordedFrameTest, AReadBackLandsAtItsPlaceAndIsCutAtTheTexturesEdges) {
    Camera& stage = MakeCamera("Stage", 0, LayerMask::Of(20));
    stage.targetTexture = std::make_shared<RenderTexture>(8, 8);
    struct Case {
        int width, height, destX, destY;
    };
    // Blue differs from both backgrounds, so a pixel left alone can be told from one written over.
    const glm::vec4 kept{0.0f, 0.0f, 1.0f, 1.0f};
    for (const glm::vec4 background : {glm::vec4{1.0f, 0.0f, 0.0f, 1.0f}, glm::vec4{0.0f}}) {
        stage.backgroundColor = background;
        Step();
        // Size, then place. 3x2 at (2,5) fits whole; 4x4 at (-2,-3) leaves columns 0 and 1 of row
        // 0; 5x3 at (6,6) leaves the 2x2 corner. The 8x8 at x = 9 and the 2x2 at x = -2 miss the
        // texture, and the 12x1 covers all of row 7.
        for (const Case c :
             {Case{8, 8, 0, 0}, Case{3, 2, 2, 5}, Case{4, 4, -2, -3}, Case{5, 3, 6, 6},
              Case{8, 8, 9, 0}, Case{2, 2, -2, 0}, Case{12, 1, -2, 7}}) {
            RenderTexture::SetActive(stage.targetTexture);
            Texture t(8, 8, false);
            t.Fill(kept);
            t.ReadPixels(0, 0, c.width, c.height, c.destX, c.destY);
            RenderTexture::SetActive(nullptr);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const bool inside = x >= c.destX && x < c.destX + c.width && y >= c.destY &&
                                        y < c.destY + c.height;
                    // Exact equality works here because every channel is 0 or 1, which bytes hold
                    // without rounding.
                    EXPECT_EQ(t.GetPixel(x, y), inside ? background : kept)
                        << c.width << "x" << c.height << " at " << c.destX << "," << c.destY
                        << ": pixel " << x << "," << y << " on " << background.a;
                }
        }
    }
}

// A headless run that does not ask for what was drawn plans no frame: its frames record
// nothing, yet a target still reads back as what its camera clears it to. A frame drawn on
// purpose records the cameras alone (no walk of the renderers); once the draws are asked for,
// the frames are recorded with what they draw.
TEST_F(RecordedFrameTest, WithoutRecordedDrawsOnlyTheCamerasAreRecorded) {
    RecordingDevice& recorder = *RecordingDevice::Current();
    recorder.RecordDraws(false);
    Camera& stage = MakeCamera("Stage", 0, LayerMask::kEverything);
    stage.targetTexture = std::make_shared<RenderTexture>(64, 64);
    // In front of the camera and on a layer it draws, so a count of 0 further down means that the
    // renderers were not walked, not that the cube was out of view.
    MakeCube("Seen", 0).GetTransform().SetPosition({0, 0, -5});
    const auto readBack = [&] {
        RenderTexture::SetActive(stage.targetTexture);
        Texture icon(64, 64, false);
        icon.ReadPixels(0, 0, 64, 64, 0, 0);
        RenderTexture::SetActive(nullptr);
        return icon.GetPixel(32, 32);
    };
    // Two colours in turn, so that a target still holding the first frame's clear would be
    // noticed.
    for (const glm::vec4 sky :
         {glm::vec4{0.2f, 0.4f, 0.6f, 1.0f}, glm::vec4{0.8f, 0.1f, 0.3f, 1}}) {
        stage.backgroundColor = sky;
        EXPECT_EQ(Frame().index, 0) << "no frame recorded";
        const glm::vec4 px = readBack();
        EXPECT_NEAR(px.r, sky.r, 0.01f);
        EXPECT_NEAR(px.b, sky.b, 0.01f);
    }
    // The counter may already stand above zero, so the next check is made against this value.
    const std::int64_t drawn = Graphics::FramesDrawn();

    // Called directly, not through a step, this draws a frame even though draws are not being
    // recorded.
    Graphics::RenderFrame();
    EXPECT_EQ(Graphics::FramesDrawn(), drawn + 1);
    const auto& frame = recorder.LastFrame();
    EXPECT_EQ(frame.index, 1);
    ASSERT_EQ(frame.cameras.size(), 1u);
    EXPECT_EQ(frame.cameras[0].camera.Get(), &stage);
    EXPECT_EQ(frame.cameras[0].drawCount, 0);
    EXPECT_TRUE(frame.cameras[0].drawn.empty());

    recorder.RecordDraws(true);
    EXPECT_EQ(Frame().cameras[0].drawCount, 1) << "the cube, once asked for";
    // Indexes count recorded frames: the stepped ones before left it at 0, the direct one made it
    // 1 and this one 2.
    EXPECT_EQ(recorder.LastFrame().index, 2);
}

// The camera keeps its view between changes; after each change to it, its parent or a copy of
// it, a point straight ahead is at the middle of the screen and one to its right and above is
// to the right of and above the middle.
TEST_F(RecordedFrameTest, TheCameraViewFollowsEveryMoveOfItOrItsParents) {
    Object& rig = Object::Create("Rig");
    Camera& cam = MakeCamera("Cam", 0, LayerMask::kEverything);
    cam.GetTransform().SetParent(&rig.GetTransform());
    Object& other = Object::Create("Other");
    struct Case {
        const char* what;
        void (*change)(Transform& rig, Transform& cam, Transform& other);
    };
    const Case cases[] = {
        {"nothing", [](Transform&, Transform&, Transform&) {}},
        {"camera moved",
         [](Transform&, Transform& c, Transform&) {
             c.Translate({3, 1, 0});
         }},
        {"camera turned",
         [](Transform&, Transform& c, Transform&) {
             c.SetEulerAngles({0, 40, 0});
         }},
        {"rig moved",
         [](Transform& r, Transform&, Transform&) {
             r.Translate({-2, 0, 7});
         }},
        {"rig turned",
         [](Transform& r, Transform&, Transform&) {
             r.SetEulerAngles({20, 0, 0});
         }},
        {"another moved",
         [](Transform&, Transform&, Transform& o) {
             o.Translate({1, 1, 1});
         }},
    };
    // The expected points come from the transform as it is now, while the projection uses the
    // camera's view; a view kept from before a move would put them elsewhere. The middle of the
    // 1280x720 screen is (640, 360).
    const auto check = [](const Camera& c, const char* what) {
        const Transform& t = c.GetTransform();
        const glm::vec3 ahead = t.Position() + t.Forward() * 5.0f;
        const glm::vec3 middle = c.WorldToScreenPoint(ahead);
        EXPECT_NEAR(middle.x, 640.0f, 1e-2f) << what;
        EXPECT_NEAR(middle.y, 360.0f, 1e-2f) << what;
        const glm::vec3 off = c.WorldToScreenPoint(ahead + t.Right() + t.Up());
        EXPECT_GT(off.x, 650.0f) << what;
        EXPECT_GT(off.y, 370.0f) << what;
    };
    for (const Case& k : cases) {
        // The check before the change makes the camera work out its view for the old pose, so
        // there is a kept view that the change has to renew. The changes add up from case to case.
        check(cam, k.what);
        k.change(rig.GetTransform(), cam.GetTransform(), other.GetTransform());
        check(cam, k.what);
    }
    // A copy placed elsewhere looks from its own place, not from the original's.
    Object& copy = Object::Instantiate(cam.GetObject());
    copy.GetTransform().SetPosition({30, -4, 2});
    check(*copy.GetComponent<Camera>(), "copy");
    // Moving the copy must leave the original's view alone as well.
    check(cam, "original after the copy");
}

TEST_F(RecordedFrameTest, CameraConvertsBetweenWorldAndScreen) {
    Camera& cam = MakeCamera("Cam", 0, LayerMask::kEverything);
    cam.GetTransform().SetPosition({0, 0, 0});
    const glm::vec3 ahead = cam.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 360.0f, 1e-3f);
    // The z of a screen point is the distance ahead of the camera in world units, not a 0 to 1
    // depth. ScreenToWorldPoint needs it to find the way back.
    EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);
    const glm::vec3 right = cam.WorldToScreenPoint({1, 1, 5});
    EXPECT_GT(right.x, 640.0f) << "+X is to the right";
    EXPECT_GT(right.y, 360.0f) << "+Y is up, from the lower-left corner";
    const glm::vec3 back = cam.ScreenToWorldPoint(right);
    EXPECT_NEAR(glm::distance(back, glm::vec3(1, 1, 5)), 0.0f, 1e-3f);
    cam.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    // The viewport is now the right half, from x = 640 to 1280, and its middle is 640 + 320 = 960.
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, 5}).x, 960.0f, 1e-3f);
    cam.isMain = true;
    EXPECT_EQ(Camera::Main(), &cam);
    cam.SetEnabled(false);
    // The main camera must be enabled as well as marked; with no other candidate the answer is
    // null.
    EXPECT_EQ(Camera::Main(), nullptr);
}
