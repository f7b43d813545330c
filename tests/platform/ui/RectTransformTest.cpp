/*
 * Checks where UI rectangles end up on screen: how the canvas turns pixels into its own units, how
 * a scaler picks that factor, and how anchors, pivot and size place an element in its parent.
 * Tests set the screen or scaler first, then run Step() before reading the canvas's factor or
 * size. Element geometry is read straight after a setter instead, so corners and anchored
 * positions must be current without a frame in between.
 */
#include "UiTestScene.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"

using namespace engine;

namespace {
class RectTransformTest : public UiTest {};

// Compares x and y only; the z of the expected vector plays no part, so a test that cares about
// depth has to check it separately.
void ExpectVec(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}
}  // namespace

TEST_F(RectTransformTest, CanvasCoversTheScreenAtItsScaleFactor) {
    Step();
    EXPECT_EQ(canvas->Size(), glm::vec2(1280, 720));
    canvas->SetScaleFactor(1.5f);
    Step();
    // Size is in canvas units, screen over factor, about 853.3 by 480 here, while the world
    // corners stay in pixels and still span 1280 by 720.
    EXPECT_NEAR(canvas->Size().x, 1280 / 1.5f, 1e-3);
    const auto c = canvas->Rect().WorldCorners();
    ExpectVec(c[0], {0, 0, 0}, "lower left in pixels");
    ExpectVec(c[2], {1280, 720, 0}, "upper right in pixels");
    EXPECT_EQ(canvas->ScreenToCanvas({300, 150}), glm::vec2(200, 100));
}

TEST_F(RectTransformTest, ScalerMatchesTheReferenceResolution) {
    auto& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.SetMode(CanvasScaler::Mode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1600, 900});
    // In this order, each row changing one input of the last: the screen, the match or the
    // reference resolution.
    struct Case {
        glm::vec2 screen;
        float match;
        // The two ratios of screen to reference are blended as powers: width ratio^(1 - match) *
        // height ratio^match. For 800x900 against 1600x900 at 0.5 that is sqrt(0.5 * 1), about
        // 0.707, where a plain average would give 0.75.
        float factor;
        glm::vec2 reference{1600, 900};
    };
    const Case cases[] = {
        {{1920, 1080}, 0.0f, 1.2f},
        {{1600, 900}, 0.5f, 1.0f},
        {{2400, 1080}, 1.0f, 1.2f},
        {{2400, 1080}, 0.0f, 1.5f},
        {{800, 900}, 0.5f, std::sqrt(0.5f)},
        {{800, 900}, 0.5f, 2.0f, {400, 450}},
        {{800, 900}, 0.5f, std::sqrt(8.0f), {400, 225}},
        {{1600, 1800}, 0.5f, std::sqrt(32.0f), {400, 225}},
    };
    for (const Case& c : cases) {
        scaler.SetReferenceResolution(c.reference);
        scaler.SetMatchWidthOrHeight(c.match);
        Screen::SetDrawableSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Step();
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4) << c.screen.x << "x" << c.screen.y;
        // Whatever the factor, the canvas must still fill the screen's width: 800 pixels at 0.707
        // are about 1131 units.
        EXPECT_NEAR(canvas->Size().x * canvas->ScaleFactor(), c.screen.x, 1e-2);
    }
}

// A scaler added to a canvas already fitted sets its factor from the next frame; one switched
// off or destroyed sets it no more, and the canvas keeps the last factor over a new screen.
TEST_F(RectTransformTest, ACanvasFollowsItsScalerOnlyWhileItHasOne) {
    Screen::SetDrawableSize(1920, 1080);
    Step();
    EXPECT_EQ(canvas->ScaleFactor(), 1.0f);
    auto& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.SetMode(CanvasScaler::Mode::ScaleWithScreenSize);
    // Both screens used here have the reference's shape, so the width and height ratios agree
    // (1920/1600 = 1080/900 = 1.2) and the match value does not matter.
    scaler.SetReferenceResolution({1600, 900});
    Step();
    EXPECT_NEAR(canvas->ScaleFactor(), 1.2f, 1e-4);
    scaler.SetEnabled(false);
    Screen::SetDrawableSize(1600, 900);
    Step();
    EXPECT_NEAR(canvas->ScaleFactor(), 1.2f, 1e-4) << "switched off";
    scaler.SetEnabled(true);
    Step();
    EXPECT_NEAR(canvas->ScaleFactor(), 1.0f, 1e-4) << "switched on again";
    // Brings the factor back to 1.2 before the scaler goes. A scaler still at work would give 1.0
    // on the 1600x900 screen below, so a kept 1.2 shows it has stopped.
    Screen::SetDrawableSize(1920, 1080);
    Step();
    Object::DestroyNow(&scaler);
    Step();
    Screen::SetDrawableSize(1600, 900);
    Step();
    Step();
    EXPECT_NEAR(canvas->ScaleFactor(), 1.2f, 1e-4) << "destroyed";
    // Only the factor is frozen; the size still follows the new screen.
    EXPECT_NEAR(canvas->Size().x, 1600 / 1.2f, 1e-2);
}

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheCorners) {
    Step();
    struct Case {
        const char* name;
        // Size is the anchor span times the parent's size plus sizeDelta, and the pivot sits at
        // the anchor point plus the anchored position. For "stretched", 1280 - 20 by 720 - 40
        // gives 1260x680 centred on (640, 360), so the corners are (10, 20) and (1270, 700).
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        glm::vec3 corner0, corner2;
    };
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {590, 335, 0},
         {690, 385, 0}},
        {"lower left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 0}, {110, 70, 0}},
        {"top right pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {-5, -5},
         {1175, 665, 0},
         {1275, 715, 0}},
        {"stretched",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {10, 20, 0},
         {1270, 700, 0}},
        {"stretched width",
         {0, 1},
         {1, 1},
         {0.5f, 1.0f},
         {0, 30},
         {0, 0},
         {0, 690, 0},
         {1280, 720, 0}},
    };
    for (const Case& c : cases) {
        Object& o = Object::Create(c.name, &canvasObject->GetTransform());
        auto& r = o.AddComponent<RectTransform>();
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchored);
        ExpectVec(r.WorldCorner(0), c.corner0, c.name);
        ExpectVec(r.WorldCorner(2), c.corner2, c.name);
        const auto k = r.WorldCorners();
        // Corners run from the lower left through upper left and upper right to lower right, so 1
        // and 3 mix the coordinates of 0 and 2.
        ExpectVec(k[1], {c.corner0.x, c.corner2.y, 0}, c.name);
        ExpectVec(k[3], {c.corner2.x, c.corner0.y, 0}, c.name);
    }
}

TEST_F(RectTransformTest, AnchoredElementsFollowTheirParentsSize) {
    RectTransform& panel = Element("Panel", nullptr, {100, 100}, {400, 300});
    Object& child = Object::Create("Child", &panel.GetTransform());
    auto& r = child.AddComponent<RectTransform>();
    r.SetAnchors({1, 1}, {1, 1});
    r.SetPivot({1, 1});
    r.SetSizeDelta({50, 50});
    ExpectVec(r.WorldCorner(2), {500, 400, 0}, "at the panel's top right");
    // The panel's lower left stays at (100, 100), so its right edge moves to 700, and the child
    // must follow though nothing was set on it.
    panel.SetSizeDelta({600, 300});
    ExpectVec(r.WorldCorner(2), {700, 400, 0}, "still at the top right");
}

TEST_F(RectTransformTest, LocalPositionSetOnTheTransformIsTakenOver) {
    RectTransform& r = Element("Item", nullptr, {0, 0}, {100, 100});
    // Written through the transform, not the rectangle, so the anchored position has to be worked
    // out back from it: (640, 360) + (30, 40) = (670, 400).
    r.GetTransform().SetLocalPosition({30, 40, 0});
    // The local position counts from the canvas's centre, the anchor is its lower left.
    EXPECT_EQ(r.AnchoredPosition(), glm::vec2(670, 400));
    r.SetLocalPosition({-10, 5, 7});
    EXPECT_EQ(r.AnchoredPosition(), glm::vec2(630, 365));
    EXPECT_EQ(r.LocalPosition().z, 7.0f);
    // Moving to another parent keeps the world position; the anchored position follows.
    RectTransform& other = Element("Other", nullptr, {200, 200}, {50, 50});
    r.SetAnchoredPosition({250, 260});
    r.GetTransform().SetParent(&other.GetTransform());
    ExpectVec(r.WorldPosition(), {250, 260, 7}, "world kept");
    // The new anchor point is the other element's lower left at (200, 200), hence 250 - 200 and
    // 260 - 200.
    EXPECT_NEAR(r.AnchoredPosition().x, 50, 1e-3);
    EXPECT_NEAR(r.AnchoredPosition().y, 60, 1e-3);
}

TEST_F(RectTransformTest, SizeOnOneAxisKeepsTheOther) {
    RectTransform& r = Element("Tip", nullptr, {0, 0}, {350, 30});
    r.SetHeight(75);
    EXPECT_EQ(r.Size(), glm::vec2(350, 75));
    Object& child = Object::Create("Fill", &r.GetTransform());
    auto& c = child.AddComponent<RectTransform>();
    c.SetAnchors({0, 0}, {1, 1});
    // With stretched anchors a width is stored as the difference from the parent's: 100 - 350 =
    // -250. The height stays 75 + 100 = 175.
    c.SetWidth(100);
    EXPECT_EQ(c.Size(), glm::vec2(100, 175)) << "sizeDelta keeps its other axis";
    EXPECT_EQ(c.SizeDelta(), glm::vec2(-250, 100));
}

TEST_F(RectTransformTest, ScreenPointsHitTurnedAndScaledRectangles) {
    RectTransform& r = Element("Icon", nullptr, {100, 100}, {100, 20});
    r.SetPivot({0.5f, 0.5f});
    r.SetAnchoredPosition({200, 200});
    // The icon covers x 150 to 250 and y 190 to 210; a quarter turn about its centre swaps those
    // extents.
    EXPECT_TRUE(r.ContainsScreenPoint({240, 205}));
    r.GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(r.ContainsScreenPoint({240, 205}));
    EXPECT_TRUE(r.ContainsScreenPoint({205, 240}));
    r.GetTransform().SetLocalEulerAngles({0, 0, 0});
    canvas->SetScaleFactor(2.0f);
    Step();
    // At factor 2 the icon covers pixels 300 to 500 by 380 to 420, so the point that hit before
    // now misses.
    EXPECT_TRUE(r.ContainsScreenPoint({480, 405}));
    EXPECT_FALSE(r.ContainsScreenPoint({240, 205}));
}
