/*
 * Sets a screen size, lets ResolutionControl fit a CanvasScaler during one frame and checks the
 * resulting reference resolution. The height is shared through a static member, which must hold a
 * usable value even before any fit.
 */
#include "presentation/ResolutionControl.h"

#include "platform/Object.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"

#include "support/KorvaneTest.h"

namespace Korvane {
namespace {

class ResolutionControlTest : public KorvaneTest {};

TEST_F(ResolutionControlTest, KeepsTheWidthOnNarrowScreensAndTheHeightOnWideOnes) {
    struct Case {
        int w, h;
        float refWidth, refHeight;
    };
    // Screens narrower than 16:9 keep the width of 1600, so 1024x768 gives 1600 * 768 / 1024 =
    // 1200 for the height. Wider ones keep the height of 900, so 2:1 gives a width of 1800.
    const Case cases[] = {
        {1024, 768, 1600.0f, 1200.0f},  // 4:3
        {2000, 1000, 1800.0f, 900.0f},  // 2:1
        {1280, 720, 1600.0f, 900.0f},   // exactly 16:9
        {1920, 1080, 1600.0f, 900.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::SetDrawableSize(c.w, c.h);
        engine::Object& root = engine::Object::Create("Canvas");
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        root.AddComponent<ResolutionControl>();
        Step();
        EXPECT_FLOAT_EQ(ResolutionControl::refHeight, c.refHeight);
        EXPECT_FLOAT_EQ(scaler.ReferenceResolution().x, c.refWidth);
        EXPECT_FLOAT_EQ(scaler.ReferenceResolution().y, c.refHeight);
        engine::Object::DestroyNow(&root);
    }
}

TEST_F(ResolutionControlTest, ReadsTheSixteenByNineHeightBeforeAnyFitAndOnAnEmptyScreen) {
    EXPECT_FLOAT_EQ(ResolutionControl::refHeight, 900.0f);
    EXPECT_FLOAT_EQ(ResolutionControl::ReferenceHeight(0.0f, 0.0f), 900.0f);
}

}  // namespace
}  // namespace Korvane
