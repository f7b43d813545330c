#pragma once

#include "ui/framework/UICallbacks.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/PointerReceiver.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace Korvane_UI {

class UIDragNDrop;

// A list that takes dragged elements. While an element it admits is over it, its hover mark
// shows and its place-holder marks where the element would land; a drop hands the screen the
// child position of the place-holder.
class UIDropZone : public engine::Component, public engine::PointerReceiver {
public:
    UIDropZone();

    void SetDropCallback(CallbackEventData cb) { dropCallback = std::move(cb); }
    void SetEnterCheckCallback(CheckCallback cb) { enterCheckCallback = std::move(cb); }
    void SetNextDropIDX(int idx) { nextDropIdx = idx; }

    void OnDrop(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

    engine::Ref<engine::Transform> dummyT;  // "HoverDummy", may be empty
    engine::Ref<engine::Object> hoverHighlight;
    CallbackEventData dropCallback;
    CheckCallback enterCheckCallback;  // empty: every element may enter
    engine::Ref<UIDragNDrop> dragItem;
    int nextDropIdx = 0;

private:
    void HideMarks();
};

}  // namespace Korvane_UI
