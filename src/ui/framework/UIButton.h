#pragma once

#include "ui/framework/UIObject.h"

namespace engine {
class Button;
}

namespace Korvane_UI {

// A wrapped button: besides the icon and label, its alternative labels and icon, its hover,
// disabled and selected marks (by child name) and the toolkit button, whose interactable flag
// gates the cues. A screen refuses a disabled button itself: the delegates are called anyway.
class UIButton : public UIObject {
public:
    UIButton() = default;
    explicit UIButton(engine::Object* obj);

    static UIButton Clone(const engine::Object& srcObj, const std::string& name,
                          const glm::vec3& posOffset);

    void Init() override;
    void SetCallback(Callback enter, Callback exit, CallbackInputDependent down,
                     CallbackInputDependent up) override;
    // Showing first clears the hover and disabled marks.
    void SetActive(bool flag) override;
    // The toolkit button's flag, and a label dimmed while it is off, so that a refused button
    // looks refused whatever colour its screen gave the label.
    void SetInteractable(bool flag);

    engine::Ref<engine::Text> labelAlt;            // "TextAlt"
    engine::Ref<engine::Text> labelAlt2;           // "TextAlt2"
    engine::Ref<engine::Image> imgIconAlt;         // "ImageAlt"
    engine::Ref<engine::Image> imgHoverHighlight;  // "HoverHighlight"
    engine::Ref<engine::Image> imgDisHighlight;    // "DisableHighlight"
    engine::Ref<engine::Image> imgHighlight;       // "Highlight": the selected mark
    engine::Ref<engine::Button> button;
};

}  // namespace Korvane_UI
