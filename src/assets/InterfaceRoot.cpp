/*
 * Builds one scene's shared interface in a single pass and hands back references to the pieces
 * that other code needs. Build runs Wire inside a blueprint. Wire makes the main canvas and its
 * children first, then the tooltip and the fade on sibling canvases, and adds the root controller
 * last, once the objects it points to exist. The menu scene takes the same path but gets no
 * notices and a hidden pause button. StatBar is also called from outside, to make bars directly in
 * a panel.
 */
#include "assets/InterfaceRoot.h"

#include "assets/FrontEndAssets.h"
#include "assets/UiKit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFade.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UITooltip.h"

#include "platform/Object.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMaterial.h"

namespace Korvane {

namespace {

using namespace UiKit;

// The buffer holds 2 x 2 pixels of four bytes each, hence 16, and all of them are zero.
std::shared_ptr<engine::Sprite> EmptySprite() {
    auto texture = engine::Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 0));
    texture->name = "Empty";
    auto sprite = engine::Sprite::Create(texture);
    sprite->name = "Empty";
    return sprite;
}

engine::Object& PauseButton(engine::Transform& canvas) {
    auto& r = Rect("ButtonPause", canvas, {1, 1}, {1, 1}, {1, 1}, {-12, -12}, {44, 44});
    Fill(r, kRim, true);
    r.GetObject().AddComponent<engine::Button>();
    // Each layer is inset from the 44-unit rim: the back by 2, leaving 40 and a thin border, and
    // the icon by 10, leaving 24.
    auto& back = Inset("Back", r.GetTransform(), 2);
    Fill(back, kPanel, false);
    auto& icon = Inset("Image", r.GetTransform(), 10);
    Fill(icon, {1.0f, 0.88f, 0.69f, 1.0f}, false).SetIcon(U'\uf04c');
    return r.GetObject();
}

Korvane_UI::UITooltip& Tooltip(engine::Canvas& mainCanvas, engine::Transform* parent) {
    engine::Canvas& canvas = MakeCanvas("TooltipCanvas", parent, 20);
    auto& r = Rect("Tooltip", canvas.GetTransform(), {0, 0}, {0, 0}, {0, 1}, {0, 0}, {350, 30});
    Fill(r, kRim, false);
    Fill(Inset("Back", r.GetTransform(), 2), kPanel, false);
    auto& labelRect =
        Rect("Text", r.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-24, 20});
    engine::Text& label = Label(labelRect, "", 18, engine::TextAnchor::UpperLeft, glm::vec4(1.0f));
    // The label is pinned by its top edge, so a longer text grows downward from 10 units below the
    // panel's top. Its width follows the panel less 24, which is 326 at the initial 350.
    labelRect.GetObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    auto& close = Rect("ButtonClose", r.GetTransform(), {1, 1}, {1, 1}, {1, 1}, {-3, -3}, {18, 18});
    Fill(close, {0, 0, 0, 0}, true);
    close.GetObject().AddComponent<engine::Button>();
    Fill(Inset("Image", close.GetTransform(), 3), {0.75f, 0.80f, 0.88f, 1.0f}, false)
        .SetIcon(U'\uf00d');

    auto& tip = r.GetObject().AddComponent<Korvane_UI::UITooltip>();
    // The two canvases differ here because the tooltip lives on its own one, whereas the crew
    // tooltip is given the same canvas twice.
    tip.canvasT1 = &mainCanvas.Rect();
    tip.canvasT2 = &canvas.Rect();
    tip.label = &label;
    tip.closeButton = Korvane_UI::UIButton(&close.GetObject());
    return tip;
}

Korvane_UI::UIFade& FadeOverlay(engine::Transform* parent) {
    // The overlay's parent holds nothing else: a second overlay removes its own parent.
    engine::Canvas& canvas = MakeCanvas("FadeCanvas", parent, 100);
    auto& r = Inset("Fade", canvas.GetTransform(), 0);
    // The overlay starts fully opaque, so the scene is covered until the fade's alpha is lowered.
    Fill(r, {0, 0, 0, 1}, true);
    return r.GetObject().AddComponent<Korvane_UI::UIFade>();
}

engine::Slider& Bar(const std::string& name, engine::Transform& parent, const glm::vec4& color) {
    return MakeGauge(Inset(name, parent, 0), color, 2.0f, 0.5f);
}

}  // namespace

namespace {

void Wire(InterfaceRoot::Made& made, engine::Transform* parent, bool isMainMenu) {
    engine::Canvas& canvas = MakeCanvas("Canvas", parent, 0);
    made.canvas = &canvas;
    engine::Object& root = canvas.GetObject();

    auto& blur = root.AddComponent<engine::BlurEffect>();
    blur.SetEnabled(false);
    engine::Object& pause = PauseButton(canvas.GetTransform());
    // The button is made in both scenes, so the controller's buttonPause has an object even in the
    // menu, where it is inactive.
    pause.SetActive(!isMainMenu);

    engine::Object& templates = engine::Object::Create("Templates", &canvas.GetTransform());
    templates.AddComponent<engine::RectTransform>();
    engine::Object& statBar = InterfaceRoot::StatBar(templates.GetTransform(), "StatBar");
    // StatBar returns an active bar, which the mech editor's rows use as it is; only this template
    // is switched off.
    statBar.SetActive(false);
    made.statBar = &statBar;

    // The game scene's notices: the feed, the tutorial window and, over both, the pop-up.
    if (!isMainMenu) {
        // The feed must come first of the three: the hub's dialogs and the mech editor insert
        // themselves at its sibling index, which puts them under the tutorial and the pop-up as
        // well.
        FrontEndAssets::MessageFeed(canvas.GetTransform());
        FrontEndAssets::Tutorial(canvas.GetTransform());
        FrontEndAssets::PopUp(canvas.GetTransform());
    }

    made.tooltip = &Tooltip(canvas, parent);
    made.fade = &FadeOverlay(parent);

    auto& main = root.AddComponent<Korvane_UI::UIMain>();
    main.isMainMenu = isMainMenu;
    main.uiBlurEffect = &blur;
    main.matGreyScale = engine::UiMaterial::GreyScale();
    main.emptySprite = EmptySprite();
    main.buttonPause = Korvane_UI::UIButton(&pause);
    made.main = &main;
}

}  // namespace

// The children's names are part of the contract, as callers look up "Text" to replace the
// placeholder caption.
engine::Object& InterfaceRoot::StatBar(engine::Transform& parent, const std::string& name) {
    auto& r = Rect(name, parent, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 26});
    auto& label = Rect("Text", r.GetTransform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {96, 0});
    Label(label, "Stat", 16, engine::TextAnchor::MiddleLeft).SetColor({0.80f, 0.84f, 0.90f, 1});
    auto& value = Rect("TextValue", r.GetTransform(), {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {48, 0});
    Label(value, "-", 16, engine::TextAnchor::MiddleRight, glm::vec4(1.0f));
    // The bars between the name (96 units) and the number (48 units), with a gap each side.
    auto& bars =
        Rect("Sliders", r.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {23, 0}, {-154, -8});
    // The width is 300 - 154 = 146, centred at 150 + 23 = 173, so the bars run from 100 to 246.
    // That leaves 4 units after the name and 6 before the number, which starts at 252.
    Fill(bars, {0.16f, 0.19f, 0.24f, 1}, false);
    // Made before "Slider", so it lies beneath it when a screen activates it.
    Bar("SliderAlt", bars.GetTransform(), {0.125f, 1, 0.125f, 1}).GetObject().SetActive(false);
    Bar("Slider", bars.GetTransform(), {0.86f, 0.88f, 0.92f, 1});
    return r.GetObject();
}

// The builder captures the local result by reference, so it has to run before Instantiate returns;
// the references are then returned by value.
InterfaceRoot::Made InterfaceRoot::Build(engine::Transform* parent, bool isMainMenu) {
    Made made;
    // Built as one blueprint, so that every screen meets its creation step fully wired.
    engine::Object::Instantiate(engine::Blueprint{"Interface",
                                                  [&made, isMainMenu](engine::Object& holder) {
                                                      Wire(made, &holder.GetTransform(),
                                                           isMainMenu);
                                                  }},
                                parent);
    return made;
}

}  // namespace Korvane
