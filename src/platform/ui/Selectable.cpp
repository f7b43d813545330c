/*
 * Tracks whether the pointer is over or pressed on a control and tints its target graphic to
 * match. The pointer callbacks only set flags; OnLateUpdate turns them and the interactable state
 * into one colour. Both lookups it makes are cached against change counters.
 */
#include "platform/ui/Selectable.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Selectable::Selectable()
    : PointerReceiver(PointerEvent::Enter | PointerEvent::Exit | PointerEvent::Down |
                      PointerEvent::Up) {}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // The groups are asked again only when one of the two counts differs from the one stored with
    // the last verdict.
    const std::uint64_t tree = Object::TreeChanges(), groups = CanvasGroup::InteractableChanges();
    if (groupsTree_ != tree || groupsSeen_ != groups) {
        groupsOn_ = CanvasGroup::InteractableFor(GetObject());
        groupsTree_ = tree;
        groupsSeen_ = groups;
    }
    return groupsOn_;
}

Graphic* Selectable::TargetGraphic() const {
    if (targetSet_) return target_.Get();
    if (graphicTree_ != Object::TreeChanges()) {
        ownGraphic_ = GetComponent<Graphic>();
        graphicTree_ = Object::TreeChanges();
    }
    return ownGraphic_.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Set for null too: from then on the control's own graphic is no longer looked up.
    targetSet_ = true;
    target_ = graphic;
}

void Selectable::OnCreate() {
    if (!GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

void Selectable::OnLateUpdate() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    // The first match wins: disabled hides pressed, and pressed hides highlighted.
    const glm::vec4 tint = !IsInteractable() ? colors_.disabled
                           : down_           ? colors_.pressed
                           : inside_         ? colors_.highlighted
                                             : colors_.normal;
    g->SetTint(tint);
}

// Clears both flags, so that a control enabled again does not start out hovered or pressed.
void Selectable::OnDisable() {
    inside_ = false;
    down_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.IsPrimaryButton()) down_ = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.IsPrimaryButton()) down_ = false;
}

}  // namespace engine
