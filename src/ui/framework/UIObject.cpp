/*
 * Gives a scene object a light wrapper of references and adds pointer, drop and drag behaviour to
 * it on demand. Init collects the parts that exist already; SetCallback, SetDropZone and
 * SetDragNDrop each find or add one component on the root, remember it and fill in its delegates.
 * With an empty root they do nothing, so a default-built wrapper can be called without a check.
 */
#include "ui/framework/UIObject.h"

#include "ui/framework/UI.h"
#include "ui/framework/UIDragNDrop.h"
#include "ui/framework/UIDropZone.h"
#include "ui/framework/UIItemCallback.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Korvane_UI {

// Inside this constructor the virtual call runs UIObject::Init even when a derived object is being
// built, so a derived class has to call its own Init.
UIObject::UIObject(engine::Object* obj) : rootObj(obj) {
    Init();
}

UIObject UIObject::Clone(const engine::Object& srcObj, const std::string& name,
                         const glm::vec3& posOffset) {
    return UIObject(&UI::Clone(srcObj, name, posOffset));
}

void UIObject::Init() {
    engine::Object* obj = rootObj.Get();
    if (!obj) return;
    rootT = &obj->GetTransform();
    rectT = obj->GetComponent<engine::RectTransform>();
    imgRoot = obj->GetComponent<engine::Image>();
    const engine::Transform& t = obj->GetTransform();
    // Only direct children are searched, and of several with the same name the last one wins. A
    // child without the expected component leaves the reference empty.
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Object& child = t.Child(i)->GetObject();
        if (child.Name() == "Image") imgIcon = child.GetComponent<engine::Image>();
        if (child.Name() == "Text") label = child.GetComponent<engine::Text>();
    }
}

void UIObject::SetCallback(Callback enter, Callback exit, CallbackInputDependent down,
                           CallbackInputDependent up) {
    engine::Object* obj = rootObj.Get();
    if (!obj) return;
    // An existing receiver is reused, so a second call replaces all four delegates instead of
    // adding a receiver that would report each event twice. A null argument removes the earlier
    // delegate.
    UIItemCallback* cb = obj->GetComponent<UIItemCallback>();
    if (!cb) cb = &obj->AddComponent<UIItemCallback>();
    itemCallback = cb;
    cb->SetEnterCallback(std::move(enter));
    cb->SetExitCallback(std::move(exit));
    cb->SetDownCallback(std::move(down));
    cb->SetUpCallback(std::move(up));
}

void UIObject::SetActive(bool flag) {
    if (rootObj) rootObj->SetActive(flag);
}

void UIObject::SetDropZone(CallbackEventData callback, CheckCallback enterCheckCB) {
    engine::Object* obj = rootObj.Get();
    if (!obj) return;
    UIDropZone* zone = obj->GetComponent<UIDropZone>();
    if (!zone) zone = &obj->AddComponent<UIDropZone>();
    itemDropZone = zone;
    zone->SetDropCallback(std::move(callback));
    zone->SetEnterCheckCallback(std::move(enterCheckCB));
    const engine::Transform& t = obj->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Object& child = t.Child(i)->GetObject();
        if (child.Name() == "HoverDummy") {
            zone->dummyT = &child.GetTransform();
            // The marks start hidden whatever state the scene left them in; the zone shows them
            // when an admitted element enters.
            child.SetActive(false);
        } else if (child.Name() == "HoverHighlight") {
            zone->hoverHighlight = &child;
            child.SetActive(false);
        }
    }
}

void UIObject::SetDragNDrop(CallbackInputDependent start, CallbackInputDependent drag,
                            CallbackEventData end, engine::Transform* parent) {
    engine::Object* obj = rootObj.Get();
    if (!obj) return;
    // The group is needed for the drag, which switches its raycast blocking and its alpha. It must
    // be in place before SetUIObj, because the handle keeps its own copy of this wrapper and would
    // not see a group added later.
    if (!canvasG) {
        engine::CanvasGroup* group = obj->GetComponent<engine::CanvasGroup>();
        canvasG = group ? group : &obj->AddComponent<engine::CanvasGroup>();
    }
    UIDragNDrop* handle = obj->GetComponent<UIDragNDrop>();
    if (!handle) handle = &obj->AddComponent<UIDragNDrop>();
    itemDragNDrop = handle;
    handle->SetUIObj(*this);
    // May be null; the handle then looks for a layer among the list's ancestors when the drag
    // begins.
    handle->SetParentDrag(parent);
    handle->SetBeginCallback(std::move(start));
    handle->SetDragCallback(std::move(drag));
    handle->SetEndCallback(std::move(end));
}

void UIObject::SetSound(engine::AudioClipPtr eClip, engine::AudioClipPtr dClip) {
    // Has an effect only after SetCallback, which creates the receiver; an earlier call is
    // dropped, not remembered. The same holds for DisableSound.
    if (itemCallback) itemCallback->SetSound(std::move(eClip), std::move(dClip));
}

void UIObject::DisableSound(bool disableHover, bool disablePress) {
    if (itemCallback) itemCallback->DisableSound(disableHover, disablePress);
}

}  // namespace Korvane_UI
