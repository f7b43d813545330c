#pragma once

#include "platform/Ref.h"

#include <string>

namespace engine {
class Canvas;
class Object;
class RectTransform;
class Transform;
}  // namespace engine

namespace Korvane_UI {
class UIFade;
class UIMain;
class UITooltip;
}  // namespace Korvane_UI

namespace Korvane {

// The interface root that the game scene and the menu scene share: the main canvas with the
// root controller (blur, grey-scale material, empty sprite, pause button), the tooltip on a
// canvas of its own, the black fade overlay under a parent that holds nothing else, and the
// stat bar template that screens clone ("TextValue", "Sliders" with "Slider" and "SliderAlt").
class InterfaceRoot {
public:
    struct Made {
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<Korvane_UI::UIMain> main;
        engine::Ref<Korvane_UI::UITooltip> tooltip;
        engine::Ref<Korvane_UI::UIFade> fade;
        engine::Ref<engine::Object> statBar;  // the template, inactive
    };
    static Made Build(engine::Transform* parent, bool isMainMenu);

    // A stat bar under a parent, 300 x 26 units, placed by its top left corner.
    static engine::Object& StatBar(engine::Transform& parent, const std::string& name);

    // The interface colours.
    static constexpr float kPanel[4] = {0.08f, 0.10f, 0.14f, 0.96f};
    static constexpr float kRim[4] = {0.42f, 0.52f, 0.66f, 1.0f};
};

}  // namespace Korvane
