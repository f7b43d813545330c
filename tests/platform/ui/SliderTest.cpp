/*
 * Checks a slider's value rules, its fill geometry and its response to dragging. Make builds the
 * same tree for the three tests, and the expected numbers follow from its placement: the track
 * runs from x 100 to x 300, so 50 units are a quarter of the range. Values arrive through SetValue
 * or the pointer, and the tests read them back from Value, the fill's corners and the list of
 * values that ValueChanged reported.
 */
#include "UiTestScene.h"
#include "platform/ui/Slider.h"

using namespace engine;

namespace {
class SliderTest : public UiTest {
protected:
    // A slider 200 units wide at (100, 100) with a fill area and a fill.
    Slider& Make() {
        RectTransform& root = Element("Slider", nullptr, {100, 100}, {200, 20});
        Slider& s = root.GetObject().AddComponent<Slider>();
        RectTransform& area = Element("Fill Area", &root.GetTransform(), {0, 0}, {0, 0});
        // Stretched anchors with a zero size delta make the area as large as the slider, so the
        // fill's corners can be checked against x 100 and 300.
        area.SetAnchors({0, 0}, {1, 1});
        RectTransform& fill = Panel("Fill", &area.GetTransform(), {0, 0}, {0, 0});
        fill.SetSizeDelta({0, 0});
        s.SetFillRect(&fill);
        root.GetObject().AddComponent<Image>();
        return s;
    }
};
}  // namespace

TEST_F(SliderTest, WholeNumbersRoundTheValue) {
    Slider& s = Make();
    s.SetRange(0, 10);
    s.SetWholeNumbers(true);
    std::vector<float> seen;
    s.ValueChanged().Add([&](float v) { seen.push_back(v); });
    struct Case {
        float set, expected;
    };
    // Halves go to the even neighbour (2.5 to 2, 3.5 to 4), and values outside the range are held
    // at its ends (-4 to 0, 12 to 10). Neighbouring cases give different results, so each one
    // raises an event.
    const Case cases[] = {{3.4f, 3}, {3.6f, 4}, {2.5f, 2}, {3.5f, 4}, {-4, 0}, {12, 10}, {7, 7}};
    for (const Case& c : cases) {
        s.SetValue(c.set);
        EXPECT_EQ(s.Value(), c.expected) << c.set;
    }
    EXPECT_EQ(seen, (std::vector<float>{3, 4, 2, 4, 0, 10, 7}));
    s.SetValue(7.2f);
    EXPECT_EQ(seen.size(), 7u) << "no event when the value stays";
    s.SetValueWithoutNotify(1);
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(s.Value(), 1.0f);
}

TEST_F(SliderTest, FillShowsTheValue) {
    Slider& s = Make();
    s.SetValue(0.25f);
    // A quarter of 200 units from the left edge: 100 + 50 = 150.
    EXPECT_NEAR(s.FillRect()->WorldCorner(2).x, 150, 1e-3);
    EXPECT_NEAR(s.FillRect()->WorldCorner(0).x, 100, 1e-3);
    ASSERT_NE(s.FillImage(), nullptr);
    s.SetDirection(Slider::Direction::RightToLeft);
    // Filled from the right edge, the same quarter starts at 300 - 50 = 250.
    EXPECT_NEAR(s.FillRect()->WorldCorner(0).x, 250, 1e-3);
    // An empty range leaves nothing to divide by; the normalized value must then be 0, not NaN.
    s.SetRange(5, 5);
    EXPECT_EQ(s.NormalizedValue(), 0.0f);
}

TEST_F(SliderTest, DraggingStepsThroughWholeNumbers) {
    Slider& s = Make();
    s.SetRange(0, 4);
    s.SetWholeNumbers(true);
    std::vector<float> seen;
    s.ValueChanged().Add([&](float v) { seen.push_back(v); });
    Mouse({130, 110}, true);  // 15% of the way: rounds to 1
    EXPECT_EQ(s.Value(), 1.0f);
    // At x 180 the value is 0.4 * 4 = 1.6, which rounds to 2; 3 comes at x 230 and 4 at x 280. The
    // moves between them round to the value already held and must add no event.
    for (float x = 130; x <= 300; x += 10) Mouse({x, 110}, true);
    Mouse({300, 110}, false);
    EXPECT_EQ(s.Value(), 4.0f);
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 4})) << "each whole step once";
    s.SetInteractable(false);
    Mouse({110, 110}, true);
    Mouse({110, 110}, false);
    EXPECT_EQ(s.Value(), 4.0f) << "not interactable: the pointer does nothing";
}
