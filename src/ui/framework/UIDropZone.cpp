/*
 * Links a list to the element dragged over it. Entering passes the checks, then tells the
 * element's UIDragNDrop that this is its zone; from then on that handle moves the place-holder and
 * writes the drop index here, and leaving unlinks it.
 */
#include "ui/framework/UIDropZone.h"

#include "ui/framework/UIDragNDrop.h"

#include "platform/Object.h"
#include "platform/ui/PointerEventData.h"

namespace Korvane_UI {

UIDropZone::UIDropZone()
    : engine::PointerReceiver(engine::PointerEvent::Drop | engine::PointerEvent::Enter |
                              engine::PointerEvent::Exit) {}

void UIDropZone::HideMarks() {
    if (dummyT) dummyT->GetObject().SetActive(false);
    if (hoverHighlight) hoverHighlight->SetActive(false);
}

void UIDropZone::OnPointerEnter(engine::PointerEventData& data) {
    engine::Object* dragged = data.dragging ? data.pointerDrag.Get() : nullptr;
    if (!dragged) return;
    // A refused element is never linked, so the place-holder stays hidden and does not move for
    // it.
    if (enterCheckCallback && !enterCheckCallback(&GetObject())) return;
    dragItem = dragged->GetComponent<UIDragNDrop>();
    if (!dragItem) return;
    dragItem->SetDropZone(this);
    if (dummyT) dummyT->GetObject().SetActive(true);
    if (hoverHighlight) hoverHighlight->SetActive(true);
}

void UIDropZone::OnPointerExit(engine::PointerEventData& /*data*/) {
    if (dragItem) dragItem->SetDropZone(nullptr);
    HideMarks();
}

void UIDropZone::OnDrop(engine::PointerEventData& data) {
    // Called before the marks are hidden, so the screen still finds the place-holder active in the
    // list.
    if (dropCallback) dropCallback(&GetObject(), &data, nextDropIdx);
    HideMarks();
}

}  // namespace Korvane_UI
