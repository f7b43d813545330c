#pragma once

#include "ui/framework/UICallbacks.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/PointerReceiver.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace Korvane_UI {

// The pointer receiver of a wrapped element: plays the hover and press cues while its button is
// interactable (never for an element that is no button) and calls the screen's delegates in
// any case, the cue first. The default cues are taken when it is created, that is when its
// element is first active; custom cues set before then stay.
class UIItemCallback : public engine::Component, public engine::PointerReceiver {
public:
    UIItemCallback();

    void OnCreate() override;
    void LoadDefaultSound();

    void SetButton(engine::Button* b);
    void SetEnterCallback(Callback cb) { enterCB = std::move(cb); }
    void SetExitCallback(Callback cb) { exitCB = std::move(cb); }
    void SetDownCallback(CallbackInputDependent cb) { downCB = std::move(cb); }
    void SetUpCallback(CallbackInputDependent cb) { upCB = std::move(cb); }
    void SetSound(engine::AudioClipPtr eClip, engine::AudioClipPtr dClip);
    void DisableSound(bool disableHover, bool disablePress);

    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    bool useCustomClip = false;
    engine::AudioClipPtr enterClip;
    engine::AudioClipPtr downClip;
    engine::Ref<engine::Button> button;
    Callback enterCB;
    Callback exitCB;
    CallbackInputDependent downCB;
    CallbackInputDependent upCB;
    engine::Ref<engine::Object> thisObj;

private:
    bool Audible() const;
};

}  // namespace Korvane_UI
