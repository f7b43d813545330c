/*
 * Carries an element between lists by giving it another parent for the length of a drag. The start
 * records its size and list and lifts it to the drag layer, each move puts it under the pointer
 * and shifts the current zone's place-holder, and the end returns it to its list. UIDropZone sets
 * and clears dropZone as the pointer enters and leaves; this class only reads it.
 */
#include "ui/framework/UIDragNDrop.h"

#include "ui/framework/UIDropZone.h"
#include "ui/framework/UIMain.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace Korvane_UI {

namespace {

// The list lays the returned element out over the next frames; it shows again after that.
engine::Routine RevealAfterLayout(engine::Ref<engine::CanvasGroup> group) {
    co_await engine::WaitFrames{2};
    // Tested after the wait, because the element may be gone by then.
    if (group) group->SetAlpha(1.0f);
}

}  // namespace

UIDragNDrop::UIDragNDrop()
    : engine::PointerReceiver(engine::PointerEvent::BeginDrag | engine::PointerEvent::Drag |
                              engine::PointerEvent::EndDrag) {}

void UIDragNDrop::OnBeginDrag(engine::PointerEventData& data) {
    engine::Transform& t = GetTransform();
    // Taken before the parent changes, since OnDrag writes this size back on every move.
    if (auto* rect = GetComponent<engine::RectTransform>()) size = rect->Size();
    parentOrigin = t.Parent();
    // Above the lists: the drag layer, or else the parent of the list's parent.
    engine::Transform* layer = parentDrag.Get();
    // Without such an ancestor the layer stays null and the element is dragged inside its own
    // list.
    if (!layer && t.Parent() && t.Parent()->Parent()) layer = t.Parent()->Parent()->Parent();
    if (layer) t.SetParent(layer);
    // The zones under the pointer must receive it while the element follows the pointer.
    if (uiObj.canvasG) uiObj.canvasG->SetBlocksRaycasts(false);
    if (beginCallback) beginCallback(&GetObject(), data.pointerId);
}

void UIDragNDrop::OnDrag(engine::PointerEventData& data) {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        // Pixels become interface units, then relative to the layer's origin: on a 1920 x 1080
        // screen the factor is 1600 / 1920, so a pointer at (960, 540) gives (800, 450) and a
        // local position of (0, -50).
        const glm::vec3 pos =
            glm::vec3(data.position * UIMain::GetScaleFactor(), 0.0f) - kDragLayerOrigin;
        rect->SetLocalPosition(pos);
        rect->SetSize(size);
    }
    MovePlaceHolder();
    if (dragCallback) dragCallback(&GetObject(), data.pointerId);
}

void UIDragNDrop::MovePlaceHolder() {
    UIDropZone* zone = dropZone.Get();
    if (!zone || !zone->dummyT) return;
    const engine::Transform& zoneT = zone->GetTransform();
    const float x = GetTransform().Position().x;
    const int c = zoneT.ChildCount();
    int i = c;
    for (int k = 0; k < c; ++k) {
        if (zoneT.Child(k)->Position().x + 3.0f > x) {
            i = k;
            // The place-holder is itself a child, so taking it out from the left moves the target
            // down by one. With A, place-holder, B, C and the pointer just left of C, k is 3 and i
            // becomes 2, which gives A, B, place-holder, C.
            if (zone->dummyT->SiblingIndex() < i) --i;
            break;
        }
    }
    zone->dummyT->SetSiblingIndex(i);
    zone->SetNextDropIDX(i);
}

void UIDragNDrop::OnEndDrag(engine::PointerEventData& data) {
    engine::Transform& t = GetTransform();
    if (parentOrigin) t.SetParent(parentOrigin.Get());
    glm::vec3 local = t.LocalPosition();
    local.z = 0.0f;
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->SetLocalPosition(local);
    else
        t.SetLocalPosition(local);
    if (uiObj.canvasG) {
        uiObj.canvasG->SetBlocksRaycasts(true);
        uiObj.canvasG->SetAlpha(0.0f);
        StartRoutine(RevealAfterLayout(uiObj.canvasG));
    }
    if (endCallback) endCallback(&GetObject(), &data, 0);
}

}  // namespace Korvane_UI
