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
};

}  // namespace Korvane
