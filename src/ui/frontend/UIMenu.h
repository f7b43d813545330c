#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace Korvane_UI {

// One screen in two roles. In the menu scene (`isMainMenu`) it is the main menu: continue,
// new game, load, options, the mech list, credits, about, the older-format load and quit,
// spread over three panels. In the game scene it is the pause menu: resume, save, load,
// options, back to the main menu and quit; while it shows, the game's time scale is 0, and
// every way of leaving it sets it back to 1. The sub-screens it opens fade it out and call it
// back when they close. The class-wide operations do nothing without a menu.
class UIMenu : public UIScreen {
public:
    static engine::Ref<UIMenu> instance;

    // Opening, closing and the sub-screen state.
    static void Show();
    static void Hide();
    // After a manual save: the menu disappears at once, time runs again.
    static void HidePostSave();
    static bool IsShowing();
    static bool InSubScreen();
    static void SetToSubScreen();
    static void QuitSubScreen();
    // The sponsor was chosen: on to the intro (the menu shows again for it to hide).
    static void StartNewGame();
    static void LoadMainMenu();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    // Button actions (the pressed object and pointer id are not used).
    void OnResumeButton(engine::Object* obj, int pointerID);
    void OnNewGameButton(engine::Object* obj, int pointerID);
    void OnLoadButton(engine::Object* obj, int pointerID);
    void OnSaveButton(engine::Object* obj, int pointerID);
    void OnOptionButton(engine::Object* obj, int pointerID);
    void OnMechListButton(engine::Object* obj, int pointerID);
    void OnAboutButton(engine::Object* obj, int pointerID);
    void OnCreditsButton(engine::Object* obj, int pointerID);
    void OnQuitButton(engine::Object* obj, int pointerID);
    void OnMainMenuButton(engine::Object* obj, int pointerID);
    void OnLoadLegacy(engine::Object* obj, int pointerID);
    void OnPlayButton(engine::Object* obj, int pointerID);
    void OnExtraButton(engine::Object* obj, int pointerID);
    void OnBackButton(engine::Object* obj, int pointerID);

    bool isMainMenu = true;
    engine::Ref<engine::Text> labelVersion;
    UIButton buttonResume;  // Resume, or Continue on the main menu
    UIButton buttonNewGame;
    UIButton buttonMainMenu;
    UIButton buttonMechList;
    UIButton buttonOption;
    UIButton buttonAbout;
    UIButton buttonCredits;
    UIButton buttonQuit;
    UIButton buttonLoadLegacy;
    UIButton buttonPlay;
    UIButton buttonPlayBack;
    UIButton buttonExtra;
    UIButton buttonExtraBack;
    UIButton buttonLoad;
    UIButton buttonSave;
    engine::Ref<engine::Object> frameMain;
    engine::Ref<engine::Object> framePlay;
    engine::Ref<engine::Object> frameExtra;

    bool showing = false;
    bool inSubScreen = false;  // a sub-screen covers the menu

private:
    // Continue (false) or the intro of a new campaign (true).
    void NewGameRoutine(bool newGame);
    engine::Routine MainMenuRoutine();
    engine::Routine WaitForMechIcons();
    engine::Routine ShowLoadNotice();
    static void Setup(UIButton& button, void (UIMenu::*action)(engine::Object*, int), UIMenu* self);
    static void SetInteractable(UIButton& button, bool flag);
    static void ShowFrame(engine::Object* frame, bool flag);
};

}  // namespace Korvane_UI
