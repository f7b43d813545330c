/*
 * Builds small element trees under a canvas, runs frames with Step and checks where groups,
 * fitters and layout elements put the rectangles. The first tests compare sizes and corners with
 * worked numbers; y grows upward, so a list at y 100 that is 500 high has its top at 600. The
 * later ones mostly let the layout settle, keep a snapshot or a UiSystem counter, make one change
 * and check that it shows, or that nothing ran again. Loops that build a scene for each case
 * destroy it at the end, so that the next snapshot does not hold both.
 */
#include "UiTestScene.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {
class LayoutTest : public UiTest {
protected:
    // Makes n panels, Row0 onward, in the sibling order the groups lay out. The given size
    // survives along an axis the group does not control: in the first test a 50 by 40 row becomes
    // 290 by 40.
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
    // Left 5, right 5, top 10, bottom 0: a row gets 300 - 10 = 290 of the width and starts at x
    // 105, and the first row's top is 600 - 10 = 590.
    group.SetPadding({5, 5, 10, 0});
    group.SetSpacing(4);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandHeight(false);
    auto rows = Rows(list, 3, {50, 40});
    // With the middle row hidden, the third stands one row and one gap below the first, 40 + 4 =
    // 44.
    rows[1]->GetObject().SetActive(false);
    Step();
    EXPECT_EQ(rows[0]->Size(), glm::vec2(290, 40)) << "width controlled and expanded";
    EXPECT_NEAR(rows[0]->WorldCorner(1).y, 590, 1e-3);
    EXPECT_NEAR(rows[0]->WorldCorner(1).x, 105, 1e-3);
    EXPECT_NEAR(rows[2]->WorldCorner(1).y, 590 - 44, 1e-3) << "inactive rows take no room";
    // Top padding, two active rows and one gap make 94; counting the hidden row would add another
    // 44.
    EXPECT_NEAR(group.PreferredHeight(), 10 + 40 + 4 + 40, 1e-3);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareRoomByFlexibleSize) {
    RectTransform& bar = Element("Bar", nullptr, {0, 0}, {400, 50});
    auto& group = bar.GetObject().AddComponent<HorizontalLayoutGroup>();
    // Forced expansion would give the other cells a share of the spare width too, and the flexible
    // sizes would not decide alone.
    group.SetChildForceExpandWidth(false);
    auto cells = Rows(bar, 3, {10, 10});
    for (int i = 0; i < 3; ++i) {
        auto& e = cells[static_cast<std::size_t>(i)]->GetObject().AddComponent<LayoutElement>();
        e.SetPreferredWidth(100);
        // Three preferred widths of 100 leave 100 of the bar's 400 spare. The last cell alone has
        // a flexible share, so it grows to 200 and starts at x 200.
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
    // Set before the frame runs, so a group that still handled this cell would overwrite it.
    cells[0]->SetAnchoredPosition({7, 7});
    Step();
    EXPECT_EQ(cells[0]->AnchoredPosition(), glm::vec2(7, 7));
    // The other cell gets the full 400, so the ignored one takes no share of the width either.
    EXPECT_NEAR(cells[1]->Size().x, 400, 1e-3);
}

TEST_F(LayoutTest, GridFillsRowsOfCells) {
    RectTransform& grid = Element("Grid", nullptr, {0, 0}, {300, 400});
    auto& g = grid.GetObject().AddComponent<GridLayoutGroup>();
    // Three cells and two gaps need 3 * 90 + 2 * 10 = 290 of the 300 width and a fourth would need
    // 390, so a row holds three.
    g.SetCellSize({90, 90});
    g.SetSpacing({10, 10});
    auto cells = Rows(grid, 7, {1, 1});
    Step();
    struct Case {
        int index;
        glm::vec2 topLeft;
    };
    // Cells step by 100 both ways from the top left at (0, 400); cell 6 opens the third row at 400
    // - 200 = 200.
    const Case cases[] = {
        {0, {0, 400}}, {1, {100, 400}}, {2, {200, 400}}, {3, {0, 300}}, {6, {0, 200}}};
    for (const Case& c : cases) {
        const glm::vec3 tl = cells[static_cast<std::size_t>(c.index)]->WorldCorner(1);
        EXPECT_NEAR(tl.x, c.topLeft.x, 1e-3) << c.index;
        EXPECT_NEAR(tl.y, c.topLeft.y, 1e-3) << c.index;
        EXPECT_EQ(cells[static_cast<std::size_t>(c.index)]->Size(), glm::vec2(90, 90));
    }
    // Two columns put cell 2 at the start of the second row, with its top at 300, and spread seven
    // cells over four rows.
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
    // The fitter replaces the starting height of 10 with the height the group prefers, here the
    // sum of the two texts.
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

namespace {

// Every rectangle's size and place under the canvas, to tell whether a frame moved any.
class LaidOutTest : public LayoutTest {
protected:
    struct Placed {
        std::string name;
        glm::vec2 size, place;
        // Compares floats exactly, without a tolerance: a frame that lays nothing out must leave
        // the very same values.
        bool operator==(const Placed&) const = default;
        // Lets a failed EXPECT_EQ print names and numbers instead of raw bytes.
        friend std::ostream& operator<<(std::ostream& out, const Placed& p) {
            return out << p.name << " " << p.size.x << "x" << p.size.y << " at " << p.place.x << ","
                       << p.place.y;
        }
    };
    // Starts from the canvas object, so objects under other roots are left out. An element added
    // or removed makes two snapshots differ as well.
    std::vector<Placed> Snapshot() const {
        std::vector<Placed> out;
        for (RectTransform* r : canvasObject->GetComponentsInChildren<RectTransform>())
            out.push_back({r->GetObject().Name(), r->Size(), glm::vec2(r->LocalPosition())});
        return out;
    }
    // Frames until one lays nothing out (a pass that moved anything is followed by another).
    void Settle() {
        // A fixed number of frames; baselines for the snapshot and the pass count are taken after
        // it.
        for (int i = 0; i < 4; ++i) Step();
    }
    // Wrapping is off so that the label's preferred width follows its text, and a changed text can
    // show as a changed width.
    Text& Cell(RectTransform& bar, const std::string& name, const std::string& text) {
        RectTransform& r = Element(name, &bar.GetTransform(), {0, 0}, {10, 10});
        Text& t = r.GetObject().AddComponent<Text>();
        t.SetFontSize(16);
        t.SetWrap(false);
        t.SetText(text);
        return t;
    }
};

}  // namespace

TEST_F(LaidOutTest, AFrameWithNothingChangedLaysNothingOut) {
    RectTransform& bar = Element("Bar", nullptr, {0, 0}, {600, 40});
    auto& group = bar.GetObject().AddComponent<HorizontalLayoutGroup>();
    group.SetChildForceExpandWidth(false);
    Cell(bar, "Left", "Hull");
    Cell(bar, "Right", "Shield");
    Step();
    // Taken after a single frame, before settling, so the last check also shows that the first
    // frame already put everything in its final place.
    const auto laidOut = Snapshot();
    Settle();
    const std::size_t passes = UiSystem::LayoutPassCount();
    Step();
    Step();
    EXPECT_EQ(UiSystem::LayoutPassCount(), passes);
    EXPECT_EQ(Snapshot(), laidOut);
}

// A row of three labels sized to their texts: the middle one's text changes.
TEST_F(LaidOutTest, AChangedTextMovesItsSiblingsOnlyWhenItsSizeChanges) {
    struct Case {
        const char* text;
        int rightMoves;  // the right label's move: -1 left, 0 none, 1 right
    };
    // The right label follows the middle one in the row, so it moves by the middle one's change in
    // width: bold or extra characters push it right, fewer pull it left.
    const Case cases[] = {
        {"121", 0},  // digits share one advance: the same width
        {"<b>1</b>20", 1}, {"12000", 1}, {"12", -1}, {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RectTransform& bar = Element("Bar", nullptr, {0, 0}, {600, 40});
        auto& group = bar.GetObject().AddComponent<HorizontalLayoutGroup>();
        group.SetChildForceExpandWidth(false);
        Cell(bar, "Left", "Hull");
        Text& middle = Cell(bar, "Middle", "120");
        Text& right = Cell(bar, "Right", "Shield");
        Settle();
        const float rightWas = right.Rect()->WorldCorner(0).x;
        const auto laidOut = Snapshot();
        const std::size_t passes = UiSystem::LayoutPassCount();
        const std::size_t rebuilds = middle.RebuildCount();
        middle.SetText(c.text);
        Step();
        UiMesh mesh;
        // Asks for the mesh under the new text before RebuildCount is read.
        UiSystem::BuildMesh(mesh);
        // Tags are not shown: "<b>1</b>20" appears as "120", the same characters as before, yet
        // its bold digit makes it wider.
        EXPECT_EQ(middle.ShownText(), RichText::Strip(c.text));
        EXPECT_GT(middle.RebuildCount(), rebuilds) << "its own quads are made again";
        const float moved = right.Rect()->WorldCorner(0).x - rightWas;
        // The text's own quads are redone even at an equal width; it is the layout that must stand
        // still, hence the exact comparisons.
        if (c.rightMoves == 0) {
            EXPECT_EQ(moved, 0.0f);
            EXPECT_EQ(Snapshot(), laidOut);
            EXPECT_EQ(UiSystem::LayoutPassCount(), passes) << "nothing is laid out again";
        } else {
            // Reduces the move to its sign, since the distance depends on the font.
            EXPECT_EQ(moved > 0.0f ? 1 : moved < 0.0f ? -1 : 0, c.rightMoves);
            EXPECT_NEAR(middle.Rect()->Size().x, middle.PreferredWidth(), 1e-4)
                << "the label takes its new width";
            EXPECT_GT(UiSystem::LayoutPassCount(), passes);
        }
        Object::DestroyNow(&bar.GetObject());
        Step();
    }
}

// A wrapped text in a fitted column: a change that keeps its width but adds a line grows the
// column, and a change of the same size leaves the column as it was.
TEST_F(LaidOutTest, AChangedWrappedTextGrowsItsFittedColumnByItsHeight) {
    RectTransform& list = Element("List", nullptr, {0, 0}, {200, 10});
    auto& group = list.GetObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    list.GetObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::Fit::PreferredSize);
    RectTransform& line = Element("Line", &list.GetTransform(), {0, 0}, {10, 10});
    Text& text = line.GetObject().AddComponent<Text>();
    text.SetFontSize(16);
    text.SetText("one line");
    RectTransform& below = Element("Below", &list.GetTransform(), {0, 0}, {10, 10});
    // A fixed height of 30 for this row means that a change in the column's height comes from the
    // text alone.
    below.GetObject().AddComponent<LayoutElement>().SetPreferredHeight(30);
    Settle();
    const float height = list.Size().y;
    // How far the row below stands from the column's top.
    const auto belowDepth = [&] { return list.WorldCorner(1).y - below.WorldCorner(1).y; };
    const float depth = belowDepth();
    // One letter differs and the text still takes one line, so its height stays the same.
    text.SetText("one lime");
    Step();
    EXPECT_EQ(list.Size().y, height);
    EXPECT_EQ(belowDepth(), depth);
    text.SetText("several words that wrap onto more than one line");
    Step();
    EXPECT_GT(text.Layout().lines.size(), 1u);
    // With L as the height of one line, the column goes from L + 30 to the wrapped height + 30.
    // The first new line supplies L, as the font size has not changed.
    EXPECT_NEAR(list.Size().y, height + text.PreferredHeight() - text.Layout().lines[0].height,
                1e-3);
    EXPECT_GT(belowDepth(), depth) << "the row below moves down";
}

// Each setting the layout reads, changed after the layout has settled, shows at the next frame.
TEST_F(LaidOutTest, EachLayoutSettingShowsAtTheNextFrame) {
    // Pointers into the scene of one case. They dangle once the loop body destroys it, so a new
    // Scene is filled each time.
    struct Scene {
        HorizontalLayoutGroup* bar;
        GridLayoutGroup* grid;
        ContentSizeFitter* fitter;
        LayoutElement* element;
        Image* image;
        Text* text;
        Text* tall;  // sized to its text's height
        RectTransform* gridRect;
    };
    struct Case {
        const char* name;
        // A plain function pointer, so a change cannot capture anything and reaches the scene
        // through its argument.
        void (*change)(Scene&);
    };
    const Case cases[] = {
        {"padding", [](Scene& s) { s.bar->SetPadding({.left = 7}); }},
        {"child alignment", [](Scene& s) { s.bar->SetChildAlignment(TextAnchor::LowerRight); }},
        {"spacing", [](Scene& s) { s.bar->SetSpacing(9); }},
        {"expand width", [](Scene& s) { s.bar->SetChildForceExpandWidth(true); }},
        {"expand height", [](Scene& s) { s.bar->SetChildForceExpandHeight(false); }},
        {"cell size",
         [](Scene& s) {
             // Up to three cells of width 30 fit across the grid's 100, where a width of 40 allows
             // two at most, so cells can change rows as well as size.
             s.grid->SetCellSize({30, 20});
         }},
        {"grid spacing",
         [](Scene& s) {
             // Two cells of 40 with a gap of 3 take 83 of the 100, so there are still two columns,
             // now further apart.
             s.grid->SetSpacing({3, 3});
         }},
        {"start corner",
         [](Scene& s) { s.grid->SetStartCorner(GridLayoutGroup::Corner::LowerRight); }},
        {"start axis", [](Scene& s) { s.grid->SetStartAxis(GridLayoutGroup::Axis::Vertical); }},
        {"constraint",
         [](Scene& s) { s.grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 1); }},
        {"fit", [](Scene& s) { s.fitter->SetVerticalFit(ContentSizeFitter::Fit::PreferredSize); }},
        {"preferred width", [](Scene& s) { s.element->SetPreferredWidth(55); }},
        {"min width", [](Scene& s) { s.element->SetMinWidth(250); }},
        {"flexible width", [](Scene& s) { s.element->SetFlexibleWidth(1); }},
        {"ignore layout", [](Scene& s) { s.element->SetIgnoreLayout(true); }},
        {"priority", [](Scene& s) { s.element->SetLayoutPriority(-1); }},
        {"sprite",
         [](Scene& s) {
             // A 20 by 20 texture at four bytes a pixel; its sprite gives the image a size to ask
             // for.
             s.image->SetSprite(Sprite::Create(
                 Texture::FromPixels(20, 20, std::vector<std::uint8_t>(20 * 20 * 4, 255))));
         }},
        {"font size", [](Scene& s) { s.text->SetFontSize(30); }},
        {"font style", [](Scene& s) { s.text->SetFontStyle(Text::Style::Bold); }},
        {"line spacing", [](Scene& s) { s.tall->SetLineSpacing(2); }},
        {"rich text", [](Scene& s) { s.text->SetRichText(false); }},
        {"a child turned off", [](Scene& s) { s.element->GetObject().SetActive(false); }},
        {"a component turned off", [](Scene& s) { s.element->SetEnabled(false); }},
        {"a group's size",
         [](Scene& s) {
             // A width of 200 has room for three columns of 40, where 100 allows two at most.
             s.gridRect->SetSizeDelta({200, 100});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s{};
        // The bar is wider than its children ask for, which leaves the alignment, expand and
        // flexible width cases room to move something.
        RectTransform& bar = Element("Bar", nullptr, {0, 0}, {600, 20});
        s.bar = &bar.GetObject().AddComponent<HorizontalLayoutGroup>();
        s.bar->SetChildForceExpandWidth(false);
        // The italic tags are there for the rich text case: switched off, they show as characters
        // and widen the label.
        s.text = &Cell(bar, "Text", "<i>Hull</i>\n120");
        RectTransform& fitted = Element("Fitted", &bar.GetTransform(), {0, 0}, {10, 10});
        s.fitter = &fitted.GetObject().AddComponent<ContentSizeFitter>();
        s.image = &fitted.GetObject().AddComponent<Image>();
        // Beside an image, which asks for no size at a lower priority.
        RectTransform& element = Panel("Element", &bar.GetTransform(), {0, 0}, {10, 10});
        s.element = &element.GetObject().AddComponent<LayoutElement>();
        // Gives the cases that hide, disable, ignore or outrank this element a width to lose. The
        // minimum of 250 is above it and so takes effect.
        s.element->SetPreferredWidth(80);
        RectTransform& grid = Element("Grid", nullptr, {0, 100}, {100, 100});
        s.grid = &grid.GetObject().AddComponent<GridLayoutGroup>();
        s.grid->SetCellSize({40, 40});
        // At most two of these fit side by side, so there is more than one row for the start
        // corner, axis and constraint to rearrange.
        for (int i = 0; i < 3; ++i) Element("Cell", &grid.GetTransform(), {0, 0}, {1, 1});
        s.gridRect = &grid;
        RectTransform& tall = Element("Tall", nullptr, {300, 300}, {100, 10});
        s.tall = &tall.GetObject().AddComponent<Text>();
        // Two lines, so that line spacing changes the text's height, which the fitter passes on to
        // the rectangle.
        s.tall->SetText("two\nlines");
        tall.GetObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
            ContentSizeFitter::Fit::PreferredSize);
        // No case touches this child; as the last in the bar it shows a width change of those
        // before it by moving.
        Element("Last", &bar.GetTransform(), {0, 0}, {20, 20});
        Settle();
        const auto laidOut = Snapshot();
        c.change(s);
        // One frame and no Settle: a setting that took effect any later would fail here.
        Step();
        EXPECT_NE(Snapshot(), laidOut);
        Object::DestroyNow(&bar.GetObject());
        Object::DestroyNow(&grid.GetObject());
        Object::DestroyNow(&tall.GetObject());
        Step();
    }
}

// A child of a group moved by hand is put back in its place at the next frame.
TEST_F(LaidOutTest, AGroupPutsBackAChildMovedByHand) {
    RectTransform& bar = Element("Bar", nullptr, {0, 0}, {600, 40});
    bar.GetObject().AddComponent<HorizontalLayoutGroup>();
    RectTransform& cell = Element("Cell", &bar.GetTransform(), {0, 0}, {10, 10});
    Element("Other", &bar.GetTransform(), {0, 0}, {10, 10});
    Settle();
    const auto laidOut = Snapshot();
    // Set through the plain Transform, so the layout has to notice a move that did not go through
    // the anchored position.
    cell.GetTransform().SetLocalPosition({123, 45, 0});
    Step();
    EXPECT_EQ(Snapshot(), laidOut);
}

// Changes to the object trees that no canvas holds (a model made, hidden, given a part or a
// child, destroyed; one made beside the canvas under the canvas's own parent) leave the laid
// out interface as it stands: its elements are not looked up again, no pass runs and nothing
// moves.
TEST_F(LaidOutTest, ChangesOutsideTheInterfaceLayNothingOut) {
    Object& root = Object::Create("Root");
    // Gives the canvas a parent, so that the last case can make an object beside it that still
    // does not belong to the interface.
    canvasObject->GetTransform().SetParent(&root.GetTransform(), false);
    RectTransform& list = Element("List", nullptr, {100, 100}, {300, 500});
    list.GetObject().AddComponent<VerticalLayoutGroup>().SetChildForceExpandHeight(false);
    Rows(list, 3, {50, 40});
    Object& model = Object::Create("Model");
    Object& part = Object::Create("Part", &model.GetTransform());
    // A second child, so that moving Part to index 1 really changes the order.
    Object::Create("Other", &model.GetTransform());
    Settle();
    const auto laidOut = Snapshot();
    // The cases run in this order on one model without a reset: the component disabled is the one
    // added before, and Part is destroyed after it has been reordered.
    const std::vector<std::pair<const char*, std::function<void()>>> outside = {
        {"a model made", [] { Object::Create("Another"); }},
        {"a model hidden", [&] { model.SetActive(false); }},
        {"a model shown", [&] { model.SetActive(true); }},
        {"a model given a part", [&] { Object::Create("Wing", &model.GetTransform()); }},
        {"a model given a component", [&] { model.AddComponent<LayoutElement>(); }},
        {"a model's parts reordered", [&] { part.GetTransform().SetSiblingIndex(1); }},
        {"a model's component disabled",
         [&] { model.GetComponent<LayoutElement>()->SetEnabled(false); }},
        {"a model's part destroyed", [&] { Object::DestroyNow(&part); }},
        {"a model made beside the canvas", [&] { Object::Create("Beside", &root.GetTransform()); }},
    };
    for (const auto& [name, change] : outside) {
        SCOPED_TRACE(name);
        const std::size_t passes = UiSystem::LayoutPassCount();
        const std::size_t walks = UiSystem::TreeWalkCount();
        change();
        Step();
        // The second frame catches work that was put off by one.
        Step();
        EXPECT_EQ(UiSystem::TreeWalkCount(), walks);
        EXPECT_EQ(UiSystem::LayoutPassCount(), passes);
        EXPECT_EQ(Snapshot(), laidOut);
    }
}

// Every kind of change to a laid out list's tree shows at the next frames: the interface's walk
// meets the rows' images in their order, the hidden and the gone ones left out, and the rows
// stand from the top as a layout from scratch would put them.
TEST_F(LaidOutTest, EachChangeToTheInterfaceTreeIsWalkedAndLaidOut) {
    using RowList = std::vector<RectTransform*>;
    struct Case {
        const char* name;
        std::function<void(RowList& rows, RectTransform& list)> change;
        std::vector<std::string> drawn;  // the images the walk meets, in order
        // Indices into `rows` as the change leaves it: a new row is 3, and a destroyed one keeps
        // its slot with a dead pointer, so its index must not be listed.
        std::vector<int> laidOut;        // the rows laid out, from the top
        // Is 60 in the fitter case, which puts the second row's top at 600 - 60 = 540.
        float firstHeight = 40;          // the height of the first of those
    };
    // The image is what the walk over the graphics meets. The parent may lie outside the canvas,
    // as for the row that is brought in.
    const auto row = [](const char* name, Transform& parent) -> RectTransform& {
        RectTransform& r = PlaceElement(name, parent, {0, 0}, {50, 40});
        r.GetObject().AddComponent<Image>();
        return r;
    };
    const Case cases[] = {
        {"a row hidden",
         [](RowList& rows, RectTransform&) { rows[1]->GetObject().SetActive(false); },
         {"Row0", "Row2"},
         {0, 2}},
        {"a row destroyed",
         [](RowList& rows, RectTransform&) { Object::DestroyNow(&rows[0]->GetObject()); },
         {"Row1", "Row2"},
         {1, 2}},
        {"a row moved to the top",
         [](RowList& rows, RectTransform&) { rows[2]->GetTransform().SetSiblingIndex(0); },
         {"Row2", "Row0", "Row1"},
         {2, 0, 1}},
        {"a row moved away",
         [](RowList& rows, RectTransform&) {
             // The new parent has no canvas above it, so the row leaves both the walk and the
             // list.
             rows[1]->GetTransform().SetParent(&Object::Create("Away").GetTransform());
         },
         {"Row0", "Row2"},
         {0, 2}},
        {"a row added",
         [&](RowList& rows, RectTransform& list) {
             rows.push_back(&row("Row3", list.GetTransform()));
         },
         {"Row0", "Row1", "Row2", "Row3"},
         {0, 1, 2, 3}},
        {"a row brought in",
         [&](RowList& rows, RectTransform& list) {
             // Made outside the canvas first, so that the change of parent alone has to bring in
             // the row and its image.
             RectTransform& r = row("Row3", Object::Create("Away").GetTransform());
             r.GetTransform().SetParent(&list.GetTransform(), false);
             rows.push_back(&r);
         },
         {"Row0", "Row1", "Row2", "Row3"},
         {0, 1, 2, 3}},
        {"a hidden row shown",
         [&](RowList& rows, RectTransform& list) {
             RectTransform& r = row("Row3", list.GetTransform());
             // Settled while hidden, so that showing the row is the one change left to be noticed.
             r.GetObject().SetActive(false);
             rows.push_back(&r);
             Settle();
             r.GetObject().SetActive(true);
         },
         {"Row0", "Row1", "Row2", "Row3"},
         {0, 1, 2, 3}},
        {"a row's image switched off",
         [](RowList& rows, RectTransform&) {
             // The walk no longer meets the image, but the group places rectangles and not images,
             // so the row keeps its room.
             rows[0]->GetObject().GetComponent<Image>()->SetEnabled(false);
         },
         {"Row1", "Row2"},
         {0, 1, 2}},
        {"a row's image destroyed",
         [](RowList& rows, RectTransform&) {
             Object::DestroyNow(rows[2]->GetObject().GetComponent<Image>());
         },
         {"Row0", "Row1"},
         {0, 1, 2}},
        {"a row left out by a new element",
         [](RowList& rows, RectTransform&) {
             // The row is still drawn but the group skips it, so Row1 moves up to 600 and Row2 to
             // 560.
             rows[0]->GetObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
         },
         {"Row0", "Row1", "Row2"},
         {1, 2}},
        {"a row given a fitter to its preferred height",
         [this](RowList& rows, RectTransform&) {
             Object& first = rows[0]->GetObject();
             // The group does not control heights, so the preferred 60 alone leaves the row at 40.
             // Settling here makes the fitter the change under test.
             first.AddComponent<LayoutElement>().SetPreferredHeight(60);
             Settle();
             first.AddComponent<ContentSizeFitter>().SetVerticalFit(
                 ContentSizeFitter::Fit::PreferredSize);
         },
         {"Row0", "Row1", "Row2"},
         {0, 1, 2},
         60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& list = Element("List", nullptr, {100, 100}, {300, 500});
        auto& group = list.GetObject().AddComponent<VerticalLayoutGroup>();
        group.SetChildControlHeight(false);
        group.SetChildForceExpandHeight(false);
        RowList rows;
        for (const char* name : {"Row0", "Row1", "Row2"})
            rows.push_back(&row(name, list.GetTransform()));
        Settle();
        c.change(rows, list);
        Settle();
        std::vector<std::string> drawn;
        // Collects the names in the order of the walk, so a wrong order fails just as a missing or
        // extra image does.
        UiSystem::ForEachGraphic(
            [&](const UiVisit& v) { drawn.push_back(v.graphic.GetObject().Name()); });
        EXPECT_EQ(drawn, c.drawn);
        float top = 600;
        for (std::size_t k = 0; k < c.laidOut.size(); ++k) {
            const RectTransform& r = *rows[static_cast<std::size_t>(c.laidOut[k])];
            EXPECT_NEAR(r.WorldCorner(1).y, top, 1e-3) << r.GetObject().Name();
            // The first row alone can differ in height: with the middle row hidden the tops are
            // 600 and 560, with the fitted first row 600, 540 and 500.
            top -= k == 0 ? c.firstHeight : 40.0f;
        }
        Object::DestroyNow(&list.GetObject());
        Step();
    }
}

// A group whose component is switched off lays out nothing more: a row moved by hand stays;
// switched on again, it puts the row back.
TEST_F(LaidOutTest, AGroupSwitchedOffLeavesItsRowsWhereTheyAre) {
    RectTransform& list = Element("List", nullptr, {100, 100}, {300, 500});
    auto& group = list.GetObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildControlHeight(false);
    group.SetChildForceExpandHeight(false);
    auto rows = Rows(list, 2, {50, 40});
    Settle();
    const glm::vec2 laidOut = rows[0]->AnchoredPosition();
    group.SetEnabled(false);
    // Settles with the group off before the row is moved, so that no pass left over from before
    // can put it back.
    Settle();
    rows[0]->SetAnchoredPosition({7, 7});
    Settle();
    EXPECT_EQ(rows[0]->AnchoredPosition(), glm::vec2(7, 7));
    // Nothing else changes here, so switching the component on has to be enough for the list to be
    // laid out again.
    group.SetEnabled(true);
    Settle();
    EXPECT_EQ(rows[0]->AnchoredPosition(), laidOut);
}
