#pragma once

#include "ui/framework/UICallbacks.h"
#include "ui/framework/UIObject.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/PointerReceiver.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace Korvane_UI {

class UIDropZone;

// The drag handle of an element that the player may drag from one list to another. While
// dragged the element follows the pointer on the drag layer, lets the pointer through to the
// zones below and moves the place-holder of the zone it is over; at the end it goes back to its
// list and shows again two frames later, once the list has laid it out.
class UIDragNDrop : public engine::Component, public engine::PointerReceiver {
public:
    UIDragNDrop();

    void SetUIObj(const UIObject& uo) { uiObj = uo; }
    void SetParentDrag(engine::Transform* p) { parentDrag = p; }
    void SetDropZone(UIDropZone* dz) { dropZone = dz; }
    void SetBeginCallback(CallbackInputDependent cb) { beginCallback = std::move(cb); }
    void SetDragCallback(CallbackInputDependent cb) { dragCallback = std::move(cb); }
    void SetEndCallback(CallbackEventData cb) { endCallback = std::move(cb); }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // The drag layer's origin in interface units from the screen's lower left corner.
    static constexpr glm::vec3 kDragLayerOrigin{800.0f, 500.0f, 0.0f};

    UIObject uiObj;
    engine::Ref<engine::Transform> parentDrag;
    engine::Ref<UIDropZone> dropZone;
    CallbackInputDependent beginCallback;
    CallbackInputDependent dragCallback;
    CallbackEventData endCallback;
    glm::vec2 size{0.0f};
    engine::Ref<engine::Transform> parentOrigin;

private:
    void MovePlaceHolder();
};

}  // namespace Korvane_UI
