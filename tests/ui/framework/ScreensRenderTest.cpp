/*
 * Builds interface scenes in code, drives some of them with an injected pointer, checks a few
 * states and saves a screenshot of each. Small helpers place rectangles, fills, labels, windows
 * and buttons from the top left, and the fixture supplies a camera, the interface canvas and the
 * pointer state that the event system reads. Mouse changes that state and steps a frame, so moves
 * and presses arrive one frame apart. When haveGl is false the fixture builds no scene, and so
 * each test skips before it touches the canvas.
 */
#include "assets/InterfaceRoot.h"
#include "assets/RegistrySprites.h"
#include "assets/models/MeshBuilder.h"
#include "core/AbilityDB.h"
#include "core/MechDB.h"
#include "core/PerkIconDB.h"
#include "core/UnitItemDB.h"
#include "platform/render/RenderTest.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIDragNDrop.h"
#include "ui/framework/UIDropZone.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UIStatsItem.h"
#include "ui/framework/UITooltip.h"
#include "ui/frontend/UIMenu.h"

#include "platform/Object.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using namespace Korvane_UI;
using engine::Object;
using engine::RectTransform;

constexpr glm::vec4 kPanel{0.08f, 0.10f, 0.14f, 0.96f};
constexpr glm::vec4 kRim{0.42f, 0.52f, 0.66f, 1.0f};
constexpr glm::vec4 kButton{0.20f, 0.34f, 0.55f, 1.0f};

// Anchors and pivot both sit at the parent's top left corner, so x grows to the right and a point
// further down has a negative y. A position of {24, -140} is 24 units in from the left edge and
// 140 below the top.
RectTransform& Rect(const std::string& name, engine::Transform& parent, glm::vec2 pos,
                    glm::vec2 size) {
    Object& o = Object::Create(name, &parent);
    auto& r = o.AddComponent<RectTransform>();
    r.SetAnchors({0, 1}, {0, 1});
    r.SetPivot({0, 1});
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    return r;
}

// With hits false the image is drawn but is no pointer target, so decoration cannot cover the
// control beneath it.
engine::Image& Fill(RectTransform& r, glm::vec4 c, bool hits = true) {
    auto& img = r.GetObject().AddComponent<engine::Image>();
    img.SetColor(c);
    img.SetRaycastTarget(hits);
    return img;
}

engine::Text& Label(engine::Transform& parent, const std::string& name, glm::vec2 pos,
                    glm::vec2 size, const std::string& text, float fontSize,
                    engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    auto& t = Rect(name, parent, pos, size).GetObject().AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetAlignment(align);
    // Text lies in front of the button or card it labels, so it must not be a pointer target
    // itself.
    t.SetRaycastTarget(false);
    return t;
}

// A framed panel with a title bar.
RectTransform& Window(engine::Transform& parent, const std::string& title, glm::vec2 pos,
                      glm::vec2 size) {
    // The frame's own fill is the rim: the back is inset by 2 units on each side, so a 560 x 420
    // window has a 556 x 416 panel inside. Of the parts made here only the frame takes pointer
    // hits.
    RectTransform& frame = Rect(title, parent, pos, size);
    Fill(frame, kRim);
    RectTransform& back = Rect("Back", frame.GetTransform(), {2, -2}, size - glm::vec2(4, 4));
    Fill(back, kPanel, false);
    RectTransform& bar = Rect("TitleBar", frame.GetTransform(), {2, -2}, {size.x - 4, 40});
    Fill(bar, {0.16f, 0.20f, 0.27f, 1}, false);
    Label(bar.GetTransform(), "Title", {14, 0}, {size.x - 30, 40}, "<B>" + title + "</B>", 22);
    return frame;
}

Object& ButtonElement(engine::Transform& parent, const std::string& name, glm::vec2 pos,
                      glm::vec2 size, const std::string& text) {
    RectTransform& r = Rect(name, parent, pos, size);
    // The fill keeps the default of taking pointer hits. The label on top refuses them, so without
    // this the button would have nothing to be hit on.
    Fill(r, kButton);
    r.GetObject().AddComponent<engine::Button>();
    auto& label = Label(r.GetTransform(), "Text", {0, 0}, size, "<B>" + text + "</B>", 19,
                        engine::TextAnchor::MiddleCenter);
    (void)label;
    return r.GetObject();
}

class ScreensRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // canvasT stays null on this path, so a test must check haveGl before using it.
        if (!haveGl) return;
        Object& cam = Object::Create("Camera");
        cam.GetTransform().SetPosition({0, 2, -12});
        cam.GetTransform().LookAt({0, 0, 0});
        camera = &cam.AddComponent<engine::Camera>();
        camera->backgroundColor = {0.10f, 0.13f, 0.18f, 1.0f};
        made = Korvane::InterfaceRoot::Build(nullptr, false);
        input.mouse.present = true;
        // The callback returns a copy of input each time it is asked, so a change to input shows
        // at the next read. It holds this, which is why TearDown has to remove it before the
        // fixture is destroyed.
        engine::EventSystem::SetSource([this] { return input; });
        Step();
        canvasT = &made.canvas->GetTransform();
    }
    void TearDown() override {
        engine::EventSystem::SetSource(nullptr);
        RenderTest::TearDown();
    }
    // The pointer at a point in interface units of the canvas (lower left origin).
    void Mouse(glm::vec2 units, bool held) {
        // Units times the canvas scale give screen pixels: at a scale of 0.8, {1500, 100} becomes
        // {1200, 80}. The Step lets this state be seen before the next one replaces it, so a press
        // and its release need two calls.
        input.mouse.position = units * made.canvas->ScaleFactor();
        input.mouse.held[0] = held;
        Step();
    }
    glm::vec2 CentreUnits(const RectTransform& r) const {
        // The bounds are in pixels, so the division undoes the scale that Mouse applies. A box
        // from x 400, 200 wide, has its centre at 500 pixels, which is 625 units at a scale of
        // 0.8.
        const engine::UiRect b = r.ScreenBounds();
        return glm::vec2(b.x + b.width / 2, b.y + b.height / 2) / made.canvas->ScaleFactor();
    }
    // Coloured boxes around the point the camera looks at, so that the view behind the menu has
    // edges on which a blur can be seen.
    void Scenery() {
        auto paint = [](glm::vec4 c) {
            auto m = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
            m->SetColor(c);
            m->cullBackFaces = false;
            return m;
        };
        const std::vector<std::pair<glm::vec3, glm::vec4>> boxes = {
            {{-4, 0, 0}, {0.85f, 0.45f, 0.20f, 1}},
            {{0, 0, 2}, {0.30f, 0.65f, 0.90f, 1}},
            {{4, 0, 0}, {0.75f, 0.80f, 0.30f, 1}},
            {{-1, -2, -2}, {0.9f, 0.9f, 0.9f, 1}}};
        for (const auto& [pos, colour] : boxes) {
            Object& box = Object::Create("Box");
            box.GetTransform().SetPosition(pos);
            box.AddComponent<engine::MeshRenderer>(
                Korvane::MeshBuilder().Box({2.5f, 2.5f, 2.5f}).Build("box"), paint(colour));
        }
    }

    engine::Camera* camera = nullptr;
    Korvane::InterfaceRoot::Made made;
    engine::Transform* canvasT = nullptr;
    engine::PointerInput input;
};

TEST_F(ScreensRenderTest, ATooltipBesideTheHoveredButtonAndPressesOfBothButtonKinds) {
    if (!haveGl) GTEST_SKIP();
    RectTransform& win = Window(*canvasT, "Mech Bay", {180, -160}, {560, 420});
    Label(win.GetTransform(), "Body", {24, -60}, {500, 60},
          "Refit the <color=#ffe1afff>Vindicator</color> before the next contract.", 19,
          engine::TextAnchor::UpperLeft);
    Object& upgrade =
        ButtonElement(win.GetTransform(), "ButtonUpgrade", {24, -140}, {240, 50}, "Upgrade hull");
    Object& scrap =
        ButtonElement(win.GetTransform(), "ButtonScrap", {24, -210}, {240, 50}, "Scrap mech");
    scrap.GetComponent<engine::Button>()->SetInteractable(false);
    int pressedUpgrade = 0, pressedScrap = 0;
    UIButton upgradeButton(&upgrade), scrapButton(&scrap);
    // Cut to a whole number here and captured by value, so the tooltip callback keeps this size
    // even if the scale changes later.
    const int size = static_cast<int>(UITooltip::GetTextSize() / UIMain::GetScaleFactor());
    // The first callback runs when the pointer enters, the second when it leaves and the third on
    // a press. The counters are captured by reference, so they must live as long as frames are
    // stepped.
    upgradeButton.SetCallback(
        [size](Object* obj) {
            auto* r = obj->GetComponent<RectTransform>();
            UITooltip::Show(UI::TextToSize("<B>Hull Plating II</B>", size + 2) +
                                "\nAdds <color=#64ff64ff>+40</color> hull to the mech."
                                "\nCosts " +
                                UI::TextToColor3("120Parts") + " and " +
                                UI::TextToColor3("6 hours") + " in the workshop.",
                            UI::GetCorner(r, 2), 0, {8.5f, 0, 0}, nullptr, 350);
        },
        [](Object*) { UITooltip::Hide(); }, [&](Object*, int) { ++pressedUpgrade; }, nullptr);
    scrapButton.SetCallback(
        nullptr, nullptr, [&](Object*, int) { ++pressedScrap; }, nullptr);
    Step();

    // A disabled button still reports its press (the screen refuses it), an enabled one too.
    for (RectTransform* r :
         {scrap.GetComponent<RectTransform>(), upgrade.GetComponent<RectTransform>()}) {
        // Hover, press, release, each in its own frame. The upgrade button comes last in the list,
        // so the pointer ends up resting on it and its tooltip is the one open in the checks
        // below.
        Mouse(CentreUnits(*r), false);
        Mouse(CentreUnits(*r), true);
        Mouse(CentreUnits(*r), false);
    }
    EXPECT_EQ(pressedScrap, 1);
    EXPECT_EQ(pressedUpgrade, 1);
    // Hovering the upgrade button opens the tooltip, visible from the third frame.
    ASSERT_TRUE(UITooltip::instance->GetObject().ActiveSelf());
    Step();
    Step();
    EXPECT_EQ(UITooltip::instance->canvasGroup->Alpha(), 1.0f);
    SaveScreenshot("ui_tooltip_by_button");
    // The window ends at x 180 + 560 = 740, so this point is well clear of the button and the
    // leave callback hides the tooltip.
    Mouse({1500, 100}, false);
    EXPECT_FALSE(UITooltip::instance->GetObject().ActiveSelf());
}

TEST_F(ScreensRenderTest, AStatPanelWithAGainAndALossPreview) {
    if (!haveGl) GTEST_SKIP();
    RectTransform& win = Window(*canvasT, "Vindicator  -  Configuration", {200, -140}, {620, 400});
    Label(win.GetTransform(), "Hint", {24, -52}, {580, 40},
          "Fitting <color=#ffe1afff>Hull Plating II</color> in place of the "
          "<color=#ffe1afff>Shield Booster</color>:",
          18);
    struct Row {
        const char* name;
        float value;
        int preview;
    };
    // Hull goes from 60 to 80, a gain, and Shield from 45 to 30, a loss. Attack previews the 70 it
    // already has and stands for the rows without a change, where the second slider must stay
    // hidden.
    const std::vector<Row> rows = {{"Hull", 60, 80},
                                   {"Shield", 45, 30},
                                   {"Attack", 70, 70},
                                   {"Defense", 35, 35},
                                   {"Speed", 55, 55}};
    std::vector<UIStatsItem> bars;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Object& bar = UI::Clone(*made.statBar, rows[i].name, {});
        bar.GetTransform().SetParent(&win.GetTransform(), false);
        auto* r = bar.GetComponent<RectTransform>();
        r->SetSizeDelta({560, 34});
        // Rows are 50 apart and 34 high, which leaves 16 between them: y runs from -110 for the
        // first to -310 for the fifth.
        r->SetAnchoredPosition({30, -110 - 50.0f * static_cast<float>(i)});
        // Switched on explicitly, so the copy shows whether or not the template it came from is
        // active.
        bar.SetActive(true);
        UIStatsItem stat(&bar);
        // Relies on the bar template having a child named Text that holds the caption.
        bar.GetTransform().Find("Text")->GetObject().GetComponent<engine::Text>()->SetText(
            rows[i].name);
        stat.ShowValue(rows[i].value);
        stat.ShowDifference(rows[i].preview);
        bars.push_back(stat);
    }
    Step();
    Step();
    EXPECT_TRUE(bars[0].slider2->GetObject().ActiveSelf());
    EXPECT_TRUE(bars[1].slider2->GetObject().ActiveSelf());
    EXPECT_FALSE(bars[2].slider2->GetObject().ActiveSelf());
    SaveScreenshot("ui_stat_bar_previews");
}

TEST_F(ScreensRenderTest, ADragInProgressWithItsPlaceHolder) {
    if (!haveGl) GTEST_SKIP();
    RectTransform& win = Window(*canvasT, "Crew", {140, -120}, {900, 460});
    // The layer has no size and its origin lies at {800, 500} from the lower left of the canvas,
    // so the position of a card moved under it counts from there and not from the canvas corner.
    Object& layer = Object::Create("DragLayer", canvasT);
    auto& layerRect = layer.AddComponent<RectTransform>();
    layerRect.SetAnchors({0, 0}, {0, 0});
    layerRect.SetPivot({0, 0});
    layerRect.SetSizeDelta({0, 0});
    layerRect.SetAnchoredPosition({800, 500});
    // Builds a title, a zone and its cards, and returns the zone with the cards in row order. The
    // highlight is added before the cards, and the drop index expected at the end counts on that.
    auto zone = [&](const std::string& name, glm::vec2 pos, std::vector<std::string> names) {
        Label(win.GetTransform(), name + "Title", pos + glm::vec2(0, 34), {400, 30},
              "<B>" + name + "</B>", 19);
        RectTransform& z = Rect(name, win.GetTransform(), pos, {840, 110});
        Fill(z, {0.12f, 0.15f, 0.20f, 1});
        auto& layout = z.GetObject().AddComponent<engine::HorizontalLayoutGroup>();
        layout.SetSpacing(10);
        layout.SetPadding({10, 10, 10, 10});
        // The layout places the cards but leaves their size alone, so they stay 150 x 90. With a
        // spacing of 10, neighbouring centres are 160 apart.
        layout.SetChildControlWidth(false);
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandWidth(false);
        layout.SetChildForceExpandHeight(false);
        RectTransform& mark = Rect("HoverHighlight", z.GetTransform(), {0, 0}, {840, 110});
        // Anchored to the zone's corners with no size of its own, the mark stretches over the
        // whole zone, whatever size was passed to Rect.
        mark.SetAnchors({0, 0}, {1, 1});
        mark.SetSizeDelta({0, 0});
        mark.SetPivot({0.0f, 0.5f});  // its x is the zone's left edge, left of every card
        Fill(mark, {1.0f, 0.88f, 0.69f, 0.12f}, false);
        // Kept out of the layout, or the mark would take up a slot in the row as a card does.
        mark.GetObject().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
        // The test finds the place-holder by this name. It has the size of a card, so the gap it
        // opens fits the card being dragged.
        RectTransform& dummy = Rect("HoverDummy", z.GetTransform(), {0, 0}, {150, 90});
        dummy.SetPivot({0.5f, 0.5f});
        Fill(dummy, {1.0f, 0.88f, 0.69f, 0.35f}, false);
        Label(dummy.GetTransform(), "Text", {0, -6}, {150, 30}, "<I>place here</I>", 16,
              engine::TextAnchor::MiddleCenter);
        std::vector<Object*> cards;
        for (const std::string& n : names) {
            RectTransform& card = Rect(n, z.GetTransform(), {0, 0}, {150, 90});
            card.SetPivot({0.5f, 0.5f});  // dragged by its middle
            Fill(card, {0.22f, 0.30f, 0.42f, 1});
            Label(card.GetTransform(), "Text", {10, -8}, {130, 30}, "<B>" + n + "</B>", 18);
            Label(card.GetTransform(), "Role", {10, -44}, {130, 30},
                  "<color=#ffe1afff>Engineering</color>", 15);
            cards.push_back(&card.GetObject());
        }
        return std::make_pair(&z, cards);
    };
    auto [pool, poolCards] = zone("Unassigned", {30, -100}, {"Mira Kell", "Dov Aster"});
    auto [dept, deptCards] = zone("Engineering", {30, -290}, {"Ona Vell", "Tarek Ros"});
    UIObject(&dept->GetObject()).SetDropZone(nullptr, nullptr);
    UIObject(&pool->GetObject()).SetDropZone(nullptr, nullptr);
    UIObject card(poolCards[0]);
    card.SetDragNDrop(nullptr, nullptr, nullptr, &layerRect.GetTransform());
    // The layout has to place the cards before their centres are read below.
    Step();
    Step();
    // Drag the first card between the two cards of the department.
    const glm::vec2 from = CentreUnits(*poolCards[0]->GetComponent<RectTransform>());
    const auto* ona = deptCards[0]->GetComponent<RectTransform>();
    // Low in the zone, so that the place-holder shows above the card held by the pointer.
    const glm::vec2 to = CentreUnits(*ona) + glm::vec2(95, -50);
    // The pointer rests on the card, presses, then covers a tenth of the way per frame with the
    // button held. The test does not release it, since a drop would end the state being checked.
    Mouse(from, false);
    Mouse(from, true);
    for (int i = 1; i <= 10; ++i) Mouse(from + (to - from) * (i / 10.0f), true);
    Step();
    const UIDropZone* z = dept->GetObject().GetComponent<UIDropZone>();
    EXPECT_TRUE(dept->GetTransform().Find("HoverDummy")->GetObject().ActiveSelf());
    // Between Ona and Tarek: after the hover mark and Ona.
    EXPECT_EQ(z->nextDropIdx, 2);
    SaveScreenshot("ui_drag_placeholder");
}

TEST_F(ScreensRenderTest, ThePauseMenuOverTheBlurredView) {
    if (!haveGl) GTEST_SKIP();
    Scenery();
    // A screen is centred on its canvas at its creation.
    RectTransform& menu = Window(*canvasT, "Paused", {0, 0}, {400, 420});
    // Rect anchors to the top left, where a position of zero means the corner. With anchors and
    // pivot in the middle, zero means the centre.
    menu.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    menu.SetPivot({0.5f, 0.5f});
    for (int i = 0; i < 4; ++i) {
        static const char* names[] = {"Resume", "Save", "Options", "Main Menu"};
        // A button 300 wide at x 50 is centred in the 400 wide window. The tops run from -80 to
        // -320, and the last button ends at -376 of 420.
        ButtonElement(menu.GetTransform(), names[i], {50, -80 - 80.0f * static_cast<float>(i)},
                      {300, 56}, names[i]);
    }
    menu.GetObject().AddComponent<UIMenu>();
    Step();
    UIMain::PauseGame();
    // Leaves time for the menu to fade in and the blur to grow, as both are checked in their end
    // state.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FLOAT_EQ(made.main->uiBlurEffect->size, 2.0f);
    EXPECT_EQ(UIMenu::instance->canvasGroup->Alpha(), 1.0f);
    SaveScreenshot("ui_pause_blur");
    UIMain::ResumeGame(true);
}

TEST_F(ScreensRenderTest, ASheetOfEveryRegistryIcon) {
    if (!haveGl) GTEST_SKIP();
    Object& holder = Object::Create("Registries");
    auto& items = holder.AddComponent<Korvane::UnitItemDB>();
    auto& abilities = holder.AddComponent<Korvane::AbilityDB>();
    auto& perks = holder.AddComponent<Korvane::PerkIconDB>();
    auto& mechs = holder.AddComponent<Korvane::MechDB>();
    const auto drawn = Korvane::RegistrySprites::Fill(&items, &abilities, &perks, &mechs);
    // The sum is 131. An icon added to or dropped from a registry fails here, so the matching term
    // has to change with it.
    ASSERT_EQ(drawn.size(), 7u + 29u + 52u + 40u + 3u);
    RectTransform& win = Window(*canvasT, "Registry icons", {20, -80}, {1500, 800});
    std::string current;
    float y = -56;
    int col = 0;
    constexpr int kColumns = 24;
    for (const auto& e : drawn) {
        // A new row starts when the registry changes or 24 icons stand in the row. Only the
        // previous entry's registry is remembered, so entries of one registry must come together
        // or its heading is repeated.
        if (e.registry != current || col == kColumns) {
            if (e.registry != current) {
                // Moves below the row in progress before a new heading. Here col is 0 only for the
                // first entry, so the first heading stays at -56 and its icons start at -86. After
                // a part-filled row at -150, the next heading goes to -214 and its icons to -244.
                y -= col == 0 ? 0 : 64;
                Label(win.GetTransform(), e.registry, {20, y}, {400, 26},
                      "<B><color=#ffe1afff>" + e.registry + "</color></B>", 18);
                y -= 30;
            } else {
                y -= 64;
            }
            current = e.registry;
            col = 0;
        }
        // Columns are 59 apart for icons 56 wide, so the 24th starts at 20 + 59 * 23 = 1377 and
        // ends at 1433, inside the window's 1500.
        RectTransform& r = Rect(e.name, win.GetTransform(), {20 + 59.0f * col, y}, {56, 56});
        Fill(r, {1, 1, 1, 1}, false).SetSprite(e.sprite);
        ++col;
    }
    Step();
    Step();
    SaveScreenshot("ui_registry_icons");
}

}  // namespace
