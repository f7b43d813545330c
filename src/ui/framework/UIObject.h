#pragma once

#include "ui/framework/UICallbacks.h"

#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class CanvasGroup;
class Image;
class Object;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Korvane_UI {

class UIDragNDrop;
class UIDropZone;
class UIItemCallback;

// The wrapper through which a screen works with one interface element: it finds the element's
// parts by the names of its direct children ("Image", "Text") and attaches the receivers that
// feed pointer events back to the screen. A plain value owned by the screen; the receivers are
// components of the element and go with it.
class UIObject {
public:
    UIObject() = default;
    explicit UIObject(engine::Object* obj);
    virtual ~UIObject() = default;
    UIObject(const UIObject&) = default;
    UIObject& operator=(const UIObject&) = default;

    // A wrapped copy of a template element (UI::Clone: same parent, its scale kept).
    static UIObject Clone(const engine::Object& srcObj, const std::string& name,
                          const glm::vec3& posOffset);

    virtual void Init();
    // Takes or adds the element's receiver and sets its four delegates (empty ones clear).
    virtual void SetCallback(Callback enter, Callback exit, CallbackInputDependent down,
                             CallbackInputDependent up);
    virtual void SetActive(bool flag);

    // Drag and drop: the element as a zone that takes dragged elements ("HoverDummy" becomes
    // its place-holder, "HoverHighlight" its hover mark), or as a draggable element.
    void SetDropZone(CallbackEventData callback, CheckCallback enterCheckCB);
    void SetDragNDrop(CallbackInputDependent start, CallbackInputDependent drag,
                      CallbackEventData end, engine::Transform* parent);

    // Cues of the receiver (call SetCallback first).
    void SetSound(engine::AudioClipPtr eClip, engine::AudioClipPtr dClip);
    void DisableSound(bool disableHover, bool disablePress);

    engine::Ref<engine::Object> rootObj;
    engine::Ref<engine::Transform> rootT;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::CanvasGroup> canvasG;
    engine::Ref<engine::Image> imgRoot;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> label;
    engine::Ref<UIItemCallback> itemCallback;
    engine::Ref<UIDropZone> itemDropZone;
    engine::Ref<UIDragNDrop> itemDragNDrop;
};

}  // namespace Korvane_UI
