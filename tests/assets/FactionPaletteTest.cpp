#include "support/KorvaneTest.h"

#include "assets/BattleEnvironments.h"
#include "assets/BattleReportAssets.h"
#include "assets/UiKit.h"
#include "assets/presentation/PresentationBlueprints.h"
#include "presentation/ColorManager.h"
#include "ui/battle/UITextOverlay.h"
#include "ui/battle/UIUnitOverlayManager.h"

#include "platform/Object.h"
#include "platform/ui/Canvas.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace Korvane {
namespace {

// CIE L*a*b* of an sRGB colour (D65).
glm::vec3 Lab(const glm::vec4& c) {
    auto lin = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    const float r = lin(c.r), g = lin(c.g), b = lin(c.b);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

// The floor: a faction's main paint is at least 12 L* lighter or darker than every battle
// ground, or, where it is about as light, at least 35 apart in colour (CIE76), so it never
// sinks into the ground; any two factions are at least 25 apart in colour.
constexpr float kLightnessFloor = 12.0f;
constexpr float kColourFloorOnGround = 35.0f;
constexpr float kColourFloorBetween = 25.0f;

class FactionPaletteTest : public KorvaneTest {};

TEST_F(FactionPaletteTest, EveryFactionsMainPaintStandsApartFromEveryGroundAndTheOthers) {
    engine::Object::Instantiate(PresentationBlueprints::Palette());
    const auto grounds = BattleEnvironments::TerrainColors();
    ASSERT_EQ(grounds.size(), 9u);
    std::vector<glm::vec3> paints;
    for (int idx = 0; idx < 12; ++idx) paints.push_back(Lab(ColorManager::GetHostileColor1(idx)));
    for (int idx = 0; idx < 12; ++idx) {
        for (std::size_t g = 0; g < grounds.size(); ++g) {
            const glm::vec3 ground = Lab(grounds[g]);
            const float dL = std::abs(paints[idx].x - ground.x);
            const float dE = glm::distance(paints[idx], ground);
            EXPECT_TRUE(dL >= kLightnessFloor || dE >= kColourFloorOnGround)
                << "faction " << idx << " on ground " << g << ": dL " << dL << ", dE " << dE;
        }
        for (int other = idx + 1; other < 12; ++other)
            EXPECT_GE(glm::distance(paints[idx], paints[other]), kColourFloorBetween)
                << "factions " << idx << " and " << other;
    }
}

// Lightness, not hue alone: every faction's main paint lies at least 7 L* from every ground (the
// grounds span L* 7 to 68, so a mid paint sits in one of their gaps), and the unit bars' fills
// and the floating texts at least 12 above every ground, on a plate darker than all of them.
TEST_F(FactionPaletteTest, PaintsBarsAndTextsDifferFromEveryGroundInLightness) {
    engine::Object::Instantiate(PresentationBlueprints::Palette());
    engine::Canvas& canvas = UiKit::MakeCanvas("BattleCanvas", nullptr, -1);
    BattleReportAssets::BuildWorldOverlays(canvas.GetTransform());
    const auto grounds = BattleEnvironments::TerrainColors();
    auto minDL = [&grounds](const glm::vec4& c) {
        float m = 100.0f;
        for (const glm::vec4& g : grounds) m = std::min(m, std::abs(Lab(c).x - Lab(g).x));
        return m;
    };
    for (int idx = 0; idx < 12; ++idx)
        EXPECT_GE(minDL(ColorManager::GetHostileColor1(idx)), 7.0f) << "faction " << idx;
    using Korvane_UI::UITextOverlay;
    using Korvane_UI::UIUnitOverlayManager;
    const std::vector<std::pair<const char*, glm::vec4>> light = {
        {"friendly hull", UIUnitOverlayManager::GetFriendlyHPColor()},
        {"hostile hull", UIUnitOverlayManager::GetHostileHPColor()},
        {"friendly shield", UIUnitOverlayManager::GetFriendlySHColor()},
        {"hostile shield", UIUnitOverlayManager::GetHostileSHColor()},
        {"hull damage", UITextOverlay::GetColorHullN()},
        {"hull repair", UITextOverlay::GetColorHullP()},
        {"shield damage", UITextOverlay::GetColorShieldN()},
        {"shield restore", UITextOverlay::GetColorShieldP()}};
    float darkest = 100.0f;
    for (const glm::vec4& g : grounds) darkest = std::min(darkest, Lab(g).x);
    for (const auto& [what, c] : light) {
        EXPECT_GE(minDL(c), 12.0f) << what;
        for (const glm::vec4& g : grounds) EXPECT_GT(Lab(c).x, Lab(g).x) << what;
    }
    EXPECT_LT(Lab(UiKit::kNight).x, darkest) << "the bars' plate and track";
}

}  // namespace
}  // namespace Korvane
