/*
 * Builds the workshop, the shop and the restock dialog as trees of rectangles, images, labels and
 * buttons under one canvas. Each builder adds the screen component to its root first and then
 * stores references to the widgets it makes in that component's fields. A list gets a single row
 * here, put into the matching list field as its first entry. The helpers near the top paint the
 * pieces the screens share. EconomyAssets::Build at the end runs the three builders in turn and
 * moves each finished screen to its place among the canvas's children, which also sets what draws
 * over what.
 */
#include "assets/EconomyAssets.h"

#include "assets/InterfaceRoot.h"
#include "assets/UiKit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIStatsItem.h"
#include "ui/hub/UIHUBWorkshop.h"
#include "ui/hub/UIMechStatsDisplay.h"
#include "ui/hub/UIRestock.h"
#include "ui/hub/UIShop.h"

#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <string>

namespace Korvane {

namespace {

using engine::Object;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using Korvane_UI::UIButton;
using Korvane_UI::UIHUBWorkshop;

using namespace UiKit;

constexpr glm::vec4 kRowBack{0.11f, 0.14f, 0.20f, 1.0f};
constexpr glm::vec4 kInset{0.05f, 0.06f, 0.09f, 1.0f};
// Green marks the progress bar of a queue row and the colour the restock dialog gets for
// sufficient credits; kLoss is its red counterpart. Channels are written as bytes over 255, so 100
// comes to about 0.39.
constexpr glm::vec4 kGain{100.0f / 255.0f, 1.0f, 100.0f / 255.0f, 1.0f};
constexpr glm::vec4 kLoss{1.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};

// A framed panel placed as `Box` places it.
RectTransform& Frame(Transform& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                     bool hits = true) {
    // The rim is the fill of the outer rectangle, and the back is a child inset by 2, so a 2-unit
    // border stays visible. `hits` goes to the rim, which spans the whole panel. The outer
    // rectangle is returned: callers measure positions from the rim's edge, and what they add
    // later draws over the back.
    RectTransform& r = Box(name, parent, pos, size);
    Fill(r, kRim, hits);
    Fill(Inset("Back", r.GetTransform(), 2), kPanel);
    return r;
}

// A caption in the cream of the titles.
void Heading(Transform& parent, const std::string& name, glm::vec2 pos, float width,
             const std::string& text) {
    LabelBox(parent, name, pos, {width, 34}, "<B>" + text + "</B>", 22, kCream);
}

// A scroll view with its content rectangle, whose rows stack down from the top. The content
// is sized by the screen to the rows it shows.
struct List {
    // Both pointers refer to parts of the view's object tree and own nothing; they must not be
    // used once the view is destroyed.
    engine::ScrollRect* scroll;
    RectTransform* content;
};
// `size` is the visible window, `pad` the margin inside the content and `spacing` the gap between
// rows. The content hangs from the view's top edge with its pivot there, so making it taller
// extends it downwards and leaves the first row in place.
List ScrollList(Transform& parent, glm::vec2 pos, glm::vec2 size, float spacing, float pad) {
    RectTransform& view = Box("Scroll View", parent, pos, size);
    // The backing takes hits so that the pointer also finds the view in the gaps between rows.
    Fill(view, kInset, true);
    view.GetObject().AddComponent<engine::RectMask>();
    // The content stretches to the view's width, hence the zero width here, and starts as tall as
    // the view.
    RectTransform& content =
        Rect("Content", view.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, size.y});
    auto& layout = content.GetObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetPadding({.left = pad, .right = pad, .top = pad, .bottom = pad});
    layout.SetSpacing(spacing);
    // With control and expansion both off, the layout group positions the rows but leaves their
    // sizes alone. Rows must therefore arrive with their final size, as RowBase gives them.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    auto& scroll = view.GetObject().AddComponent<engine::ScrollRect>();
    scroll.SetViewport(&view);
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetScrollSensitivity(60);
    return {&scroll, &content};
}

// A row that takes presses: rim, back, the selected mark and an icon; the caller adds texts.
RectTransform& RowBase(Transform& parent, glm::vec2 size, float iconSize) {
    // The position is zero because the rows go into a layout group, which places them.
    RectTransform& row = Box("Item", parent, {0, 0}, size);
    Fill(row, {0.25f, 0.31f, 0.40f, 1.0f}, true);
    Fill(Inset("Back", row.GetTransform(), 1), kRowBack);
    // The selection: an amber frame drawn under the contents.
    RectTransform& mark = Inset("Highlight", row.GetTransform(), 0);
    // The mark lies over "Back" but under the icon and texts, which are added later. Disabling its
    // image hides the amber yet leaves the child "Inner" drawn, in the same colour as the back.
    // Enabling the image shows a 2-unit amber ring around "Inner", with no change to the contents.
    engine::Image& markImg = Fill(mark, kAmber);
    markImg.SetEnabled(false);
    Fill(Inset("Inner", mark.GetTransform(), 2), kRowBack);
    // The icon well is centred vertically and the picture sits 4 units inside it. For a 70-unit
    // row with a 58-unit icon the well starts at y = 6 and the picture at y = 10, measuring 50 by
    // 50.
    RectTransform& iconBack =
        Box("IconBack", row.GetTransform(), {8, (size.y - iconSize) / 2}, {iconSize, iconSize});
    Fill(iconBack, kInset);
    Fill(Box("Image", row.GetTransform(), {12, (size.y - iconSize) / 2 + 4},
             {iconSize - 8, iconSize - 8}),
         glm::vec4(1.0f));
    return row;
}

// The small tier badge at the icon's lower right corner.
void TierBadge(Transform& row, glm::vec2 at) {
    // The badge starts disabled, so a row shows none until its image is switched on.
    Fill(Box("ImageAlt", row, at, {24, 24}), glm::vec4(1.0f)).SetEnabled(false);
}

// ---- workshop ---------------------------------------------------------------------------------

constexpr float kItemRowWidth = 456;
// The workshop list is 546 high with a padding of 7, so seven rows need 14 + 7 * 70 + 6 * 6 = 540
// and fit without scrolling.
constexpr float kItemRowHeight = 70;  // with the 6 units between rows: 76 per row

// The row object alone is returned, with no pointers to its labels and images. Their child names
// are thus the handle for reaching them, and renaming one here can break a lookup elsewhere.
Object& WorkItemRow(Transform& content) {
    RectTransform& row = RowBase(content, {kItemRowWidth, kItemRowHeight}, 58);
    Transform& t = row.GetTransform();
    TierBadge(t, {44, 40});
    LabelBox(t, "Text", {80, 6}, {300, 30}, "", 21, kCream).SetFontStyle(engine::Text::Style::Bold);
    LabelBox(t, "TextAlt", {80, 36}, {300, 26}, "", 18, kDim);
    engine::Image& lock =
        Fill(At("ImageLocked", t, {1, 0.5f}, {-18, 0}, {30, 30}), {0.95f, 0.62f, 0.30f, 1.0f});
    lock.SetIcon(U'\uf023');
    lock.SetEnabled(false);
    return row.GetObject();
}

// A queue row: icon with its tier badge, job name, remaining hours, the progress bar under the
// name (its width is set by the screen) and, last, the cancel button.
Object& QueueRow(Transform& parent, float y) {
    // The `y` given here is just a starting value, since both callers put the row under a vertical
    // layout group. The width of 452 plus the group's padding of 14 on either side makes the
    // column's 480.
    RectTransform& row = Box("Item", parent, {14, y}, {452, 78});
    Fill(row, {0.25f, 0.31f, 0.40f, 1.0f}, true);
    Fill(Inset("Back", row.GetTransform(), 1), kRowBack);
    row.GetObject().AddComponent<engine::Button>();
    Transform& t = row.GetTransform();
    Fill(Box("IconBack", t, {8, 9}, {60, 60}), kInset);
    Fill(Box("Image", t, {12, 13}, {52, 52}), glm::vec4(1.0f));
    TierBadge(t, {46, 47});
    LabelBox(t, "Text", {80, 8}, {240, 28}, "", 19, kCream).SetFontStyle(engine::Text::Style::Bold);
    LabelBox(t, "TextAlt", {300, 36}, {92, 24}, "", 18, kAmber, TextAnchor::MiddleRight)
        .SetWrap(false);
    LabelBox(t, "Caption", {80, 36}, {250, 20}, "<I>progress</I>", 15, kDim);
    Fill(Box("Track", t, {80, 60}, {220, 6}), kInset);
    // The bar starts empty, exactly over the track. The track's 220 units are the room it has to
    // grow in.
    RectTransform& bar = Box("Highlight", t, {80, 60}, {0, 6});
    Fill(bar, kGain);
    // This is a button inside the row's own button. Being added last, it lies over the row, and
    // its rim takes the hits, so it has to stay after the other children.
    RectTransform& cancel = At("ButtonCancel", t, {1, 0.5f}, {-10, 0}, {44, 44});
    Fill(cancel, kRim, true);
    engine::Image& back = Fill(Inset("Fill", cancel.GetTransform(), 2), {0.30f, 0.12f, 0.12f, 1});
    // The tints for hover and press go to the inner face, and the rim keeps its colour.
    cancel.GetObject().AddComponent<engine::Button>().SetTargetGraphic(&back);
    Fill(Inset("Image", cancel.GetTransform(), 11), {1.0f, 0.75f, 0.70f, 1.0f}).SetIcon(U'\uf00d');
    return row.GetObject();
}

// Fills the left column: three tabs, three tier buttons and the scrolling item list.
void WorkshopItemColumn(UIHUBWorkshop& screen, Transform& root) {
    RectTransform& col = Frame(root, "ItemColumn", {0, 0}, {500, 700});
    Transform& c = col.GetTransform();
    const char* tabs[] = {"Mechs", "Modules", "Weapons"};
    // Entry i here belongs to caption i in `tabs`, so the two arrays must keep the same order and
    // length. The buttons start at x = 20, 176 and 332; the last ends at 480, leaving the same
    // 20-unit margin on the right.
    UIButton* tabButtons[] = {&screen.buttonTabUnit, &screen.buttonTabModule,
                              &screen.buttonTabWeapon};
    for (int i = 0; i < 3; ++i)
        *tabButtons[i] = UIButton(&MakeButton(c, std::string("ButtonTab") + tabs[i],
                                              {20 + 156.0f * static_cast<float>(i), 18}, {148, 52},
                                              tabs[i], 22));
    // Tier n is stored at index n - 1. The captions are left empty here.
    for (int i = 0; i < 3; ++i)
        screen.buttonTierList.emplace_back(&MakeButton(c, "ButtonTier" + std::to_string(i + 1),
                                                       {20 + 156.0f * static_cast<float>(i), 80},
                                                       {148, 44}, "", 18));
    const List list = ScrollList(c, {16, 138}, {468, 546}, 6, 7);
    screen.itemListScrollRect = list.scroll;
    screen.contentRect = list.content;
    screen.itemList.emplace_back(&WorkItemRow(list.content->GetTransform()));
}

// The panel spans the whole info column but has no fill of its own, so the column's head, foot and
// open middle show through it.
void MechPanel(UIHUBWorkshop& screen, Transform& info) {
    RectTransform& panel = Box("MechInfo", info, {0, 0}, {540, 700});
    screen.mechInfoObj = &panel.GetObject();
    Transform& p = panel.GetTransform();
    // The switch button is a child of the panel and not of either page, so it stays available
    // whichever page is shown and disappears with the panel.
    screen.buttonMechSwitchTab =
        UIButton(&MakeButton(p, "ButtonSwitch", {370, 200}, {150, 40}, "Stats Info", 18));

    // Under the turntable's view: abilities, slots and file on the overview page; the stat
    // bars on the stats page, in the same place.
    RectTransform& overview = Box("Overview", p, {0, 490}, {540, 210});
    screen.mechOverviewTab = &overview.GetObject();
    Transform& o = overview.GetTransform();
    LabelBox(o, "AbilityCaption", {20, 0}, {200, 26}, "<I>Abilities</I>", 17, kDim);
    // Icons stand 56 units apart, at x = 20, 76 and 132, and end at 180, clear of the module count
    // that starts at 220.
    for (int i = 0; i < 3; ++i) {
        RectTransform& icon = Box("Ability" + std::to_string(i + 1), o,
                                  {20 + 56.0f * static_cast<float>(i), 28}, {48, 48});
        Fill(icon, kRim, true);
        Fill(Inset("Back", icon.GetTransform(), 2), kInset);
        Fill(Inset("Image", icon.GetTransform(), 6), glm::vec4(1.0f));
        screen.mechAbilityItemList.emplace_back(&icon.GetObject());
    }
    screen.lbMechModCount =
        &LabelBox(o, "ModCount", {220, 28}, {300, 48}, "", 20, kCream, TextAnchor::MiddleRight);
    screen.lbDespMech =
        &LabelBox(o, "Desp", {20, 88}, {500, 116}, "", 18, kText, TextAnchor::UpperLeft);

    // The stats page has the same position and size as the overview. Neither page is switched off
    // here, so until one is hidden they overlap.
    RectTransform& stats = Box("Stats", p, {0, 490}, {540, 210});
    screen.mechStatsTab = &stats.GetObject();
    auto& display = stats.GetObject().AddComponent<Korvane_UI::UIMechStatsDisplay>();
    // Ties a field of the stats display to its caption. The order of the entries decides where
    // each bar stands, so reordering them rearranges the page.
    struct Bar {
        Korvane_UI::UIStatsItem* item;
        const char* caption;
    };
    const Bar bars[] = {{&display.itemHull, "Hull"},           {&display.itemShield, "Shield"},
                        {&display.itemAttack, "Attack"},       {&display.itemDefend, "Defence"},
                        {&display.itemPower, "Power"},         {&display.itemDamageHP, "Damage"},
                        {&display.itemDamageSH, "Shield Dmg"}, {&display.itemAttackRange, "Range"},
                        {&display.itemMoveRange, "Move"}};
    for (int i = 0; i < 9; ++i) {
        Object& bar =
            InterfaceRoot::StatBar(stats.GetTransform(), std::string("Stat") + bars[i].caption);
        auto* r = bar.GetComponent<RectTransform>();
        r->SetSizeDelta({245, 26});
        r->SetAnchoredPosition(
            {20 + 255.0f * static_cast<float>(i / 5), -(6 + 40.0f * static_cast<float>(i % 5))});
        // A bar without a "Text" child is simply left without a caption.
        if (Transform* text = bar.GetTransform().Find("Text"))
            text->GetObject().GetComponent<engine::Text>()->SetText(bars[i].caption);
        *bars[i].item = Korvane_UI::UIStatsItem(&bar);
    }
    screen.uiStatsDisplay = &display;
}

// Builds the middle column. The head covers y 0 to 190 and the foot 490 to 700; the 300 units
// between them get no fill from the column itself.
void WorkshopInfoColumn(UIHUBWorkshop& screen, Transform& root) {
    // Open in the middle, where the preview camera shows the turntable through it.
    RectTransform& col = Box("InfoColumn", root, {530, 0}, {540, 700});
    Transform& c = col.GetTransform();
    Fill(Box("Head", c, {0, 0}, {540, 190}), kRim, true);
    Fill(Box("HeadBack", c, {2, 2}, {536, 186}), kPanel);
    // The foot belongs to the column and not to the mech panel, so it remains when that panel is
    // hidden.
    Fill(Box("Foot", c, {0, 490}, {540, 210}), kRim, true);
    Fill(Box("FootBack", c, {2, 492}, {536, 206}), kPanel);
    screen.lbName = &LabelBox(c, "Name", {20, 14}, {500, 36}, "", 28, kCream);
    screen.lbName->SetFontStyle(engine::Text::Style::Bold);
    screen.lbType = &LabelBox(c, "Type", {20, 52}, {300, 26}, "", 19, kDim);
    screen.lbCost = &LabelBox(c, "Cost", {20, 84}, {300, 30}, "", 22, kText);
    Object& build = MakeButton(c, "ButtonBuild", {20, 124}, {240, 56}, "Build", 22);
    // The caption is limited to 30 units in height to make room for the smaller second line, which
    // runs from 30 to 52 inside the 56-unit button.
    if (Transform* text = build.GetTransform().Find("Text")) {
        auto* r = text->GetObject().GetComponent<RectTransform>();
        r->SetAnchoredPosition({0, -4});
        r->SetSizeDelta({240, 30});
    }
    LabelBox(build.GetTransform(), "TextAlt", {0, 30}, {240, 22}, "", 15, kDim,
             TextAnchor::MiddleCenter);
    screen.buttonBuild = UIButton(&build);

    // The turntable's display: a rim around the open middle.
    RectTransform& preview = Box("Preview", c, {0, 190}, {540, 300});
    screen.previewObj = &preview.GetObject();
    Transform& pv = preview.GetTransform();
    Fill(Box("RimLeft", pv, {0, 0}, {2, 300}), kRim);
    Fill(Box("RimRight", pv, {538, 0}, {2, 300}), kRim);

    MechPanel(screen, c);

    // Makes a framed text panel exactly over the preview's area, stores its label through `label`
    // and returns the panel's object. The weapon and module panels share this spot, and as later
    // siblings they draw over the preview and the mech panel.
    auto textPanel = [&c](const std::string& name, engine::Ref<engine::Text>& label) {
        RectTransform& panel = Frame(c, name, {0, 190}, {540, 300});
        label = &LabelBox(panel.GetTransform(), "Desp", {24, 18}, {492, 264}, "", 20, kText,
                          TextAnchor::UpperLeft);
        return &panel.GetObject();
    };
    screen.weaponInfoObj = textPanel("WeaponInfo", screen.lbDespWeapon);
    screen.moduleInfoObj = textPanel("ModuleInfo", screen.lbDespModule);
}

// Builds the right column with the production queue above the research queue, each holding one
// row.
void WorkshopQueueColumn(UIHUBWorkshop& screen, Transform& root) {
    RectTransform& col = Frame(root, "QueueColumn", {1080, 0}, {480, 700});
    Transform& c = col.GetTransform();
    Heading(c, "ProductionTitle", {20, 16}, 300, "PRODUCTION");
    screen.lbProgressCount = &LabelBox(c, "ProgressCount", {320, 16}, {140, 34}, "0/4", 22, kAmber,
                                       TextAnchor::MiddleRight);
    // At 78 units a row and 10 between rows, four rows take 342 of the 360 units, which agrees
    // with the "0/4" shown at the start. They end at y = 400, above the research title at 414.
    RectTransform& production = Box("ProductionList", c, {0, 58}, {480, 360});
    auto& layout = production.GetObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetPadding({.left = 14, .right = 14, .top = 0, .bottom = 0});
    layout.SetSpacing(10);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    screen.progressList.emplace_back(&QueueRow(production.GetTransform(), 0));

    Heading(c, "ResearchTitle", {20, 414}, 300, "RESEARCH");
    // Two rows need 78 + 10 + 78 = 166 of these 180 units.
    RectTransform& research = Box("ResearchList", c, {0, 454}, {480, 180});
    auto& rlayout = research.GetObject().AddComponent<engine::VerticalLayoutGroup>();
    rlayout.SetPadding({.left = 14, .right = 14, .top = 0, .bottom = 0});
    rlayout.SetSpacing(10);
    rlayout.SetChildControlWidth(false);
    rlayout.SetChildControlHeight(false);
    rlayout.SetChildForceExpandWidth(false);
    rlayout.SetChildForceExpandHeight(false);
    screen.researchList.emplace_back(&QueueRow(research.GetTransform(), 0));
}

void Workshop(Transform& canvas) {
    // The screen covers the canvas; its columns stand below the top panel and the hub's tab
    // bar, and the pointer passes between them.
    RectTransform& root = Inset("Workshop", canvas, 0);
    // The component has to exist before the columns are built, because they write into its fields.
    auto& screen = root.GetObject().AddComponent<UIHUBWorkshop>();
    RectTransform& frame =
        Rect("Frame", root.GetTransform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -180}, {1560, 700});
    WorkshopItemColumn(screen, frame.GetTransform());
    WorkshopInfoColumn(screen, frame.GetTransform());
    WorkshopQueueColumn(screen, frame.GetTransform());
    // An inactive button with no graphic: researchItem gets a real object to wrap while nothing
    // appears on the screen.
    RectTransform& hidden = Box("ResearchItem", frame.GetTransform(), {0, 0}, {10, 10});
    hidden.GetObject().AddComponent<engine::Button>();
    hidden.GetObject().SetActive(false);
    screen.researchItem = UIButton(&hidden.GetObject());
}

// ---- shop -------------------------------------------------------------------------------------

Object& ShopRow(Transform& parent, float width) {
    // The text widths follow from `width`, so one function serves both lists. At 590 the name runs
    // from x = 90 to 430 and the right-aligned price from 420 to 570; at 660 the price ends at
    // 640.
    RectTransform& row = RowBase(parent, {width, 85}, 66);
    Transform& t = row.GetTransform();
    LabelBox(t, "Text", {90, 10}, {width - 250, 34}, "", 21, kCream)
        .SetFontStyle(engine::Text::Style::Bold);
    LabelBox(t, "TextAlt2", {90, 44}, {width - 250, 30}, "", 18, kDim);
    LabelBox(t, "TextAlt", {width - 170, 0}, {150, 85}, "", 21, kText, TextAnchor::MiddleRight);
    return row.GetObject();
}

// A lot of supplies or parts: "n supplies -", its price, and the button that buys it whole.
Object& Lot(Transform& parent, const std::string& name, float y, engine::Ref<engine::Text>& stock,
            engine::Ref<engine::Text>& cost, UIButton& buy, char32_t icon) {
    // The labels and the button are handed back through the reference parameters, so one function
    // can fill either the supply or the part fields of the shop.
    RectTransform& r = Box(name, parent, {30, y}, {600, 56});
    Fill(r, {0.25f, 0.31f, 0.40f, 1.0f}, true);
    Fill(Inset("Back", r.GetTransform(), 1), kRowBack);
    Transform& t = r.GetTransform();
    Fill(Box("Icon", t, {16, 12}, {32, 32}), kAmber).SetIcon(icon);
    stock = &LabelBox(t, "Stock", {64, 0}, {200, 56}, "", 21, kCream);
    cost = &LabelBox(t, "Cost", {260, 0}, {160, 56}, "", 21, kText);
    buy = UIButton(&MakeButton(t, "ButtonBuy", {440, 7}, {146, 42}, "Buy all", 19));
    return r.GetObject();
}

// Lays out the shop in two halves: goods for sale and the two lots on the left, the player's stock
// on the right.
void Shop(Transform& canvas) {
    Window w = MakeWindow("Shop", canvas, {1400, 780}, "STATION SHOP");
    auto& screen = w.root->GetObject().AddComponent<Korvane_UI::UIShop>();
    screen.lbTitle = w.title;
    w.title->SetFontStyle(engine::Text::Style::Bold);
    Transform& b = *w.body;

    Heading(b, "StockTitle", {30, 14}, 600, "FOR SALE");
    // This list has no scroll view. Five rows take 10 + 5 * 85 + 4 * 4 = 451 of its 460 units, and
    // a sixth would run over the edge.
    RectTransform& stock = Box("StockList", b, {30, 54}, {600, 460});
    Fill(stock, kInset, true);
    auto& layout = stock.GetObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetPadding({.left = 5, .right = 5, .top = 5, .bottom = 5});
    layout.SetSpacing(4);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    screen.itemList.emplace_back(&ShopRow(stock.GetTransform(), 590));
    screen.buttonBuy = UIButton(&MakeButton(b, "ButtonBuy", {430, 524}, {200, 52}, "Buy", 22));

    // The heading begins at y = 556, beside the Buy button, which reaches down to 576. Its width
    // of 380 ends it at x = 410, short of the button's left edge at 430.
    Heading(b, "LotTitle", {30, 556}, 380, "SUPPLIES AND PARTS");
    screen.suppliesObj = &Lot(b, "Supplies", 596, screen.lbSupplyStock, screen.lbSupplyCost,
                              screen.buttonBuySupplies, U'\uf0f4');
    // Each lot stands in its own place, so the other keeps its row when one is sold out.
    screen.partsObj = &Lot(b, "Parts", 656, screen.lbPartsStock, screen.lbPartsCost,
                           screen.buttonBuyParts, U'\uf013');

    Heading(b, "InventoryTitle", {680, 14}, 680, "YOUR STOCK");
    // Six rows take 10 + 6 * 85 + 5 * 10 = 570 of the 590 units; more than that need scrolling.
    const List inv = ScrollList(b, {680, 54}, {690, 590}, 10, 5);
    screen.contentRect = inv.content;
    screen.invList.emplace_back(&ShopRow(inv.content->GetTransform(), 660));
    screen.buttonSell =
        UIButton(&MakeButton(b, "ButtonSell", {1170, 654}, {200, 52}, "Sell one", 22));
    screen.buttonBack = UIButton(&MakeButton(b, "ButtonBack", {680, 654}, {200, 52}, "Back", 22));
}

// ---- restock ----------------------------------------------------------------------------------

void SliderRow(Transform& parent, const std::string& name, float y, const std::string& caption,
               engine::Ref<engine::Slider>& slider, engine::Ref<engine::Text>& label) {
    // `name` becomes the slider's own object name and the prefix for its labels, as in
    // "SliderSupplies", "SliderSuppliesCaption" and "SliderSuppliesValue", so it must differ
    // between rows of one parent.
    LabelBox(parent, name + "Caption", {50, y}, {200, 40}, caption, 22, kCream);
    engine::Slider& s = MakeSlider(parent, {240, y + 8}, 360);
    s.GetObject().SetName(name);
    s.SetWholeNumbers(true);
    // The range of 0 to 1 is a starting value, as is the label's "0/0"; no real limit is known
    // while the dialog is being built.
    s.SetRange(0.0f, 1.0f);
    s.SetValue(0.0f);
    slider = &s;
    label = &LabelBox(parent, name + "Value", {620, y}, {130, 40}, "0/0", 22, kText,
                      TextAnchor::MiddleRight);
}

void Restock(Transform& canvas) {
    Window w = MakeWindow("Restock", canvas, {800, 440}, "RESTOCK BEFORE THE JUMP");
    auto& dialog = w.root->GetObject().AddComponent<Korvane_UI::UIRestock>();
    Transform& b = *w.body;
    // The two prices are fixed words in this text, so a change of price has to be made here by
    // hand as well.
    LabelBox(b, "Intro", {50, 18}, {700, 56},
             "The station's quartermaster will load what you pay for. Supplies cost 6 credits "
             "each, parts 3.",
             19, kDim, TextAnchor::UpperLeft);
    SliderRow(b, "SliderSupplies", 86, "Supplies", dialog.sliderSupplies, dialog.lbSupplies);
    SliderRow(b, "SliderParts", 146, "Parts", dialog.sliderParts, dialog.lbParts);
    LabelBox(b, "CostCaption", {50, 214}, {200, 40}, "Total", 22, kCream);
    // The total ends at x = 750, in line with the slider values above and the Continue button
    // below.
    dialog.lbCredits =
        &LabelBox(b, "Credits", {240, 214}, {510, 40}, "", 24, kText, TextAnchor::MiddleRight);
    // The dialog receives both colours as plain values; nothing here chooses between them.
    dialog.colorCreditSufficient = kGain;
    dialog.colorCreditInsufficient = kLoss;
    dialog.buttonContinue =
        UIButton(&MakeButton(b, "ButtonContinue", {550, 292}, {200, 52}, "Continue", 22));
}

}  // namespace

void EconomyAssets::Build(Transform& canvas) {
    // Under the notices and the pop-up, which must stay readable over these screens.
    const Transform* templates = canvas.Find("Templates");
    // The first screen goes directly after "Templates". If the canvas has no such child, the
    // screens take indices 0, 1 and 2 and draw under everything else on it.
    int at = templates ? templates->SiblingIndex() + 1 : 0;
    for (void (*build)(Transform&) : {&Workshop, &Shop, &Restock}) {
        build(canvas);
        // Relies on each builder adding exactly one child to the canvas, at the end. Raising `at`
        // keeps the build order: with "Templates" at index 2, Workshop, Shop and Restock land at
        // 3, 4 and 5, and the siblings that stood there move up by three and draw over them.
        canvas.Child(canvas.ChildCount() - 1)->SetSiblingIndex(at++);
    }
}

}  // namespace Korvane
