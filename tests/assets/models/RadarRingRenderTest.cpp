// The star map's radar ring is one camera-facing particle whose square just holds the ring: at
// every texture detail the ring must fade out before the square's edge, or the square's sides
// cut straight lines through it.
#include "platform/render/RenderTest.h"

#include "assets/models/StarMapBackdrops.h"

#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <string>

namespace Korvane {
namespace {

float Brightest(const glm::vec4& c) {
    return std::max({c.r, c.g, c.b});
}

class RadarRingRenderTest : public RenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(RadarRingRenderTest, TheRingFadesOutInsideItsSquare) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::QualitySettings::SetTextureLimit(GetParam());
    engine::Object& camObj = engine::Object::Create("Camera");
    camObj.GetTransform().SetPosition({0, 0, -10});
    engine::Camera& cam = camObj.AddComponent<engine::Camera>();
    cam.backgroundColor = {0, 0, 0, 1};
    engine::Object& ring = engine::Object::Instantiate(StarMapBackdrops::RadarRing());
    auto* ps = ring.GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    constexpr float kHalf = 3.0f;
    ps->startSize = {2.0f * kHalf, 2.0f * kHalf};
    ps->Simulate(3.0f);
    Step();
    SaveScreenshot("radar_ring_detail" + std::to_string(GetParam()));

    auto at = [&](float x, float y) {
        const glm::vec3 s = cam.WorldToScreenPoint({x, y, 0});
        return Brightest(ScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y)));
    };
    // The rim's peak on the right and on the top, against the last pixels inside the square.
    float peakRight = 0.0f, peakTop = 0.0f;
    for (float r = 0.85f * kHalf; r <= 0.99f * kHalf; r += 0.01f) {
        peakRight = std::max(peakRight, at(r, 0));
        peakTop = std::max(peakTop, at(0, r));
    }
    ASSERT_GT(peakRight, 0.1f) << "the rim is drawn";
    EXPECT_LT(at(0.997f * kHalf, 0), 0.3f * peakRight) << "cut on the right";
    EXPECT_LT(at(-0.997f * kHalf, 0), 0.3f * peakRight) << "cut on the left";
    EXPECT_LT(at(0, 0.997f * kHalf), 0.3f * peakTop) << "cut at the top";
}

// 0 is the full texture detail; 3, the lowest, is the first run's.
INSTANTIATE_TEST_SUITE_P(TextureDetail, RadarRingRenderTest, ::testing::Values(0, 3));

}  // namespace
}  // namespace Korvane
