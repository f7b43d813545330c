#include "assets/HubAssets.h"

#include "assets/CrewAssets.h"
#include "assets/UiKit.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBHanger.h"
#include "ui/hub/UIHUBInventory.h"
#include "ui/hub/UITooltipCrew.h"
#include "ui/hub/UIUnitItem.h"

#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <string>

namespace Korvane {
namespace {

using namespace UiKit;
using engine::Object;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;

constexpr glm::vec4 kBay{0.06f, 0.08f, 0.11f, 0.90f};
constexpr glm::vec4 kBarBack{0.16f, 0.19f, 0.24f, 1.0f};
constexpr glm::vec4 kUnpowered{0.30f, 0.34f, 0.40f, 1.0f};
constexpr glm::vec4 kCoreTotal{0.22f, 0.27f, 0.34f, 1.0f};

// An icon button of the bay: rim, dark face and the icon ("Image").
Object& IconButton(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                   float size, char32_t icon, const glm::vec4& colour) {
    RectTransform& r = At(name, parent, anchor, pos, {size, size});
    Fill(r, kRim, true);
    Fill(Inset("Back", r.GetTransform(), 2), kPanel);
    Fill(Inset("Image", r.GetTransform(), 7), colour).SetIcon(icon);
    return r.GetObject();
}

// A power-core socket: the ability's icon lit amber while it holds a core, and over it the
// same icon in grey ("Highlight") while it holds none.
Object& Socket(Transform& parent, int k) {
    Object& s = IconButton(parent, "ButtonAB" + std::to_string(k + 1), {0, 0},
                           {10.0f + 42.0f * static_cast<float>(k), 8}, 36, U'\uf0e7', kAmber);
    Fill(Inset("Highlight", s.GetTransform(), 7), kUnpowered).SetIcon(U'\uf0e7');
    return s;
}

// Bay 0: placed by its top centre under its mech's model.
Object& Bay(Transform& parent) {
    RectTransform& r = Rect("UnitItem1", parent, {0, 0}, {0, 0}, {0.5f, 1}, {0, 0}, {212, 104});
    Fill(r, kBay);
    Fill(Rect("Edge", r.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2}), kCream);
    Fill(Rect("TypeIcon", r.GetTransform(), {0, 1}, {0, 1}, {0, 1}, {10, -9}, {26, 26}), kCream);
    Label(Rect("TextName", r.GetTransform(), {0, 1}, {1, 1}, {0, 1}, {42, -6}, {-86, 32}), "Mech",
          19, TextAnchor::MiddleLeft);
    IconButton(r.GetTransform(), "ButtonEdit", {1, 1}, {-8, -6}, 32, U'\uf0ad', kCream);

    RectTransform& bg =
        Rect("SliderBG", r.GetTransform(), {0, 1}, {1, 1}, {0, 1}, {10, -44}, {-76, 14});
    Fill(bg, kBarBack);
    MakeGauge(Inset("Slider", bg.GetTransform(), 0), kCondition, 2.0f, 0.0f);
    // The wreck hint spans the bar and the percentage beside it.
    RectTransform& hint =
        Rect("Text", bg.GetTransform(), {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 0}, {66, 24});
    Label(hint, HubAssets::kWreckHint, 15, TextAnchor::MiddleLeft, kIronRed).SetEnabled(false);

    Label(Rect("TextStatus", r.GetTransform(), {1, 1}, {1, 1}, {1, 1}, {-8, -38}, {58, 26}), "", 16,
          TextAnchor::MiddleRight);
    Label(Rect("TextRepairDuration", r.GetTransform(), {1, 0}, {1, 0}, {1, 0}, {-8, 8}, {76, 36}),
          "", 15, TextAnchor::MiddleRight, kDim);
    // Pointing at the condition shows nothing yet; the area only stands over it.
    Rect("ButtonHoverStatus", r.GetTransform(), {0, 1}, {1, 1}, {0, 1}, {10, -40}, {-20, 22});
    for (int k = 0; k < 3; ++k) Socket(r.GetTransform(), k);
    return r.GetObject();
}

// A cover over a locked squad bay, placed by its top centre as the bays are.
Object& LockCover(Transform& parent, int n) {
    RectTransform& r = Rect("LockedItem" + std::to_string(n), parent, {0, 0}, {0, 0}, {0.5f, 1},
                            {0, 0}, {180, 64});
    Fill(r, kRim);
    Fill(Inset("Back", r.GetTransform(), 2), kPanel);
    Fill(Rect("Image", r.GetTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {30, 30}),
         kAmber)
        .SetIcon(U'\uf023');
    Label(Rect("Text", r.GetTransform(), {0, 0}, {1, 1}, {0, 0.5f}, {54, 0}, {-62, 0}),
          "Locked bay\n<size=14>Select it to buy</size>", 18, TextAnchor::MiddleLeft, kCream);
    return r.GetObject();
}

// The power-core bar at the foot of the screen: the spare count, the bar of all cores and
// over it the bar of the spare ones, both growing to the right.
void PowerBar(Transform& parent, Korvane_UI::UIHUBHanger& hangar) {
    RectTransform& r = At("PowerCore", parent, {0.5f, 0}, {0, 24}, {560, 72});
    Fill(r, kRim);
    Fill(Inset("Back", r.GetTransform(), 2), kPanel);
    Fill(Rect("Icon", r.GetTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {32, 32}), kAmber)
        .SetIcon(U'\uf0e7');
    LabelBox(r.GetTransform(), "Title", {56, 6}, {300, 26}, "Spare power cores", 17, kDim);
    hangar.lbPowerCore = &LabelBox(r.GetTransform(), "TextPowerCore", {470, 0}, {74, 72}, "0", 32,
                                   kCream, TextAnchor::MiddleRight);
    hangar.lbPowerCore->SetFontStyle(engine::Text::Style::Bold);
    RectTransform& total =
        Rect("PowerTotal", r.GetTransform(), {0, 0}, {0, 0}, {0, 0}, {56, 16}, {0, 16});
    Fill(total, kCoreTotal);
    RectTransform& spare =
        Rect("PowerCount", r.GetTransform(), {0, 0}, {0, 0}, {0, 0}, {56, 16}, {0, 16});
    Fill(spare, kAmber);
    hangar.imgPowerTotal = &total;
    hangar.imgPowerCount = &spare;
}

void Hangar(Transform& canvas) {
    RectTransform& root = Inset("HangarScreen", canvas, 0);
    Transform& t = root.GetTransform();
    // Bays first: the covers, the bar, the button and the blocker draw over them.
    RectTransform& bays = Inset("Bays", t, 0);
    Object& bay = Bay(bays.GetTransform());
    Object& cover0 = LockCover(t, 1);
    Object& cover1 = LockCover(t, 2);

    auto& hangar = root.GetObject().AddComponent<Korvane_UI::UIHUBHanger>();
    hangar.unitItemList = {Korvane_UI::UIUnitItem(&bay)};
    hangar.lockedItemList = {&cover0, &cover1};
    PowerBar(t, hangar);

    Object& launch = MakeButton(t, "ButtonLaunch", {0, 0}, {260, 72}, "Launch", 28);
    if (auto* r = launch.GetComponent<RectTransform>()) {
        r->SetAnchors({1, 0}, {1, 0});
        r->SetPivot({1, 0});
        r->SetAnchoredPosition({-40, 24});
    }
    hangar.buttonLaunch = Korvane_UI::UIButton(&launch);

    RectTransform& block = Inset("LaunchingBlocker", t, 0);
    Fill(block, {0.0f, 0.0f, 0.0f, 0.55f}, true);
    hangar.lbLaunching = &Label(Centred("TextLaunching", &block.GetTransform(), {0, 0}, {600, 90}),
                                "", 46, TextAnchor::MiddleCenter, kCream);
    hangar.lbLaunching->SetFontStyle(engine::Text::Style::Bold);
    hangar.launchingBlockScreen = &block.GetObject();
    block.GetObject().SetActive(false);
}

// One tab: icon, name, and the amber mark of the open tab.
Korvane_UI::UIButton Tab(Transform& bar, const std::string& name, int n, char32_t icon,
                         const std::string& text) {
    // Wide enough for the longest name ("Inventory", "Workshop") to clear the rim beside the
    // icon.
    Object& b = MakeButton(bar, name, {12.0f + 184.0f * static_cast<float>(n), 10}, {176, 56}, text,
                           20, TextAnchor::MiddleLeft);
    // The name sits right of the icon.
    if (auto* label = b.GetTransform().Find("Text")) {
        if (auto* r = label->GetObject().GetComponent<RectTransform>())
            r->SetAnchoredPosition(r->AnchoredPosition() + glm::vec2(30.0f, 0.0f));
    }
    Fill(Rect("Image", b.GetTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {26, 26}),
         kCream)
        .SetIcon(icon);
    return Korvane_UI::UIButton(&b);
}

void TabBar(Transform& canvas) {
    // The screen's rectangle covers the canvas (a screen's opening puts it back at the origin);
    // the bar stands top left, under the top panel's strip.
    RectTransform& root = Inset("HUB", canvas, 0);
    RectTransform& bar = At("Bar", root.GetTransform(), {0, 1}, {24, -70}, {936, 76});
    Fill(bar, kRim);
    Fill(Inset("Back", bar.GetTransform(), 2), kPanel);
    Transform& t = bar.GetTransform();
    auto& hub = root.GetObject().AddComponent<Korvane_UI::UIHUB>();
    hub.buttonStarmap = Tab(t, "ButtonStarmap", 0, U'\uf0ac', "Star Map");
    hub.buttonCrew = Tab(t, "ButtonCrew", 1, U'\uf0c0', "Crew");
    hub.buttonHanger = Tab(t, "ButtonHanger", 2, U'\uf135', "Hangar");
    hub.buttonWorkShop = Tab(t, "ButtonWorkShop", 3, U'\uf0ad', "Workshop");
    hub.buttonInventory = Tab(t, "ButtonInventory", 4, U'\uf1b3', "Inventory");
}

// ---- inventory --------------------------------------------------------------------------------

constexpr glm::vec4 kTileBack{0.11f, 0.14f, 0.20f, 1.0f};
constexpr glm::vec4 kTileInset{0.05f, 0.06f, 0.09f, 1.0f};
constexpr float kTile = 72;
constexpr float kTileGap = 8;
constexpr int kTileColumns = 12;

// A framed panel placed as `Box` places it.
RectTransform& Panel(Transform& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    RectTransform& r = Box(name, parent, pos, size);
    Fill(r, kRim, true);
    Fill(Inset("Back", r.GetTransform(), 2), kPanel);
    return r;
}

// One stock tile: the selected frame under the contents, the item's icon, its tier badge in the
// upper left corner and its count in the lower right.
Object& StockTile(Transform& grid) {
    RectTransform& tile = Box("Item", grid, {0, 0}, {kTile, kTile});
    Fill(tile, {0.25f, 0.31f, 0.40f, 1.0f}, true);
    engine::Image& back = Fill(Inset("Back", tile.GetTransform(), 1), kTileBack);
    MakePressable(tile, back, 0.45f);
    RectTransform& mark = Inset("Highlight", tile.GetTransform(), 0);
    Fill(mark, kAmber).SetEnabled(false);
    Fill(Inset("Inner", mark.GetTransform(), 3), kTileBack);
    Fill(Inset("IconBack", tile.GetTransform(), 6), kTileInset);
    Fill(Inset("Image", tile.GetTransform(), 12), glm::vec4(1.0f));
    Fill(Box("ImageAlt", tile.GetTransform(), {4, 4}, {22, 22}), glm::vec4(1.0f)).SetEnabled(false);
    LabelBox(tile.GetTransform(), "Text", {4, kTile - 26}, {kTile - 8, 24}, "", 17, kCream,
             TextAnchor::MiddleRight)
        .SetFontStyle(engine::Text::Style::Bold);
    return tile.GetObject();
}

// A captioned grid of stock tiles, rows filling left to right from the top.
Object& StockGrid(Transform& parent, const std::string& name, float y, int rows,
                  const std::string& caption) {
    LabelBox(parent, name + "Title", {24, y}, {600, 34}, "<B>" + caption + "</B>", 22, kCream);
    const float w = kTileColumns * (kTile + kTileGap) - kTileGap;
    const float h = static_cast<float>(rows) * (kTile + kTileGap) - kTileGap;
    RectTransform& well = Box(name + "Well", parent, {16, y + 38}, {w + 16, h + 16});
    Fill(well, kTileInset);
    RectTransform& grid = Box(name, parent, {24, y + 46}, {w, h});
    auto& layout = grid.GetObject().AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize({kTile, kTile});
    layout.SetSpacing({kTileGap, kTileGap});
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, kTileColumns);
    return StockTile(grid.GetTransform());
}

void Inventory(Transform& canvas) {
    // Like the workshop, the screen covers the canvas and its columns stand below the top panel
    // and the tab bar.
    RectTransform& root = Inset("Inventory", canvas, 0);
    auto& screen = root.GetObject().AddComponent<Korvane_UI::UIHUBInventory>();
    RectTransform& frame =
        Rect("Frame", root.GetTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -180}, {1560, 700});
    Transform& f = frame.GetTransform();

    RectTransform& stock = Panel(f, "StockColumn", {0, 0}, {1000, 700});
    Transform& s = stock.GetTransform();
    // 48 module tiles in four rows, 27 weapon tiles in three.
    screen.moduleList = {Korvane_UI::UIButton(&StockGrid(s, "ModuleGrid", 14, 4, "MODULES"))};
    screen.weaponList = {Korvane_UI::UIButton(&StockGrid(s, "WeaponGrid", 404, 3, "WEAPONS"))};

    RectTransform& info = Panel(f, "InfoColumn", {1020, 0}, {540, 700});
    Transform& i = info.GetTransform();
    LabelBox(i, "InfoTitle", {24, 14}, {490, 34}, "<B>DETAILS</B>", 22, kCream);
    screen.lbName = &LabelBox(i, "TextName", {24, 60}, {490, 40}, "", 26, kCream);
    screen.lbName->SetFontStyle(engine::Text::Style::Bold);
    screen.lbType = &LabelBox(i, "TextType", {24, 100}, {490, 30}, "", 19, kAmber);
    Fill(Box("Rule", i, {24, 140}, {490, 2}), kRim);
    screen.lbDesp =
        &LabelBox(i, "TextDesp", {24, 156}, {490, 440}, "", 18, kText, TextAnchor::UpperLeft);
    screen.buttonClose =
        Korvane_UI::UIButton(&MakeButton(i, "ButtonClose", {316, 620}, {200, 56}, "Close", 22));
}

// ---- crew tooltip -----------------------------------------------------------------------------

// The panel placed by a corner of the crew card it describes: the names of the four skill
// lines beside the values, and under them the perk area, one line per perk with its icon to
// the left. The screen sizes the panel to what it shows.
void CrewTooltip(Transform& parent, RectTransform* canvas) {
    RectTransform& r = Rect("TooltipCrew", parent, {0, 0}, {0, 0}, {0, 1}, {0, 0}, {500, 115});
    Fill(r, kRim, false);
    Fill(Inset("Back", r.GetTransform(), 2), kPanel, false);
    Transform& t = r.GetTransform();
    LabelBox(t, "SkillNames", {10, 6}, {136, 104}, "Navigation\nLogistic\nEngineering\nCombat", 22,
             kDim, TextAnchor::UpperLeft)
        .SetWrap(false);
    RectTransform& statsRect = Rect("TextStats", t, {0, 1}, {1, 1}, {0, 1}, {148, -6}, {-154, 104});
    engine::Text& stats = Label(statsRect, "", 22, TextAnchor::UpperLeft, kCream);
    stats.SetWrap(false);

    RectTransform& perks = Rect("Perks", t, {0, 1}, {1, 1}, {0.5f, 1}, {0, -118}, {-28, 0});
    auto& layout = perks.GetObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetPadding({.left = 44, .right = 0, .top = 0, .bottom = 0});
    layout.SetSpacing(10);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    layout.SetChildForceExpandWidth(true);
    layout.SetChildForceExpandHeight(false);
    perks.GetObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);

    auto& tip = r.GetObject().AddComponent<Korvane_UI::UITooltipCrew>();
    for (int i = 0; i < 4; ++i) {
        RectTransform& line =
            Box("Perk" + std::to_string(i + 1), perks.GetTransform(), {0, 0}, {428, 30});
        engine::Text& text = Label(line, "", 18, TextAnchor::UpperLeft, kText);
        RectTransform& icon =
            Rect("Icon", line.GetTransform(), {0, 1}, {0, 1}, {1, 1}, {-10, 0}, {32, 32});
        engine::Image& img = Fill(icon, glm::vec4(1.0f));
        tip.perkTextList.emplace_back(&text);
        tip.perkIconList.emplace_back(&img);
    }

    // Small, in the corner right of the values of the narrowest panel.
    auto& close = Rect("ButtonClose", t, {1, 1}, {1, 1}, {1, 1}, {-2, -2}, {16, 16});
    Fill(close, {0, 0, 0, 0}, true);
    close.GetObject().AddComponent<engine::Button>();
    Fill(Inset("Image", close.GetTransform(), 3), {0.75f, 0.80f, 0.88f, 1.0f}, false)
        .SetIcon(U'\uf00d');

    tip.canvasT1 = canvas;
    tip.canvasT2 = canvas;
    tip.labelStats = &stats;
    tip.rectTPerk = &perks;
    tip.closeButton = Korvane_UI::UIButton(&close.GetObject());
}

}  // namespace

const char* const HubAssets::kWreckHint = "<I>Wrecked - restore it</I>";

void HubAssets::Build(Transform& canvas) {
    // One blueprint, so that every screen meets its creation step fully wired.
    Object& holder = Object::Instantiate(
        engine::Blueprint{"Hub",
                          [&canvas](Object& holder) {
                              auto& r = holder.AddComponent<RectTransform>();
                              r.SetAnchors({0, 0}, {1, 1});
                              r.SetSizeDelta({0, 0});
                              Hangar(holder.GetTransform());
                              Inventory(holder.GetTransform());
                              CrewAssets::Board(holder.GetTransform());
                              TabBar(holder.GetTransform());
                              // Over the hub's screens and its tab bar.
                              CrewTooltip(holder.GetTransform(),
                                          canvas.GetObject().GetComponent<RectTransform>());
                          }},
        &canvas);
    // Under every other screen of the canvas: notices, pop-ups and menus cover the hub.
    holder.GetTransform().SetSiblingIndex(0);

    // The crew lists and the perk choice are windows: over the hub, its tab bar and the
    // panels that stand over the hub (the objective box), under the notices.
    Object& dialogs =
        Object::Instantiate(engine::Blueprint{"HubDialogs",
                                              [](Object& holder) {
                                                  auto& r = holder.AddComponent<RectTransform>();
                                                  r.SetAnchors({0, 0}, {1, 1});
                                                  r.SetSizeDelta({0, 0});
                                                  CrewAssets::Dialogs(holder.GetTransform());
                                              }},
                            &canvas);
    if (const Transform* feed = canvas.Find("MessageFeed"))
        dialogs.GetTransform().SetSiblingIndex(feed->SiblingIndex());
}

}  // namespace Korvane
