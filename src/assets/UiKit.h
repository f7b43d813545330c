#pragma once

#include "platform/ui/Text.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Button;
class Canvas;
class Image;
class Object;
class RectTransform;
class Slider;
class Transform;
}  // namespace engine

// What every screen's assets are made of: rectangles placed on their parents, plain fills,
// labels, canvases, framed windows, buttons with the children the screen wrappers look for,
// sliders, and the interface's one palette.
namespace Korvane::UiKit {

// Dark steel panels with a cold rim, cream titles, amber accents.
inline constexpr glm::vec4 kPanel{0.08f, 0.10f, 0.14f, 0.96f};
inline constexpr glm::vec4 kRim{0.42f, 0.52f, 0.66f, 1.0f};
inline constexpr glm::vec4 kTitleBar{0.15f, 0.19f, 0.26f, 1.0f};
inline constexpr glm::vec4 kButton{0.20f, 0.34f, 0.55f, 1.0f};
inline constexpr glm::vec4 kButtonFill{0.16f, 0.25f, 0.38f, 1.0f};
inline constexpr glm::vec4 kButtonAlt{0.30f, 0.32f, 0.36f, 1.0f};
inline constexpr glm::vec4 kCream{1.0f, 0.88f, 0.69f, 1.0f};
inline constexpr glm::vec4 kText{0.90f, 0.92f, 0.96f, 1.0f};
inline constexpr glm::vec4 kDim{0.64f, 0.70f, 0.78f, 1.0f};
inline constexpr glm::vec4 kAmber{1.0f, 200.0f / 255.0f, 100.0f / 255.0f, 1.0f};
inline constexpr glm::vec4 kIronRed{0.95f, 0.42f, 0.32f, 1.0f};
inline constexpr glm::vec4 kNight{0.035f, 0.045f, 0.075f, 1.0f};
inline constexpr glm::vec4 kTrack{0.04f, 0.05f, 0.08f, 1.0f};
inline constexpr glm::vec4 kCondition{0.2f, 0.9f, 0.2f, 1.0f};  // a mech's condition bar

// A rectangle with the given anchors, pivot, position and size on its parent.
engine::RectTransform& Rect(const std::string& name, engine::Transform& parent, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size);
// Anchored at one point of its parent and placed by the same point of its own.
engine::RectTransform& At(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                          glm::vec2 pos, glm::vec2 size);
// Filling its parent, `inset` units in from every side.
engine::RectTransform& Inset(const std::string& name, engine::Transform& parent, float inset);
// Placed by its top left corner, in units right of and down from its parent's top left corner.
engine::RectTransform& Box(const std::string& name, engine::Transform& parent, glm::vec2 pos,
                           glm::vec2 size);
// Centred on its parent's centre, moved by `offset`.
engine::RectTransform& Centred(const std::string& name, engine::Transform* parent, glm::vec2 offset,
                               glm::vec2 size);

// A plain colour on the rectangle; `hits` makes it catch the pointer.
engine::Image& Fill(engine::RectTransform& r, const glm::vec4& colour, bool hits = false);
// A text on the rectangle that lets the pointer through.
engine::Text& Label(engine::RectTransform& r, const std::string& text, float size,
                    engine::TextAnchor align, const glm::vec4& colour = kText);
// A text on a rectangle of its own, placed as `Box` places it.
engine::Text& LabelBox(engine::Transform& parent, const std::string& name, glm::vec2 pos,
                       glm::vec2 size, const std::string& text, float fontSize,
                       const glm::vec4& colour = kText,
                       engine::TextAnchor align = engine::TextAnchor::MiddleLeft);

// A canvas over the whole screen at the interface scale: 1600 units wide up to 16:9, 900 units
// high on wider screens.
engine::Canvas& MakeCanvas(const std::string& name, engine::Transform* parent, int order);

// A framed window centred on its parent, with a title bar ("TitleBar" with "Title"); contents
// go under `body` ("Body"), which starts under the title bar.
struct Window {
    engine::RectTransform* root;
    engine::Transform* body;
    engine::Text* title;
};
Window MakeWindow(const std::string& name, engine::Transform& parent, glm::vec2 size,
                  const std::string& title);

// Makes the rectangle a button whose face takes the interface's hover, press and disabled
// tints (a disabled face at `disabledShade` of its colour).
engine::Button& MakePressable(engine::RectTransform& r, engine::Image& face,
                              float disabledShade = 0.45f);

// A button placed as `Box` places it, with the children the wrappers look for: "Text" and the
// selected mark "Highlight" (off). Its fill ("Fill") takes the hover and press tints.
engine::Object& MakeButton(engine::Transform& parent, const std::string& name, glm::vec2 pos,
                           glm::vec2 size, const std::string& text, float fontSize = 22,
                           engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

// Makes the rectangle a read-only bar from 0 to 1 standing at `value`: its "Fill Area" `inset`
// units in, holding the "Fill" in `colour`.
engine::Slider& MakeGauge(engine::RectTransform& r, const glm::vec4& colour, float inset = 2.0f,
                          float value = 1.0f);

// A horizontal slider from 0 to 1 ("Slider" with "Fill Area"/"Fill"), placed as `Box` places
// it, 24 units high.
engine::Slider& MakeSlider(engine::Transform& parent, glm::vec2 pos, float width);

}  // namespace Korvane::UiKit
