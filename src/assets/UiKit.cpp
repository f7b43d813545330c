/*
 * Builds the interface's objects in code, from bare rectangles up to windows, buttons and sliders.
 * Rect does the placing for At, Inset and Box, which only choose anchors and pivot; Fill and Label
 * then put an image or a text on such a rectangle, and the larger builders combine these. Each
 * call creates new objects or components under what the caller passes and returns a reference or
 * pointers into that tree, so nothing is stored here.
 */
#include "assets/UiKit.h"

#include "platform/Object.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace Korvane::UiKit {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;

RectTransform& Rect(const std::string& name, Transform& parent, glm::vec2 anchorMin,
                    glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    engine::Object& o = engine::Object::Create(name, &parent);
    auto& r = o.AddComponent<RectTransform>();
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    return r;
}

// One point serves as both anchors and the pivot: {1, 0} puts the new rectangle's bottom right
// corner on the parent's, and pos moves it from there.
RectTransform& At(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 pos,
                  glm::vec2 size) {
    return Rect(name, parent, anchor, anchor, anchor, pos, size);
}

RectTransform& Inset(const std::string& name, Transform& parent, float inset) {
    // With the anchors stretched over the parent, the size is relative to it: an inset of 2 in a
    // 200 by 40 parent leaves 196 by 36, and it follows the parent's size.
    return Rect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

// Positions count from the parent's top left corner with y downwards, hence the negated y: {24,
// 10} becomes an anchored position of {24, -10}.
RectTransform& Box(const std::string& name, Transform& parent, glm::vec2 pos, glm::vec2 size) {
    return Rect(name, parent, {0, 1}, {0, 1}, {0, 1}, {pos.x, -pos.y}, size);
}

// Takes the parent as a pointer and passes it on as it is, so it can't go through Rect, which
// needs a reference.
RectTransform& Centred(const std::string& name, Transform* parent, glm::vec2 offset,
                       glm::vec2 size) {
    engine::Object& o = engine::Object::Create(name, parent);
    auto& r = o.AddComponent<RectTransform>();
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(offset);
    return r;
}

engine::Image& Fill(RectTransform& r, const glm::vec4& colour, bool hits) {
    auto& img = r.GetObject().AddComponent<engine::Image>();
    img.SetColor(colour);
    img.SetRaycastTarget(hits);
    return img;
}

engine::Text& Label(RectTransform& r, const std::string& text, float size, TextAnchor align,
                    const glm::vec4& colour) {
    auto& t = r.GetObject().AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetAlignment(align);
    t.SetColor(colour);
    // Text never takes the pointer, so a press on a button's caption reaches the button beneath.
    t.SetRaycastTarget(false);
    return t;
}

engine::Text& LabelBox(Transform& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                       const std::string& text, float fontSize, const glm::vec4& colour,
                       TextAnchor align) {
    return Label(Box(name, parent, pos, size), text, fontSize, align, colour);
}

engine::Canvas& MakeCanvas(const std::string& name, Transform* parent, int order) {
    engine::Object& o = engine::Object::Create(name, parent);
    o.AddComponent<RectTransform>();
    auto& scaler = o.AddComponent<engine::CanvasScaler>();
    scaler.SetMode(engine::CanvasScaler::Mode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1600.0f, 900.0f});
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // Screens wider than 16:9 scale by height, others by width, so the 1600 by 900 layout fits
    // whole: 2560 by 1080 scales by 1.2, 1280 by 1024 by 0.8. A height of zero skips the division
    // and matches the width. The choice uses the screen size at the time of this call.
    scaler.SetMatchWidthOrHeight(h > 0.0f && w / h > 1.7777778f ? 1.0f : 0.0f);
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(order);
    return canvas;
}

Window MakeWindow(const std::string& name, Transform& parent, glm::vec2 size,
                  const std::string& title) {
    RectTransform& root = Centred(name, &parent, {0, 0}, size);
    Fill(root, kRim, true);
    // The back lies 2 units inside the root, whose own colour stays visible as the rim.
    Fill(Inset("Back", root.GetTransform(), 2), kPanel);
    RectTransform& bar = Box("TitleBar", root.GetTransform(), {2, 2}, {size.x - 4, 52});
    Fill(bar, kTitleBar);
    // The bold comes from the tags in the string, so a title set later through the returned label
    // needs its own.
    engine::Text& label = LabelBox(bar.GetTransform(), "Title", {24, 0}, {size.x - 60, 52},
                                   "<B>" + title + "</B>", 26, kCream);
    // Starts where the title bar ends, 2 + 52 = 54, but spans the window's full width, so its
    // content has to keep clear of the rim itself.
    RectTransform& body = Box("Body", root.GetTransform(), {0, 54}, {size.x, size.y - 54});
    return {&root, &body.GetTransform(), &label};
}

// The button sits on r while the tints go to face, which may be a child: MakeButton tints the
// inner fill and leaves the rim alone. Normal stays below 1 so that highlighting has room to
// brighten.
engine::Button& MakePressable(RectTransform& r, engine::Image& face, float disabledShade) {
    auto& button = r.GetObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    engine::Selectable::ColorBlock tints;
    tints.normal = {0.82f, 0.82f, 0.82f, 1.0f};
    tints.highlighted = {1.15f, 1.15f, 1.15f, 1.0f};
    tints.pressed = {0.62f, 0.62f, 0.62f, 1.0f};
    tints.disabled = {disabledShade, disabledShade, disabledShade, 0.8f};
    button.SetColors(tints);
    return button;
}

engine::Object& MakeButton(Transform& parent, const std::string& name, glm::vec2 pos,
                           glm::vec2 size, const std::string& text, float fontSize,
                           TextAnchor align) {
    RectTransform& r = Box(name, parent, pos, size);
    Fill(r, kRim, true);
    MakePressable(r, Fill(Inset("Fill", r.GetTransform(), 2), kButtonFill));
    // The strip starts switched off; it is a child named "Highlight", by which it can be found
    // from the returned object.
    engine::Image& mark = Fill(Box("Highlight", r.GetTransform(), {2, 2}, {6, size.y - 4}), kAmber);
    mark.SetEnabled(false);
    // Text that isn't centred is inset by 22 on both sides, clear of the strip ending at x = 8; a
    // 200 wide button leaves it 156.
    const float inset = align == TextAnchor::MiddleCenter ? 0.0f : 22.0f;
    LabelBox(r.GetTransform(), "Text", {inset, 0}, {size.x - 2 * inset, size.y}, text, fontSize,
             kCream, align)
        .SetFontStyle(engine::Text::Style::Bold);
    return r.GetObject();
}

// A slider that only displays: it takes no input and draws no track, so any background has to come
// from r.
engine::Slider& MakeGauge(RectTransform& r, const glm::vec4& colour, float inset, float value) {
    auto& slider = r.GetObject().AddComponent<engine::Slider>();
    slider.SetInteractable(false);
    slider.SetRange(0.0f, 1.0f);
    RectTransform& area = Inset("Fill Area", r.GetTransform(), inset);
    RectTransform& fill = Inset("Fill", area.GetTransform(), 0);
    Fill(fill, colour);
    slider.SetFillRect(&fill);
    slider.SetValue(value);
    return slider;
}

engine::Slider& MakeSlider(Transform& parent, glm::vec2 pos, float width) {
    RectTransform& r = Box("Slider", parent, pos, {width, 24});
    // The track takes hits over its whole area, not just over the filled part.
    Fill(r, kTrack, true);
    auto& slider = r.GetObject().AddComponent<engine::Slider>();
    slider.SetRange(0.0f, 1.0f);
    RectTransform& area = Inset("Fill Area", r.GetTransform(), 4);
    RectTransform& fill = Inset("Fill", area.GetTransform(), 0);
    Fill(fill, kAmber);
    slider.SetFillRect(&fill);
    // A starting value only; the caller sets the real one on the returned slider.
    slider.SetValue(0.5f);
    return slider;
}

}  // namespace Korvane::UiKit
