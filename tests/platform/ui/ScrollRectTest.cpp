#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"

using namespace engine;

namespace {
class ScrollRectTest : public UiTest {
protected:
    // A view 300 high at (100, 100) over a content of `rows` rows of 50, anchored at the top.
    void Make(int rows) {
        RectTransform& view = Panel("Scroll", nullptr, {100, 100}, {200, 300});
        view.GetObject().AddComponent<RectMask>();
        scroll = &view.GetObject().AddComponent<ScrollRect>();
        Object& c = Object::Create("Content", &view.GetTransform());
        content = &c.AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 50.0f * rows});
        scroll->SetContent(content);
        for (int i = 0; i < rows; ++i) {
            RectTransform& row =
                Panel("Row" + std::to_string(i), &c.GetTransform(), {0, 0}, {200, 50});
            row.SetAnchors({0, 1}, {0, 1});
            row.SetPivot({0, 1});
            row.SetAnchoredPosition({0, -50.0f * i});
            buttons.push_back(&row.GetObject().AddComponent<Button>());
        }
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> buttons;
};
}  // namespace

TEST_F(ScrollRectTest, ScrollToTopAndNormalizedPositions) {
    Make(10);
    Step();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 1e-3) << "500 of content in a 300 view";
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 1e-3);
    scroll->ScrollToTop();
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);
    // A content shorter than the view stays at the top.
    content->SetSizeDelta({0, 100});
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);
}

TEST_F(ScrollRectTest, WheelAndDragMoveTheContentWithinItsEnds) {
    Make(10);
    Mouse({150, 300}, false);
    input.mouse.scroll = {0, -2};  // towards the player: further down the list
    Step();
    input.mouse.scroll = {0, 0};
    EXPECT_NEAR(content->AnchoredPosition().y, 60, 1e-3);
    input.mouse.scroll = {0, -50};
    Step();
    input.mouse.scroll = {0, 0};
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 1e-3) << "held at the bottom end";
    // Dragging up from a row scrolls, and the row gets no click.
    scroll->ScrollToTop();
    int clicks = 0;
    buttons[2]->Clicked().Add([&] { ++clicks; });
    Mouse({150, 280}, true);
    for (float y = 290; y <= 380; y += 10) Mouse({150, y}, true);
    Mouse({150, 380}, false);
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 1e-3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, RowsOutsideTheViewAreClippedFromHits) {
    Make(10);
    Step();
    // Row 7 lies below the view (y from 100 downwards); the point is outside the mask.
    EXPECT_EQ(EventSystem::RaycastTopmost({150, 50}), nullptr);
    EXPECT_EQ(EventSystem::RaycastTopmost({150, 380}), &buttons[0]->GetObject());
}
