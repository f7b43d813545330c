#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class CanvasGroup;
class Object;
class RectTransform;
}  // namespace engine

namespace Korvane_UI {

// The base of every screen: one alpha group through which the whole screen fades, takes input
// or lets the pointer through, and the show and hide every screen is opened and closed with.
// There is no screen stack: each screen class keeps its own class-wide `instance`, and whoever
// opens a screen closes the screens that must give way to it.
//
// Showing and hiding switch input at the call (a closing screen stops taking input at once);
// the fades run in real time on the interface host, so deactivating a screen does not stop
// them, and a later show or hide supersedes a running fade: the last request decides.
class UIScreen : public engine::Component {
public:
    // Creation: keeps the object and its rectangle, takes (or adds) the alpha group, sets the
    // alpha to 0 and the anchored position to (0, 0). Derived screens call it first.
    void OnCreate() override;
    // The first frame, from the engine's first-frame hook; empty in the base. Most screens
    // deactivate themselves here.
    virtual void OnFirstFrame() {}
    void OnStart() final { OnFirstFrame(); }

    // Open with a 0.25 s fade (or at once), close with a fade of `duration` (or at once).
    virtual void _Show();
    virtual void _Hide(float duration);
    void _Show(bool instant);
    void _Hide(bool instant, float duration);

    engine::Ref<engine::Object> thisObj;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace Korvane_UI
