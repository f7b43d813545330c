/*
 * Builds a panel of interface widgets as live objects under a given canvas, each function resting
 * on the smaller ones before it. Rect makes an object with its RectTransform, Label and Fill put a
 * text or an image on such an object, List assembles a scroll view out of them, and Panel lays out
 * the whole screen. No state is kept between calls, so a second call of Panel builds a second set
 * of objects.
 */
#pragma once

#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <string>

// Screens built in code for the render test and the benchmark, as a scene builder would.
namespace demo {

// Five vec2 arguments stand in a row, so two that are swapped still compile. With both anchors and
// the pivot at {0, 1}, pos runs from the parent's top left corner to the element's own: {20, -60}
// is 20 to the right and 60 down.
inline engine::RectTransform& Rect(const std::string& name, engine::Transform& parent,
                                   glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                   glm::vec2 pos, glm::vec2 size) {
    engine::Object& o = engine::Object::Create(name, &parent);
    auto& r = o.AddComponent<engine::RectTransform>();
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    return r;
}

// The text is no hit target, so a press on a button's caption lands on the button's image beneath
// it.
inline engine::Text& Label(const std::string& name, engine::Transform& parent, glm::vec2 pos,
                           glm::vec2 size, const std::string& text, float fontSize,
                           engine::TextAnchor align = engine::TextAnchor::UpperLeft) {
    auto& r = Rect(name, parent, {0, 1}, {0, 1}, {0, 1}, pos, size);
    auto& t = r.GetObject().AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetAlignment(align);
    t.SetRaycastTarget(false);
    return t;
}

// Each call adds another Image, so call it once per rect. The reference returned lets a caller go
// on setting the image, as the icon in Panel does.
inline engine::Image& Fill(engine::RectTransform& r, glm::vec4 color) {
    auto& img = r.GetObject().AddComponent<engine::Image>();
    img.SetColor(color);
    return img;
}

// A list of rows in a scroll view: the content grows with its rows through its layout.
inline engine::ScrollRect& List(engine::Transform& parent, glm::vec2 pos, glm::vec2 size, int rows,
                                float rowHeight, float fontSize) {
    auto& view = Rect("Scroll View", parent, {0, 1}, {0, 1}, {0, 1}, pos, size);
    Fill(view, {0.05f, 0.07f, 0.10f, 0.9f});
    view.GetObject().AddComponent<engine::RectMask>();
    auto& scroll = view.GetObject().AddComponent<engine::ScrollRect>();
    // The content spans the width of the view and hangs from its top with no height of its own;
    // the fitter takes the height from the layout. Twelve rows of 30 come to 360, plus 11 gaps of
    // 2 and 8 of padding: 390.
    auto& content = Rect("Content", view.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& layout = content.GetObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandHeight(false);
    layout.SetSpacing(2);
    layout.SetPadding({4, 4, 4, 4});
    content.GetObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    scroll.SetContent(&content);
    for (int i = 0; i < rows; ++i) {
        auto& row = Rect("Item" + std::to_string(i + 1), content.GetTransform(), {0, 1}, {0, 1},
                         {0, 1}, {0, 0}, {100, rowHeight});
        Fill(row, i % 2 ? glm::vec4(0.16f, 0.20f, 0.26f, 1) : glm::vec4(0.12f, 0.15f, 0.20f, 1));
        auto& text =
            Label("Text", row.GetTransform(), {8, 0}, {400, rowHeight},
                  "<b>" + std::to_string(i + 1) + ".</b> Contract: escort convoy " +
                      "<color=#64ff64ff>+" + std::to_string(1200 + 37 * i) + " credits</color>",
                  fontSize, engine::TextAnchor::MiddleLeft);
        // Replaces the fixed placement given to Label: the text now stretches with its row, and
        // the size delta of -16 around a centred pivot leaves 8 free on the left and on the right.
        text.Rect()->SetAnchors({0, 0}, {1, 1});
        text.Rect()->SetPivot({0.5f, 0.5f});
        text.Rect()->SetSizeDelta({-16, 0});
        text.Rect()->SetAnchoredPosition({0, 0});
    }
    return scroll;
}

// A panel with a rich-text title and paragraph, an icon, a button, a slider and a scroll list.
inline void Panel(engine::Transform& canvas) {
    auto& panel =
        Rect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 520});
    Fill(panel, {0.09f, 0.11f, 0.15f, 0.96f});
    auto& bar = Rect("Title Bar", panel.GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 44});
    Fill(bar, {0.20f, 0.25f, 0.33f, 1});
    auto& icon = Rect("Icon", bar.GetTransform(), {0, 1}, {0, 1}, {0, 1}, {8, -6}, {32, 32});
    Fill(icon, {1.0f, 0.88f, 0.69f, 1}).SetIcon(U'\uf013');  // the cog
    Label("Title", bar.GetTransform(), {52, -9}, {600, 30},
          "<B>Workshop</B> <size=16><color=#ffe1afff>research and manufacture</color></size>", 24);
    Label("Body", panel.GetTransform(), {20, -60}, {340, 200},
          "Research the <B><color=#ffe1afff>Ion Lance</color></B> schematic to unlock its "
          "higher tier. It costs <color=#64ff64ff>1,250 credits</color> and "
          "<color=#ff3232ff>40 parts</color>, and takes <I>six hours</I> of the campaign clock.",
          18);

    auto& button =
        Rect("Button", panel.GetTransform(), {0, 1}, {0, 1}, {0, 1}, {20, -280}, {200, 44});
    Fill(button, {0.25f, 0.45f, 0.75f, 1});
    button.GetObject().AddComponent<engine::Button>();
    auto& label = Label("Text", button.GetTransform(), {0, 0}, {200, 44}, "<b>Start research</b>",
                        18, engine::TextAnchor::MiddleCenter);
    // The caption fills the button whatever its size, so the position and size passed to Label
    // above no longer count.
    label.Rect()->SetAnchors({0, 0}, {1, 1});
    label.Rect()->SetSizeDelta({0, 0});
    label.Rect()->SetPivot({0.5f, 0.5f});
    label.Rect()->SetAnchoredPosition({0, 0});

    // This caption is a fixed string with no tie to the slider, so it has to be changed together
    // with the range and value set below.
    Label("Slider Label", panel.GetTransform(), {20, -345}, {340, 24}, "Restock: 7 of 10", 16);
    auto& slider =
        Rect("Slider", panel.GetTransform(), {0, 1}, {0, 1}, {0, 1}, {20, -375}, {320, 18});
    Fill(slider, {0.2f, 0.2f, 0.25f, 1});
    auto& s = slider.GetObject().AddComponent<engine::Slider>();
    auto& area =
        Rect("Fill Area", slider.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& fill = Rect("Fill", area.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Fill(fill, {1.0f, 0.59f, 0.0f, 1});
    s.SetFillRect(&fill);
    // The range is set before the value, so that 7 is given to a slider that already runs from 0
    // to 10.
    s.SetRange(0, 10);
    s.SetWholeNumbers(true);
    s.SetValue(7);

    // The list takes the right column: 380 + 360 ends at 740 and 60 + 440 at 500, which leaves a
    // margin of 20 in the 760 by 520 panel.
    List(panel.GetTransform(), {380, -60}, {360, 440}, 12, 30, 15);
}

}  // namespace demo
