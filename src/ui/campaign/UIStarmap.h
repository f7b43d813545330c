#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIObject.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>

#include <string>

namespace Korvane {
class SMObject;
}

namespace Korvane_UI {

// The bar over the star map while the ship travels: Contracts, Job, Shop and Investigate for
// the object the ship is at, Back to the hub, and a hover tag naming the map object under the
// pointer. While it is hidden the star map takes no pointer picks. Show and Hide do nothing
// without a bar in the scene.
class UIStarmap : public UIScreen {
public:
    static engine::Ref<UIStarmap> instance;

    static void Show();
    static void Hide();
    // The bar's object is active (the star map takes picks); a scene without a bar never
    // blocks them.
    static bool IsOn();
    // The star map's current object changed (or was cleared): Job, Shop and Investigate follow.
    static void OnNewSMObj(Korvane::SMObject* obj);
    // Contracts: shown iff a new contract may be taken, pressable iff one is on offer.
    static void UpdateContractButton();
    // The hover tag: the object's name at its place on the screen, framed from the next frame.
    static void HoverItem(Korvane::SMObject* obj);
    static void ExitItem();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    // Pressed handlers.
    void OnContractButton();
    void OnJobButton();
    void OnShopButton();
    void OnInvestigateButton();
    void OnBackButton();

    UIButton buttonContract;
    UIButton buttonInvestigate;
    UIButton buttonJob;
    UIButton buttonShop;
    UIButton buttonBack;
    UIObject overlayItem;  // the hover tag: a frame with its label ("Text")

private:
    void UpdateDisplay(Korvane::SMObject* obj);
    engine::Routine _HoverItem(std::string text, glm::vec3 pos);
};

}  // namespace Korvane_UI
