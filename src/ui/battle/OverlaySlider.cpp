/*
 * Finds the parts of a slider-based bar by their place in the child hierarchy and colours them
 * together, so reordering the children in the scene breaks the lookup.
 */
#include "ui/battle/OverlaySlider.h"

#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace Korvane_UI {

namespace {

// A null parent gives null, so lookups can be nested without testing each level.
engine::Transform* ChildOf(engine::Transform* t, int i) {
    return t && t->ChildCount() > i ? t->Child(i) : nullptr;
}

}  // namespace

OverlaySlider::OverlaySlider(engine::Slider* s) : slider(s) {
    if (!s) return;
    rootObj = &s->GetObject();
    rectT = s->GetObject().GetComponent<engine::RectTransform>();
    engine::Transform* root = &s->GetTransform();
    if (engine::Transform* bg = ChildOf(root, 0))
        imgBG = bg->GetObject().GetComponent<engine::Image>();
    // The change marker is looked for only when the fill exists, since it hangs below it.
    if (engine::Transform* fill = ChildOf(ChildOf(root, 1), 0)) {
        imgFG = fill->GetObject().GetComponent<engine::Image>();
        if (engine::Transform* sub = ChildOf(fill, 0))
            sliderSub = sub->GetObject().GetComponent<engine::Slider>();
    }
}

void OverlaySlider::SetColor(const glm::vec4& color) {
    if (imgBG) imgBG->SetColor(color);
    if (imgFG) imgFG->SetColor(color);
}

}  // namespace Korvane_UI
