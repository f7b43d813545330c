#include "assets/BattleHudAssets.h"

#include "assets/InterfaceRoot.h"
#include "assets/UiKit.h"
#include "ui/battle/UIBattleControl.h"
#include "ui/battle/UIBattleHUD.h"
#include "ui/battle/UIUnitInfo.h"
#include "ui/battle/UIUnitOrder.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIObject.h"
#include "ui/framework/UIStatsItem.h"

#include "platform/Object.h"
#include "platform/render/BlurEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>

namespace Korvane {

namespace {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using namespace UiKit;

// The battle panels lie over grounds from pale sand and snow to black space. Every panel is the
// interface's dark plate under its light rim, and everything on it is light on that plate, so a
// panel reads on any ground by brightness alone. The hull and shield bars are light tints (the
// own units' green and a sky blue) that stay bright on the dark track.
constexpr glm::vec4 kPlate = kPanel;
constexpr glm::vec4 kSlot = kTitleBar;
constexpr glm::vec4 kHullFill{0.40f, 0.92f, 0.48f, 1.0f};
constexpr glm::vec4 kShieldFill{0.38f, 0.78f, 1.0f, 1.0f};
constexpr glm::vec4 kAmmoFill = kText;

// A dark plate with a light rim; contents go on the returned rectangle.
RectTransform& Plate(RectTransform& r) {
    Fill(r, kRim, true);
    Fill(Inset("Plate", r.GetTransform(), 2), kPlate);
    return r;
}

// A row that places its children left to right, each at its own size.
void Row(RectTransform& r, float spacing) {
    auto& row = r.GetObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(spacing);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    row.SetChildAlignment(TextAnchor::MiddleLeft);
}

// An icon slot that takes the pointer (for its tooltip), its picture on "Image".
engine::Object& IconSlot(Transform& parent, const std::string& name, float size) {
    RectTransform& r = Box(name, parent, {0, 0}, {size, size});
    Fill(r, kRim, true);
    Fill(Inset("Back", r.GetTransform(), 1), kSlot);
    Fill(Inset("Image", r.GetTransform(), 4), glm::vec4(1.0f));
    return r.GetObject();
}

// A bar from 0 to 1 on a dark track, its fill in the given colour.
engine::Slider& Bar(Transform& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                    const glm::vec4& fillColour, engine::Image** background = nullptr) {
    RectTransform& r = Box(name, parent, pos, size);
    engine::Image& bg = Fill(r, kTrack);
    if (background) *background = &bg;
    return MakeGauge(r, fillColour);
}

// A portrait: its frame ("Highlight") shows as a coloured border around the picture ("Image"),
// and without a picture the slot stays dark inside the border.
engine::Object& Portrait(Transform& parent, const std::string& name, glm::vec2 pos, float size,
                         bool button) {
    RectTransform& r = Box(name, parent, pos, {size, size});
    engine::Image& back = Fill(r, kSlot, true);
    Fill(Inset("Highlight", r.GetTransform(), 0), Korvane_UI::UIUnitOrder::kOwnColor);
    Fill(Inset("Inner", r.GetTransform(), 4), kSlot);
    Fill(Inset("Image", r.GetTransform(), 6), glm::vec4(1.0f));
    if (button) {
        auto& b = r.GetObject().AddComponent<engine::Button>();
        b.SetTargetGraphic(&back);
    }
    return r.GetObject();
}

// A square ability button: the icon ("Image"), the armed mark along its foot ("ImageAlt"), the
// cooldown in its top right corner ("Text") and the uses left in its foot ("TextAlt").
engine::Object& AbilityButton(Transform& parent, const std::string& name) {
    RectTransform& r = Box(name, parent, {0, 0}, {84, 84});
    Fill(r, kRim, true);
    // A button on cooldown is much darker than a plain disabled one.
    MakePressable(r, Fill(Inset("Fill", r.GetTransform(), 2), kButtonFill), 0.25f);
    Fill(
        Rect("Image", r.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {52, 52}),
        glm::vec4(1.0f));
    Fill(Rect("ImageAlt", r.GetTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {-4, 6}), kAmber)
        .SetEnabled(false);
    auto& cd = Rect("Text", r.GetTransform(), {1, 1}, {1, 1}, {1, 1}, {-4, -2}, {40, 28});
    Label(cd, "", 24, TextAnchor::UpperRight, kAmber).SetFontStyle(engine::Text::Style::Bold);
    auto& uses = Rect("TextAlt", r.GetTransform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-8, 20});
    Label(uses, "", 16, TextAnchor::LowerCenter, kCream);
    Fill(Inset("HoverHighlight", r.GetTransform(), 0), {1, 1, 1, 0.12f}).SetEnabled(false);
    return r.GetObject();
}

Korvane_UI::UIBattleHUD& BuildHud(Transform& canvas) {
    RectTransform& root = Inset("BattleHUD", canvas, 0);
    auto& hud = root.GetObject().AddComponent<Korvane_UI::UIBattleHUD>();
    Transform& t = root.GetTransform();

    // The ability bar along the foot of the screen.
    RectTransform& bar = Plate(At("AbilityBar", t, {0.5f, 0}, {0, 14}, {588, 112}));
    RectTransform& buttons = Inset("Buttons", bar.GetTransform(), 14);
    Row(buttons, 12);
    hud.abButtonList = {Korvane_UI::UIButton(&AbilityButton(buttons.GetTransform(), "abButton1"))};
    engine::Object& cancel =
        MakeButton(bar.GetTransform(), "ButtonCancel", {468, -48}, {120, 40}, "Cancel", 20);
    hud.buttonCancel = Korvane_UI::UIButton(&cancel);

    // The ability tooltip above the bar.
    RectTransform& tip = Plate(At("AbilityTooltip", t, {0.5f, 0}, {0, 176}, {588, 190}));
    Transform& tt = tip.GetTransform();
    hud.lbAbName = &LabelBox(tt, "Name", {18, 10}, {500, 34}, "", 24, kCream);
    hud.lbAbName->SetFontStyle(engine::Text::Style::Bold);
    hud.lbAbDesp = &LabelBox(tt, "Desp", {18, 46}, {552, 96}, "", 18, kText, TextAnchor::UpperLeft);
    hud.lbAbCost = &LabelBox(tt, "Cost", {18, 150}, {300, 28}, "Uses an action", 17, kDim);
    LabelBox(tt, "CooldownTitle", {360, 150}, {140, 28}, "Cooldown", 17, kDim,
             TextAnchor::MiddleRight);
    hud.lbAbCooldown = &LabelBox(tt, "Cooldown", {510, 150}, {60, 28}, "-", 20, kAmber);
    RectTransform& close = Rect("ButtonClose", tt, {1, 1}, {1, 1}, {1, 1}, {-6, -6}, {28, 28});
    Fill(close, {0, 0, 0, 0}, true);
    close.GetObject().AddComponent<engine::Button>();
    Fill(Inset("Image", close.GetTransform(), 4), kDim).SetIcon(U'\uf00d');
    hud.buttonCloseTooltip = Korvane_UI::UIButton(&close.GetObject());
    hud.tooltipObj = &tip.GetObject();

    // End of turn and retreat in the lower right corner; the highlight glows behind the button.
    RectTransform& glow = Rect("EndTurnHighlight", t, {1, 0}, {1, 0}, {1, 0}, {-18, 18}, {236, 80});
    Fill(glow, kAmber);
    hud.endTurnButtonHighlight = &glow.GetObject();
    RectTransform& corner = Rect("Orders", t, {1, 0}, {1, 0}, {1, 0}, {-26, 26}, {220, 130});
    hud.buttonRetreat = Korvane_UI::UIButton(
        &MakeButton(corner.GetTransform(), "ButtonRetreat", {40, 0}, {180, 44}, "Retreat", 20));
    hud.buttonEndTurn = Korvane_UI::UIButton(
        &MakeButton(corner.GetTransform(), "ButtonEndTurn", {0, 66}, {220, 64}, "End Turn", 26));
    glow.GetObject().SetActive(false);
    return hud;
}

Korvane_UI::UIUnitOrder& BuildUnitOrder(Transform& canvas) {
    RectTransform& root = Inset("UnitOrder", canvas, 0);
    auto& order = root.GetObject().AddComponent<Korvane_UI::UIUnitOrder>();
    RectTransform& panel =
        Plate(Rect("Panel", root.GetTransform(), {0, 0}, {0, 0}, {0, 0}, {14, 14}, {430, 150}));
    Transform& p = panel.GetTransform();
    RectTransform& units = Box("Units", p, {16, 16}, {118, 118});
    order.itemList = {
        Korvane_UI::UIButton(&Portrait(units.GetTransform(), "UnitItem", {0, 0}, 118, false))};
    order.lbUnitName = &LabelBox(p, "Name", {148, 12}, {270, 34}, "", 24, kCream);
    order.lbUnitName->SetFontStyle(engine::Text::Style::Bold);

    RectTransform& ammo = Box("Ammo", p, {148, 52}, {270, 24});
    LabelBox(ammo.GetTransform(), "Label", {0, 0}, {70, 24}, "Ammo", 16, kDim);
    engine::Image* bg = nullptr;
    engine::Slider& slider =
        Bar(ammo.GetTransform(), "SliderAmmo", {74, 4}, {192, 16}, kAmmoFill, &bg);
    auto& sliderRect = *slider.GetObject().GetComponent<RectTransform>();
    sliderRect.SetPivot({0, 1});
    bg->SetColor(Korvane_UI::UIUnitOrder::kAmmoRest);
    order.ammoObj = &ammo.GetObject();
    order.sliderAmmo = &slider;
    order.sliderAmmoRectT = &sliderRect;
    order.sliderAmmoBG = bg;

    RectTransform& effects = Box("EffectTab", p, {148, 88}, {270, 44});
    Row(effects, 8);
    order.effectTab = &effects.GetObject();
    order.effectItemList = {Korvane_UI::UIObject(&IconSlot(effects.GetTransform(), "item1", 44))};

    // The unit last tapped, above the panel's left end.
    order.buttonSubUnit =
        Korvane_UI::UIButton(&Portrait(root.GetTransform(), "ButtonSubUnit", {0, 0}, 72, true));
    if (auto* r = order.buttonSubUnit.rootObj->GetComponent<RectTransform>()) {
        r->SetAnchors({0, 0}, {0, 0});
        r->SetPivot({0, 0});
        r->SetAnchoredPosition({14, 178});
    }

    // The scene's two tooltip objects, which the panel hides.
    RectTransform& unitTip = Plate(Box("UnitTooltip", root.GetTransform(), {14, 14}, {300, 60}));
    order.unitTooltipObj = &unitTip.GetObject();
    RectTransform& effectTip =
        Plate(Box("EffectTooltip", root.GetTransform(), {14, 80}, {300, 60}));
    order.effectTooltipObj = &effectTip.GetObject();
    return order;
}

// One line of the information panel: its name, a bar and its numbers.
struct Line {
    engine::Slider* bar;
    engine::Text* numbers;
};
Line InfoLine(Transform& parent, const std::string& name, const std::string& caption, float y,
              const glm::vec4& colour) {
    RectTransform& r = Box(name, parent, {176, y}, {560, 26});
    LabelBox(r.GetTransform(), "Label", {0, 0}, {96, 26}, caption, 18, kDim);
    engine::Slider& bar = Bar(r.GetTransform(), "Slider", {100, 4}, {320, 18}, colour);
    engine::Text& numbers = LabelBox(r.GetTransform(), "Value", {430, 0}, {130, 26}, "", 19, kText);
    return {&bar, &numbers};
}

Korvane_UI::UIUnitInfo& BuildUnitInfo(Transform& canvas) {
    Window w = MakeWindow("UnitInfo", canvas, {760, 620}, "Unit Information");
    auto& info = w.root->GetObject().AddComponent<Korvane_UI::UIUnitInfo>();
    Transform& b = *w.body;

    RectTransform& portrait = Box("Portrait", b, {24, 18}, {136, 136});
    Fill(portrait, kRim);
    info.imgUnitIcon = &Fill(Inset("Image", portrait.GetTransform(), 3), glm::vec4(1.0f));
    info.lbUnitName = &LabelBox(b, "Name", {176, 14}, {560, 40}, "", 28, kCream);
    info.lbUnitName->SetFontStyle(engine::Text::Style::Bold);
    const Line hull = InfoLine(b, "Hull", "Hull", 62, kHullFill);
    info.sliderHP = hull.bar;
    info.lbHP = hull.numbers;
    const Line shield = InfoLine(b, "Shield", "Shield", 94, kShieldFill);
    info.sliderSH = shield.bar;
    info.lbSH = shield.numbers;
    const Line ammo = InfoLine(b, "Ammo", "Ammo", 126, kAmmoFill);
    info.sliderAmmo = ammo.bar;
    info.lbAmmo = ammo.numbers;
    info.canvasAmmo =
        &ammo.bar->GetTransform().Parent()->GetObject().AddComponent<engine::CanvasGroup>();

    // The seven stat bars down the left half.
    struct Stat {
        Korvane_UI::UIStatsItem* item;
        const char* caption;
    };
    const Stat stats[] = {{&info.itemAttack, "Attack"},         {&info.itemDefend, "Defend"},
                          {&info.itemInitiative, "Initiative"}, {&info.itemDamageHP, "Hull dmg"},
                          {&info.itemDamageSH, "Shield dmg"},   {&info.itemRangeMove, "Move"},
                          {&info.itemRangeAttack, "Range"}};
    float y = 176;
    for (const Stat& s : stats) {
        engine::Object& bar = InterfaceRoot::StatBar(b, std::string("Stat") + s.caption);
        if (auto* r = bar.GetComponent<RectTransform>()) {
            r->SetAnchoredPosition({24, -y});
            r->SetSizeDelta({340, 26});
        }
        if (Transform* label = bar.GetTransform().Find("Text"))
            if (auto* text = label->GetObject().GetComponent<engine::Text>())
                text->SetText(s.caption);
        *s.item = Korvane_UI::UIStatsItem(&bar);
        y += 34;
    }

    // Abilities and effects down the right half, eight icons each.
    LabelBox(b, "AbilitiesTitle", {392, 172}, {340, 26}, "Abilities", 18, kDim);
    RectTransform& abilities = Box("Abilities", b, {392, 202}, {344, 38});
    Row(abilities, 5);
    info.abilityItemList = {Korvane_UI::UIObject(&IconSlot(abilities.GetTransform(), "Item", 38))};
    LabelBox(b, "EffectsTitle", {392, 256}, {340, 26}, "Effects", 18, kDim);
    RectTransform& effects = Box("Effects", b, {392, 286}, {344, 38});
    Row(effects, 5);
    info.effectItemList = {Korvane_UI::UIObject(&IconSlot(effects.GetTransform(), "Item", 38))};

    RectTransform& desp = Box("Description", b, {24, 428}, {712, 126});
    Fill(desp, kSlot);
    info.lbDesp = &LabelBox(desp.GetTransform(), "Text", {14, 10}, {684, 106}, "", 18, kText,
                            TextAnchor::UpperLeft);

    RectTransform& close =
        Rect("ButtonClose", w.root->GetTransform(), {1, 1}, {1, 1}, {1, 1}, {-12, -12}, {32, 32});
    Fill(close, {0, 0, 0, 0}, true);
    close.GetObject().AddComponent<engine::Button>();
    Fill(Inset("Image", close.GetTransform(), 4), kCream).SetIcon(U'\uf00d');
    info.buttonClose = Korvane_UI::UIButton(&close.GetObject());
    return info;
}

}  // namespace

BattleHudAssets::Made BattleHudAssets::Build(engine::Object& battleRoot) {
    Made made;
    // Under the main canvas (order 0), so the pop-up, feed and tooltip draw over the battle.
    engine::Canvas& canvas = MakeCanvas("BattleUI", &battleRoot.GetTransform(), -1);
    made.canvas = &canvas;
    Transform& ct = canvas.GetTransform();
    made.world = &Inset("World", ct, 0).GetObject();

    auto& blur = canvas.GetObject().AddComponent<engine::BlurEffect>();
    blur.SetEnabled(false);
    auto& control = canvas.GetObject().AddComponent<Korvane_UI::UIBattleControl>();
    control.uiBlurEffect = &blur;
    control.canvasT = &canvas.Rect();
    made.control = &control;

    made.unitOrder = &BuildUnitOrder(ct);
    made.hud = &BuildHud(ct);
    made.unitInfo = &BuildUnitInfo(ct);
    return made;
}

}  // namespace Korvane
