#pragma once

#include "presentation/UIText.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace engine {
class CanvasGroup;
class Object;
class RectTransform;
}  // namespace engine

namespace Korvane_UI {

// Class-wide helpers of every screen: the text helpers shared with the content code (UIText),
// and those that need the company's resources or the screens' routine host: cost colours,
// rectangle corners, template cloning and fades.
class UI : public UIText {
public:
    // Affordable or not, asked of the company's resources.
    static glm::vec4 GetCostColor(std::int32_t cost1, std::int32_t cost2);
    static std::string TextCostColor(const std::string& txt, bool affordable);

    // World position of a rectangle's corner: 0 bottom left, 1 top left, 2 top right, 3 bottom
    // right; any other number gives the rectangle's own position.
    static glm::vec3 GetCorner(const engine::RectTransform* rectT, int corner);

    // A copy of a template element under the same parent, named `name` (the template's when
    // empty), at the template's local position plus the offset, keeping the template's scale.
    static engine::Object& Clone(const engine::Object& srcObj, const std::string& name,
                                 const glm::vec3& posOffset);

    // The real-time fades of the interface host.
    static void FadeIn(engine::CanvasGroup* canvasGroup, float duration, engine::Object* obj);
    static void FadeOut(engine::CanvasGroup* canvasGroup, float duration, engine::Object* obj);
};

}  // namespace Korvane_UI
