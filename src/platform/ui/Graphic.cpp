#include "platform/ui/Graphic.h"

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Graphic::OnCreate() {
    if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

bool Graphic::HitTest(glm::vec2 screen) const {
    const RectTransform* rect = Rect();
    return rect && rect->ContainsScreenPoint(screen);
}

glm::vec4 Graphic::DrawColor(glm::vec4 base, float alpha) const {
    glm::vec4 c = base * tint_;
    c.a *= alpha;
    return c;
}

}  // namespace engine
