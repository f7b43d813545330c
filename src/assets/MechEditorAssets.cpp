#include "assets/MechEditorAssets.h"

#include "assets/InterfaceRoot.h"
#include "assets/UiKit.h"
#include "core/HUBMechPreview.h"
#include "ui/framework/UIStatsItem.h"
#include "ui/hub/UIColorSelect.h"
#include "ui/hub/UIInventory.h"
#include "ui/hub/UIMechStatsDisplay.h"
#include "ui/hub/UIMechView.h"

#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMaterial.h"

#include <string>
#include <vector>

namespace Korvane {

namespace {

using engine::Object;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using Korvane_UI::UIButton;
using Korvane_UI::UIMechStatsDisplay;
using Korvane_UI::UIStatsItem;

using namespace UiKit;

// One captioned stat bar of a panel.
UIStatsItem StatRow(Transform& panel, const std::string& name, const std::string& caption,
                    float y) {
    Object& bar = InterfaceRoot::StatBar(panel, name);
    bar.GetComponent<RectTransform>()->SetAnchoredPosition({0, -y});
    if (Transform* text = bar.GetTransform().Find("Text"))
        text->GetObject().GetComponent<engine::Text>()->SetText(caption);
    return UIStatsItem(&bar);
}

// The editor window: 1360 x 780, so that the hangar stays in sight around it. Its body is
// split into the mech's file on the left, the preview frame in the middle and the fitting on
// the right.
constexpr glm::vec2 kWindow{1360, 780};
constexpr float kTitle = 54;
constexpr glm::vec2 kPreviewPos{448, 70};  // in the body
constexpr glm::vec2 kPreviewSize{464, 500};
// Module buttons for the largest chassis (four slots), ability entries for three chassis
// abilities and the weapon's.
constexpr int kModuleButtons = 4;
constexpr int kAbilityEntries = 4;

// A caption in the dim small type above a group of controls.
void Caption(Transform& parent, const std::string& name, glm::vec2 pos, const std::string& text) {
    LabelBox(parent, name, pos, {400, 24}, "<B>" + text + "</B>", 16, kDim);
}

// An icon child ("Image") of the icon font, filling a square.
engine::Image& Icon(Transform& parent, const std::string& name, glm::vec2 pos, float size,
                    char32_t glyph, const glm::vec4& colour) {
    engine::Image& image = Fill(Box(name, parent, pos, {size, size}), colour);
    image.SetIcon(glyph);
    return image;
}

// A fitting button: an item icon on the left ("Image") with its tier badge ("ImageAlt") in
// its corner, the item's name ("Text") and a second line ("TextAlt").
Object& ItemButton(Transform& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    Object& b = MakeButton(parent, name, pos, size, "", 19, TextAnchor::MiddleLeft);
    Transform& t = b.GetTransform();
    const float icon = size.y - 12;
    engine::Image& img = Fill(Box("Image", t, {14, 6}, {icon, icon}), glm::vec4(1.0f));
    img.SetEnabled(false);
    engine::Image& badge = Fill(Box("ImageAlt", t, {14 + icon - 20, 6}, {22, 22}), glm::vec4(1.0f));
    badge.SetEnabled(false);
    RectTransform* label = t.Find("Text")->GetObject().GetComponent<RectTransform>();
    const bool twoLines = size.y >= 64;
    label->SetAnchoredPosition({icon + 28, twoLines ? -6.0f : 0.0f});
    label->SetSize({size.x - icon - 40, twoLines ? size.y - 30 : size.y});
    if (twoLines) {
        LabelBox(t, "TextAlt", {icon + 28, size.y - 30}, {size.x - icon - 40, 24}, "", 15, kDim);
    }
    return b;
}

// A text input on a framed field.
engine::InputField& NameField(Transform& parent, glm::vec2 pos, glm::vec2 size) {
    RectTransform& r = Box("NameField", parent, pos, size);
    Fill(r, kRim, true);
    Fill(Inset("Back", r.GetTransform(), 2), kTrack);
    auto& field = r.GetObject().AddComponent<engine::InputField>();
    engine::Text& text =
        LabelBox(r.GetTransform(), "Text", {12, 0}, {size.x - 24, size.y}, "", 24, kCream);
    field.SetTextComponent(&text);
    field.SetCharacterLimit(24);
    return field;
}

// One ability entry: a tinted plate (its own image), an icon and the name.
Korvane_UI::UIObject AbilityEntry(Transform& parent, int i) {
    RectTransform& r = Box("Ability" + std::to_string(i + 1), parent, {0, 44.0f * i}, {400, 40});
    Fill(r, {1, 1, 1, 0.21f}, true);
    Fill(Box("Image", r.GetTransform(), {6, 4}, {32, 32}), glm::vec4(1.0f)).SetEnabled(false);
    LabelBox(r.GetTransform(), "Text", {48, 0}, {344, 40}, "", 18, kText);
    return Korvane_UI::UIObject(&r.GetObject());
}

// The restore panel over the left column, shown for a wreck.
Object& RestorePanel(Transform& parent, UIButton* restore) {
    RectTransform& r = Box("RestoreTab", parent, {24, 486}, {400, 170});
    Fill(r, kIronRed * glm::vec4(1, 1, 1, 0), false);
    Fill(Inset("Frame", r.GetTransform(), 0), {0.45f, 0.16f, 0.12f, 0.9f});
    Fill(Inset("Back", r.GetTransform(), 2), {0.14f, 0.07f, 0.07f, 0.97f});
    LabelBox(r.GetTransform(), "Words", {16, 8}, {368, 86},
             "<B>Wrecked.</B> The frame came back from the field in pieces and will not walk "
             "until the crew rebuilds it.",
             17, kText, TextAnchor::UpperLeft);
    Object& b = MakeButton(r.GetTransform(), "ButtonRestore", {16, 100}, {368, 56}, "Restore", 20,
                           TextAnchor::MiddleLeft);
    LabelBox(b.GetTransform(), "TextAlt", {180, 0}, {172, 56}, "", 17, kAmber,
             TextAnchor::MiddleRight);
    *restore = UIButton(&b);
    return r.GetObject();
}

void FileColumn(Korvane_UI::UIMechView& view, Transform& body) {
    auto& type = Fill(Box("TypeIcon", body, {24, 16}, {44, 44}), kCream);
    view.imgTypeIcon = &type;
    view.lbFieldName = &NameField(body, {80, 16}, {344, 44});
    view.labelType = &LabelBox(body, "Type", {24, 68}, {240, 28}, "", 18, kAmber);
    LabelBox(body, "ConditionCaption", {24, 100}, {140, 30}, "Condition", 18, kDim);
    view.labelStatus = &LabelBox(body, "Status", {164, 100}, {260, 30}, "", 22, kText);
    view.labelDesp =
        &LabelBox(body, "Desp", {24, 138}, {400, 130}, "", 16, kDim, TextAnchor::UpperLeft);
    Caption(body, "AbilitiesCaption", {24, 276}, "ABILITIES");
    RectTransform& list = Box("Abilities", body, {24, 304}, {400, 44.0f * kAbilityEntries});
    for (int i = 0; i < kAbilityEntries; ++i)
        view.abilityItemList.push_back(AbilityEntry(list.GetTransform(), i));
    view.restoreTab = &RestorePanel(body, &view.buttonRestore);
    view.buttonScrap =
        UIButton(&MakeButton(body, "ButtonScrap", {24, 666}, {180, 44}, "Scrap", 19));
    Icon(view.buttonScrap.rootObj->GetTransform(), "Glyph", {14, 10}, 24, U'\uf1f8', kIronRed);
}

void PreviewColumn(Korvane_UI::UIMechView& view, Transform& body) {
    // The frame's middle stays open: the preview camera draws the turntable there.
    RectTransform& frame =
        Box("PreviewFrame", body, kPreviewPos - glm::vec2(3), kPreviewSize + glm::vec2(6));
    Transform& f = frame.GetTransform();
    view.previewHole = &Box("Opening", f, {3, 3}, kPreviewSize);
    Fill(Box("Top", f, {0, 0}, {kPreviewSize.x + 6, 3}), kRim);
    Fill(Box("Bottom", f, {0, kPreviewSize.y + 3}, {kPreviewSize.x + 6, 3}), kRim);
    Fill(Box("Left", f, {0, 0}, {3, kPreviewSize.y + 6}), kRim);
    Fill(Box("Right", f, {kPreviewSize.x + 3, 0}, {3, kPreviewSize.y + 6}), kRim);
    view.labelName =
        &LabelBox(body, "Name", {448, 16}, {464, 44}, "", 28, kCream, TextAnchor::MiddleCenter);
    view.buttonPrev = UIButton(&MakeButton(body, "ButtonPrev", {456, 296}, {44, 64}, ""));
    Icon(view.buttonPrev.rootObj->GetTransform(), "Glyph", {10, 20}, 24, U'\uf053', kCream);
    view.buttonNext = UIButton(&MakeButton(body, "ButtonNext", {860, 296}, {44, 64}, ""));
    Icon(view.buttonNext.rootObj->GetTransform(), "Glyph", {10, 20}, 24, U'\uf054', kCream);

    Caption(body, "PaintCaption", {448, 586}, "PAINT");
    view.butPaintJob = UIButton(&MakeButton(body, "ButtonPaintJob", {448, 614}, {150, 50}, "Alt"));
    const auto swatchButton = [&body](const std::string& name, float x) {
        Object& b = MakeButton(body, name, {x, 614}, {150, 50}, "");
        Fill(Box("Image", b.GetTransform(), {10, 9}, {130, 32}), glm::vec4(1.0f));
        return UIButton(&b);
    };
    view.butColor1 = swatchButton("ButtonColor1", 605);
    view.butColor2 = swatchButton("ButtonColor2", 762);
}

void FittingColumn(Korvane_UI::UIMechView& view, Transform& body) {
    Caption(body, "StatsCaption", {952, 16}, "STATS");
    view.uiStatsDisplay = &MechEditorAssets::StatsPanel(body, 952, 44, false);
    Object& power = InterfaceRoot::StatBar(body, "PowerUse");
    power.GetComponent<RectTransform>()->SetAnchoredPosition({952, -(44.0f + 8 * 30 + 8)});
    power.GetTransform().Find("Text")->GetObject().GetComponent<engine::Text>()->SetText(
        "Power Use");
    view.powerItem = UIStatsItem(&power);

    Caption(body, "PowerUnitCaption", {952, 336}, "POWER UNIT");
    Object& unit = MakeButton(body, "ButtonPowerLevel", {952, 362}, {72, 72}, "");
    Fill(Box("Image", unit.GetTransform(), {10, 10}, {52, 52}), glm::vec4(1.0f));
    Fill(Box("ImageAlt", unit.GetTransform(), {46, 46}, {22, 22}), glm::vec4(1.0f))
        .SetEnabled(false);
    view.powerLevelButton = UIButton(&unit);
    LabelBox(body, "PowerUnitHint", {1036, 362}, {300, 72},
             "<I>More power for heavier kit. Press to upgrade.</I>", 15, kDim,
             TextAnchor::MiddleLeft);

    Caption(body, "WeaponCaption", {952, 446}, "WEAPON");
    view.weaponButton = UIButton(&ItemButton(body, "ButtonWeapon", {952, 472}, {384, 72}));
    Caption(body, "ModuleCaption", {952, 554}, "MODULES");
    for (int i = 0; i < kModuleButtons; ++i) {
        const glm::vec2 pos{952.0f + 194.0f * static_cast<float>(i % 2),
                            580.0f + 56.0f * static_cast<float>(i / 2)};
        view.moduleButtonList.emplace_back(
            &ItemButton(body, "ButtonModule" + std::to_string(i + 1), pos, {190, 52}));
    }
}

// The equipment list, laid over the file column up to the preview frame, so that the preview
// and the next and previous buttons stay in reach.
Korvane_UI::UIInventory& Inventory(Transform& body) {
    constexpr glm::vec2 kCell{128, 84};
    RectTransform& r = Box("Inventory", body, {8, 8}, {436, 710});
    Fill(r, kRim, true);
    Fill(Inset("Back", r.GetTransform(), 2), kPanel);
    Transform& t = r.GetTransform();
    auto& list = r.GetObject().AddComponent<Korvane_UI::UIInventory>();
    list.labelTitle = &LabelBox(t, "Title", {12, 10}, {410, 40}, "", 24, kCream);
    Caption(t, "CurrentCaption", {12, 56}, "FITTED");
    list.currentItemButton = UIButton(&ItemButton(t, "CurrentItem", {12, 82}, {412, 64}));

    // Three entries to a row, 90 units a row.
    RectTransform& view = Box("Scroll View", t, {12, 160}, {412, 424});
    Fill(view, kTrack, true);
    view.GetObject().AddComponent<engine::RectMask>();
    RectTransform& content =
        Rect("Content", view.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1440});
    auto& grid = content.GetObject().AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize(kCell);
    grid.SetSpacing({8, 6});
    grid.SetPadding({6, 6, 6, 6});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    auto& scroll = view.GetObject().AddComponent<engine::ScrollRect>();
    scroll.SetViewport(&view);
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    list.itemListScrollRect = &scroll;
    list.contentRect = &content;

    // Drawn under the entry it marks, so only its glow around the entry shows.
    RectTransform& mark = Box("SelectHighlight", content.GetTransform(), {0, 0}, kCell);
    Fill(Inset("Glow", mark.GetTransform(), -5), kAmber);
    mark.GetObject().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    mark.GetObject().SetActive(false);
    list.selectHighlight = &mark.GetTransform();

    RectTransform& entry = Box("Item1", content.GetTransform(), {0, 0}, kCell);
    Fill(entry, kRim, true);
    auto& button = entry.GetObject().AddComponent<engine::Button>();
    engine::Image& back = Fill(Inset("Back", entry.GetTransform(), 3), kButtonFill);
    button.SetTargetGraphic(&back);
    Fill(Box("Image", entry.GetTransform(), {10, 8}, {68, 68}), glm::vec4(1.0f));
    Fill(Box("ImageAlt", entry.GetTransform(), {62, 8}, {22, 22}), glm::vec4(1.0f));
    LabelBox(entry.GetTransform(), "Text", {80, 44}, {40, 32}, "0", 20, kCream,
             TextAnchor::MiddleRight);
    engine::Image& fitted =
        Fill(Box("Highlight", entry.GetTransform(), {3, 3}, {kCell.x - 6, 5}), kAmber);
    fitted.SetEnabled(false);
    list.itemList.emplace_back(&entry.GetObject());
    list.unavaiMat = engine::UiMaterial::GreyScale();

    LabelBox(t, "Hint", {12, 590}, {412, 48},
             "<I>Press an item to compare it with what is fitted; press it again to fit it.</I>",
             16, kDim, TextAnchor::UpperLeft);
    list.destroyButton =
        UIButton(&MakeButton(t, "ButtonDestroy", {12, 648}, {196, 48}, "Destroy", 19));
    list.cancelButton = UIButton(&MakeButton(t, "ButtonCancel", {228, 648}, {196, 48}, "Back", 19));
    return list;
}

void BelowNotices(Transform& canvas, Object& screen);

// The colour picker, over the editor's file column so that the preview stays in sight: one
// column per lightness level (lightest on the left) and one row per hue, each colour inset in
// a dark frame and set apart by dark gaps, so that the palest ones still read apart.
void ColorPicker(Transform& canvas) {
    constexpr glm::vec2 kSize{440, 780};
    Window w = MakeWindow("ColorSelect", canvas, kSize, "PAINT COLOUR");
    // Level with the editor's left edge on the 1600 units wide reference canvas (a screen
    // places itself at its anchors).
    const float centreX = (1600.0f - kWindow.x) * 0.5f + kSize.x * 0.5f;
    w.root->SetAnchors({centreX / 1600.0f, 0.5f}, {centreX / 1600.0f, 0.5f});
    auto& picker = w.root->GetObject().AddComponent<Korvane_UI::UIColorSelect>();
    RectTransform& grid = Box("Grid", *w.body, {46, 12}, {348, 638});
    Fill(grid, {0.02f, 0.025f, 0.04f, 1.0f});
    auto& layout = grid.GetObject().AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize({44, 22});
    layout.SetSpacing({4, 3});
    layout.SetPadding({8, 8, 8, 8});
    layout.SetStartAxis(engine::GridLayoutGroup::Axis::Vertical);
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount, 25);
    RectTransform& swatch = Box("Item1", grid.GetTransform(), {0, 0}, {44, 22});
    Fill(swatch, {0.16f, 0.18f, 0.22f, 1.0f}, true);
    swatch.GetObject().AddComponent<engine::Button>();
    Fill(Inset("Image", swatch.GetTransform(), 3), glm::vec4(1.0f));
    picker.itemList.emplace_back(&swatch.GetObject());
    picker.buttonClose =
        UIButton(&MakeButton(*w.body, "ButtonClose", {120, 662}, {200, 48}, "Done", 20));
    BelowNotices(canvas, w.root->GetObject());
}

// The window's plate stays open over the preview frame, where the preview camera draws under
// the interface: the plate becomes a rim and four panels around the frame. The root keeps an
// invisible fill that catches the pointer over the whole window.
void OpenPreview(const Window& w) {
    Transform& root = w.root->GetTransform();
    root.GetObject().GetComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    root.Find("Back")->GetObject().SetActive(false);
    const glm::vec2 hole0 = kPreviewPos + glm::vec2(0, kTitle);
    const glm::vec2 hole1 = hole0 + kPreviewSize;
    struct Piece {
        const char* name;
        glm::vec2 pos, size;
        glm::vec4 colour;
    };
    const Piece pieces[] = {
        {"PlateLeft", {0, 0}, {hole0.x, kWindow.y}, kPanel},
        {"PlateRight", {hole1.x, 0}, {kWindow.x - hole1.x, kWindow.y}, kPanel},
        {"PlateTop", {hole0.x, 0}, {kPreviewSize.x, hole0.y}, kPanel},
        {"PlateBottom", {hole0.x, hole1.y}, {kPreviewSize.x, kWindow.y - hole1.y}, kPanel},
        {"RimTop", {0, 0}, {kWindow.x, 2}, kRim},
        {"RimBottom", {0, kWindow.y - 2}, {kWindow.x, 2}, kRim},
        {"RimLeft", {0, 0}, {2, kWindow.y}, kRim},
        {"RimRight", {kWindow.x - 2, 0}, {2, kWindow.y}, kRim},
    };
    int sibling = 1;
    for (const Piece& p : pieces) {
        RectTransform& r = Box(p.name, root, p.pos, p.size);
        Fill(r, p.colour);
        r.GetTransform().SetSiblingIndex(sibling++);
    }
}

// The notices (message feed, tutorial, pop-up) were built first and must stay on top: the
// editor's confirmations and refusals show over it.
void BelowNotices(Transform& canvas, Object& screen) {
    if (const Transform* feed = canvas.Find("MessageFeed"))
        screen.GetTransform().SetSiblingIndex(feed->SiblingIndex());
}

}  // namespace

Korvane_UI::UIMechView& MechEditorAssets::Build(Transform& canvas) {
    Window w = MakeWindow("MechView", canvas, kWindow, "MECH CONFIGURATION");
    OpenPreview(w);
    auto& view = w.root->GetObject().AddComponent<Korvane_UI::UIMechView>();
    FileColumn(view, *w.body);
    PreviewColumn(view, *w.body);
    FittingColumn(view, *w.body);
    view.buttonClose = UIButton(
        &MakeButton(w.root->GetTransform(), "ButtonClose", {kWindow.x - 50, 8}, {40, 40}, ""));
    Icon(view.buttonClose.rootObj->GetTransform(), "Glyph", {8, 8}, 24, U'\uf00d', kCream);
    view.uiInventory = &Inventory(*w.body);
    BelowNotices(canvas, w.root->GetObject());
    ColorPicker(canvas);
    return view;
}

void MechEditorAssets::LinkPreview(Korvane_UI::UIMechView* view, engine::Object& hubRooms) {
    Transform* found = hubRooms.GetTransform().Find("MechPreview");
    HUBMechPreview* preview = found ? found->GetObject().GetComponent<HUBMechPreview>() : nullptr;
    if (!view || !preview) return;
    // The camera's viewport is fitted to the editor's opening whenever the editor opens.
    view->previewObj = &preview->GetObject();
}

UIMechStatsDisplay& MechEditorAssets::StatsPanel(Transform& parent, float x, float y,
                                                 bool withPower) {
    RectTransform& r = Box("StatsDisplay", parent, {x, y}, {300, withPower ? 266.0f : 236.0f});
    Transform& t = r.GetTransform();
    auto& stats = r.GetObject().AddComponent<UIMechStatsDisplay>();
    struct Row {
        UIStatsItem UIMechStatsDisplay::*item;
        const char* name;
        const char* caption;
    };
    std::vector<Row> rows = {
        {&UIMechStatsDisplay::itemHull, "StatHull", "Hull"},
        {&UIMechStatsDisplay::itemShield, "StatShield", "Shield"},
        {&UIMechStatsDisplay::itemAttack, "StatAttack", "Attack"},
        {&UIMechStatsDisplay::itemDefend, "StatDefend", "Defence"},
        {&UIMechStatsDisplay::itemDamageHP, "StatDamage", "Damage"},
        {&UIMechStatsDisplay::itemDamageSH, "StatDamageSH", "Shield Dmg"},
        {&UIMechStatsDisplay::itemPower, "StatPower", "Power"},
        {&UIMechStatsDisplay::itemAttackRange, "StatRange", "Range"},
        {&UIMechStatsDisplay::itemMoveRange, "StatMove", "Movement"},
    };
    float rowY = 0.0f;
    for (const Row& row : rows) {
        if (!withPower && row.item == &UIMechStatsDisplay::itemPower) continue;
        stats.*row.item = StatRow(t, row.name, row.caption, rowY);
        rowY += 30.0f;
    }
    return stats;
}

}  // namespace Korvane
