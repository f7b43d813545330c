#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <glm/vec4.hpp>

namespace Korvane_UI {

// The battle's floating-text screen. Its colours for hull and shield damage and restores are
// set on the screen; without the screen hull damage is red, hull restores green and shield
// numbers white.
class UITextOverlay : public engine::Component {
public:
    static engine::Ref<UITextOverlay> instance;

    static glm::vec4 GetColorHullN();
    static glm::vec4 GetColorShieldN();
    static glm::vec4 GetColorHullP();
    static glm::vec4 GetColorShieldP();

    void OnCreate() override;

    glm::vec4 colorHullN{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 colorShieldN{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 colorHullP{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 colorShieldP{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Korvane_UI
