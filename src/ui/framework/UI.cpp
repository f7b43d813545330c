/*
 * Small stateless helpers for cost colours, rectangle corners, copying elements and fading, the
 * last passed straight on to UIUtility.
 */
#include "ui/framework/UI.h"

#include "core/RscControl.h"
#include "ui/framework/UIUtility.h"

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace Korvane_UI {

namespace {

std::string Wrap(const char* open, const std::string& txt, const char* close) {
    return open + txt + close;
}

}  // namespace

glm::vec4 UI::GetCostColor(std::int32_t cost1, std::int32_t cost2) {
    // Zero is the result that means both costs can be met.
    if (Korvane::RscControl::HasSufficientResource(cost1, cost2, false) == 0)
        return {0.4f, 1.0f, 0.4f, 1.0f};
    return {1.0f, 0.2f, 0.2f, 1.0f};
}

std::string UI::TextCostColor(const std::string& txt, bool affordable) {
    // Nearly the same green and red as GetCostColor: hex 64 is 100 of 255, about 0.4, and hex 32
    // is 50, about 0.2.
    return affordable ? Wrap("<color=#64ff64ff>", txt, "</color>")
                      : Wrap("<color=#ff3232ff>", txt, "</color>");
}

glm::vec3 UI::GetCorner(const engine::RectTransform* rectT, int corner) {
    if (!rectT) return glm::vec3(0.0f);
    // An index outside 0 to 3 falls back to the rectangle's own position.
    if (corner < 0 || corner > 3) return rectT->WorldPosition();
    return rectT->WorldCorner(corner);
}

// The copy joins the source's parent, and the offset is in that parent's space: a source at (10,
// 0, 0) with offset (0, -20, 0) gives (10, -20, 0). An empty name keeps the source's.
engine::Object& UI::Clone(const engine::Object& srcObj, const std::string& name,
                          const glm::vec3& posOffset) {
    engine::Transform* parent = srcObj.GetTransform().Parent();
    engine::Object& copy = engine::Object::Instantiate(srcObj, parent);
    copy.SetName(name.empty() ? srcObj.Name() : name);
    const glm::vec3 pos = srcObj.GetTransform().LocalPosition() + posOffset;
    if (auto* rect = copy.GetComponent<engine::RectTransform>())
        rect->SetLocalPosition(pos);
    else
        copy.GetTransform().SetLocalPosition(pos);
    copy.GetTransform().SetLocalScale(srcObj.GetTransform().LocalScale());
    return copy;
}

void UI::FadeIn(engine::CanvasGroup* canvasGroup, float duration, engine::Object* obj) {
    UIUtility::FadeIn(canvasGroup, duration, obj);
}

void UI::FadeOut(engine::CanvasGroup* canvasGroup, float duration, engine::Object* obj) {
    UIUtility::FadeOut(canvasGroup, duration, obj);
}

}  // namespace Korvane_UI
