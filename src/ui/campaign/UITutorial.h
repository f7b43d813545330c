#pragma once

#include "save/TutorialProgress.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>
#include <string>

namespace engine {
class Object;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The tutorial window: a titled, scrollable help page that opens the first time the player
// reaches a part of the game and can chain into follow-up pages. Each page is shown once per
// player: its seen flag lasts for the program run and is stored the moment it is set (and again
// with the options). Opening a page pauses the campaign clock, which stays paused when it
// closes. The show delays run in real time. The switch, the seen flags and their storing
// (ShowTutorial, Save, Load, ResetTutorial, ...) are the player's progress, which the window
// takes from TutorialProgress below the screens.
class UITutorial : public UIScreen, public Korvane::TutorialProgress {
public:
    // Class-wide state.
    static engine::Ref<UITutorial> instance;
    static engine::Ref<engine::RectTransform> activeObj;  // the page showing now

    // The page operations, each opening its page after `delay` real seconds while tutorials
    // are on and the page is unseen (a page while the window is open replaces the one shown).
    static void ShowFirst(float delay);
    static void ShowResource(float delay);
    static void ShowStarmap(float delay);
    static void ShowTimeControl(float delay);
    static void ShowHub(float delay);
    static void ShowHanger(float delay);
    static void ShowHangerStatus(float delay);
    static void ShowHangerPower(float delay);
    static void ShowCrew(float delay);
    static void ShowWorkshop(float delay);
    static void ShowMechView(float delay);
    static void ShowContract(float delay);
    static void ShowBattle(float delay);
    static void ShowBattleCollectible(float delay);

    // The window. Show opens it (src: the page number 1 to 14, for the log); Hide is the close
    // button's action: the next page of a chain, or closing.
    static void Show(float delay, std::int32_t src);
    static void Hide();
    // A page is up (the 3D hangar ignores slot clicks); the window is open (the battle camera
    // holds its input); the window is open over the star map.
    static bool IsOn();
    static bool IsShowing();
    static bool IsShowingSM();

    void OnCreate() override;
    void OnFirstFrame() override;

    // Shows a page with its side object (or none), scrolled to the top, and names the button.
    void UpdateActiveObject(engine::RectTransform* newRectT, engine::Object* obj);
    // The next page of the page showing: 0 Resources, 1 Starmap, 2 Crew, 3 Mech Bay, 4 Time
    // Control, 5 and 6 the Mech Bay status and power pages; -1 none.
    std::int32_t HaveMoreToShow() const;
    void HideX();
    void OnCloseButton();

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentRect;
    engine::Ref<engine::Text> lbTitle;
    // The fourteen pages, in the order of their numbers.
    engine::Ref<engine::RectTransform> first, resource, starmap, timecontrol, hub, hanger,
        hangerStatus, hangerPower, crew, workshop, mechView, contract, battle, battle_C;
    // The side objects beside some pages.
    engine::Ref<engine::Object> resourceObj, timecontrolObj, contractObj, hangerObj, battleObj;
    UIButton buttonClose;
    engine::Ref<engine::Object> activeSideObject;
    engine::Ref<engine::RectTransform> activeObject;
    bool showing = false;

private:
    engine::Routine ShowRoutine(float delay);
};

}  // namespace Korvane_UI
