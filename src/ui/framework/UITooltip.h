#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The one text tooltip of a scene: placed by one of its corners (0 bottom left, 1 top left,
// 2 top right, 3 bottom right) at a world position, filled with rich text and sized to it. It
// stays invisible while it lays itself out and shows, fully sized, on the third frame.
class UITooltip : public UIScreen {
public:
    static engine::Ref<UITooltip> instance;

    // `canvasT` is the canvas of the element described (the default canvas when empty);
    // callers pass a width of 350 as a rule.
    static void Show(const std::string& txt, const glm::vec3& pos, int pivotCorner,
                     const glm::vec3& offset, engine::RectTransform* canvasT, float width);
    // Closes at once, without a fade.
    static void Hide();
    // The base text size; callers divide it by the interface scale for their size tags.
    static int GetTextSize() { return 22; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnCloseButton();

    bool ignoreCanvasOffset = false;
    engine::Ref<engine::RectTransform> canvasT1;  // the default canvas of described elements
    engine::Ref<engine::RectTransform> canvasT2;  // the canvas that carries the tooltip
    engine::Ref<engine::Text> label;
    engine::Ref<engine::RectTransform> labelRectT;
    UIButton closeButton;

private:
    engine::Routine ShowRoutine(std::string txt, glm::vec3 pos, int pivotCorner, glm::vec3 offset,
                                engine::Ref<engine::RectTransform> canvasT, float width);
    void Place(const glm::vec3& pos, int pivotCorner, const glm::vec3& offset,
               engine::RectTransform* canvasT, float width);
    void FitHeight();

    engine::RoutineHandle showing_;
};

}  // namespace Korvane_UI
