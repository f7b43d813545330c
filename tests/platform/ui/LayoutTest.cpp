#include "UiTestScene.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {
class LayoutTest : public UiTest {
protected:
    std::vector<RectTransform*> Rows(RectTransform& parent, int n, glm::vec2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(&Panel("Row" + std::to_string(i), &parent.GetTransform(), {0, 0}, size));
        return out;
    }
};
}  // namespace

TEST_F(LayoutTest, VerticalGroupStacksRowsFromTheTop) {
    RectTransform& list = Element("List", nullptr, {100, 100}, {300, 500});
    auto& group = list.GetObject().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({5, 5, 10, 0});
    group.SetSpacing(4);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandHeight(false);
    auto rows = Rows(list, 3, {50, 40});
    rows[1]->GetObject().SetActive(false);
    Step();
    EXPECT_EQ(rows[0]->Size(), glm::vec2(290, 40)) << "width controlled and expanded";
    EXPECT_NEAR(rows[0]->WorldCorner(1).y, 590, 1e-3);
    EXPECT_NEAR(rows[0]->WorldCorner(1).x, 105, 1e-3);
    EXPECT_NEAR(rows[2]->WorldCorner(1).y, 590 - 44, 1e-3) << "inactive rows take no room";
    EXPECT_NEAR(group.PreferredHeight(), 10 + 40 + 4 + 40, 1e-3);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareRoomByFlexibleSize) {
    RectTransform& bar = Element("Bar", nullptr, {0, 0}, {400, 50});
    auto& group = bar.GetObject().AddComponent<HorizontalLayoutGroup>();
    group.SetChildForceExpandWidth(false);
    auto cells = Rows(bar, 3, {10, 10});
    for (int i = 0; i < 3; ++i) {
        auto& e = cells[static_cast<std::size_t>(i)]->GetObject().AddComponent<LayoutElement>();
        e.SetPreferredWidth(100);
        e.SetFlexibleWidth(i == 2 ? 1.0f : 0.0f);
    }
    Step();
    EXPECT_NEAR(cells[0]->Size().x, 100, 1e-3);
    EXPECT_NEAR(cells[2]->Size().x, 200, 1e-3);
    EXPECT_NEAR(cells[2]->WorldCorner(0).x, 200, 1e-3);
    EXPECT_NEAR(cells[1]->Size().y, 50, 1e-3) << "height controlled and expanded";
}

TEST_F(LayoutTest, IgnoredChildrenAreLeftAlone) {
    RectTransform& bar = Element("Bar", nullptr, {0, 0}, {400, 50});
    bar.GetObject().AddComponent<HorizontalLayoutGroup>();
    auto cells = Rows(bar, 2, {10, 10});
    cells[0]->GetObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    cells[0]->SetAnchoredPosition({7, 7});
    Step();
    EXPECT_EQ(cells[0]->AnchoredPosition(), glm::vec2(7, 7));
    EXPECT_NEAR(cells[1]->Size().x, 400, 1e-3);
}

TEST_F(LayoutTest, GridFillsRowsOfCells) {
    RectTransform& grid = Element("Grid", nullptr, {0, 0}, {300, 400});
    auto& g = grid.GetObject().AddComponent<GridLayoutGroup>();
    g.SetCellSize({90, 90});
    g.SetSpacing({10, 10});
    auto cells = Rows(grid, 7, {1, 1});
    Step();
    struct Case {
        int index;
        glm::vec2 topLeft;
    };
    const Case cases[] = {
        {0, {0, 400}}, {1, {100, 400}}, {2, {200, 400}}, {3, {0, 300}}, {6, {0, 200}}};
    for (const Case& c : cases) {
        const glm::vec3 tl = cells[static_cast<std::size_t>(c.index)]->WorldCorner(1);
        EXPECT_NEAR(tl.x, c.topLeft.x, 1e-3) << c.index;
        EXPECT_NEAR(tl.y, c.topLeft.y, 1e-3) << c.index;
        EXPECT_EQ(cells[static_cast<std::size_t>(c.index)]->Size(), glm::vec2(90, 90));
    }
    g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    Step();
    EXPECT_NEAR(cells[2]->WorldCorner(1).y, 300, 1e-3);
    EXPECT_NEAR(g.PreferredHeight(), 4 * 90 + 3 * 10, 1e-3);
}

TEST_F(LayoutTest, FittedListOfWrappedTextsGrowsWithItsRows) {
    RectTransform& list = Element("List", nullptr, {0, 0}, {200, 10});
    auto& group = list.GetObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    auto& fit = list.GetObject().AddComponent<ContentSizeFitter>();
    fit.SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    std::vector<Text*> texts;
    for (int i = 0; i < 2; ++i) {
        RectTransform& r = Element("Line", &list.GetTransform(), {0, 0}, {10, 10});
        Text& t = r.GetObject().AddComponent<Text>();
        t.SetFontSize(16);
        t.SetText("several words that wrap onto more than one line");
        texts.push_back(&t);
    }
    Step();
    // The heights are asked after the widths are set, so each text wraps at the list's width.
    EXPECT_EQ(texts[0]->Rect()->Size().x, 200.0f);
    EXPECT_GT(texts[0]->Layout().lines.size(), 1u);
    EXPECT_NEAR(list.Size().y, texts[0]->PreferredHeight() + texts[1]->PreferredHeight(), 1e-3);
}
