#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

namespace Korvane {
class SMObject;
}

namespace Korvane_UI {

// The star-map action screen: the bar of actions for the object the ship is at and the
// tooltip of the object under the pointer. The class-wide operations that open, close and
// fill it do nothing without one.
class UIStarmap : public UIScreen {
public:
    static engine::Ref<UIStarmap> instance;

    static void Show();
    static void Hide();
    // The star-map object the bar now acts on.
    static void OnNewSMObj(Korvane::SMObject* obj);
    // The screen is shown (it is, outside battles, until it is hidden).
    static bool IsOn();
    // Shows and hides the tooltip of an object under the pointer; the hover item is the
    // object whose tooltip is up, or none.
    static void HoverItem(Korvane::SMObject* obj);
    static void ExitItem();
    static Korvane::SMObject* GetHoverItem();
    // The contract button: shown while the active quest is over, pressable while a contract is
    // on offer.
    static void UpdateContractButton();

    void OnCreate() override;
    void OnFirstFrame() override;

    static bool on;
    engine::Ref<Korvane::SMObject> currentObj;
    bool contractButtonShown = false;
    bool contractButtonInteractable = false;
};

}  // namespace Korvane_UI
