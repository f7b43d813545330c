/*
 * Runs the main menu and the pause menu from one class, told apart by isMainMenu. OnCreate wires
 * the buttons for the role, and OnFirstFrame shows the menu in the menu scene or deactivates it in
 * the game scene. Opening a sub-screen goes through SetToSubScreen, which fades the menu and
 * blocks its input, and QuitSubScreen undoes that. Campaign starts end in a UILoadingScreen
 * request, a new one by way of the intro. The static operations act on the shared instance, and
 * showing and inSubScreen record the state that other screens ask for.
 */
#include "ui/frontend/UIMenu.h"

#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicPlayer.h"
#include "save/KVSave.h"
#include "ui/campaign/UIEndCredit.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UIUtility.h"
#include "ui/frontend/UIAbout.h"
#include "ui/frontend/UIIntroSequence.h"
#include "ui/frontend/UILoadingScreen.h"
#include "ui/frontend/UIMenuLoad.h"
#include "ui/frontend/UIMenuMechList.h"
#include "ui/frontend/UIMenuNewGameOption.h"
#include "ui/frontend/UIMenuOption.h"
#include "ui/frontend/UIMenuSave.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Korvane_UI {

engine::Ref<UIMenu> UIMenu::instance;

KORVANE_REGISTER_RESET(UIMenu) {
    UIMenu::instance = nullptr;
}

namespace {
constexpr float kFade = 0.25f;
// The look of a label on a button the player cannot use now.
constexpr glm::vec4 kLabelOn{1.0f, 0.88f, 0.69f, 1.0f};
constexpr glm::vec4 kLabelOff{0.45f, 0.47f, 0.50f, 1.0f};
}  // namespace

// Taking the action as a member pointer lets one helper wire all the handlers. The callback keeps
// self as a raw pointer, so the button must not fire after the menu is gone.
void UIMenu::Setup(UIButton& button, void (UIMenu::*action)(engine::Object*, int), UIMenu* self) {
    button.Init();
    button.SetCallback(
        nullptr, nullptr, [self, action](engine::Object* obj, int id) { (self->*action)(obj, id); },
        nullptr);
}

// Changes the platform button and the label colour together. The resume, save and mech list
// handlers test Interactable again themselves, so a greyed button does nothing even if its
// callback runs.
void UIMenu::SetInteractable(UIButton& button, bool flag) {
    if (button.button) button.button->SetInteractable(flag);
    if (button.label) button.label->SetColor(flag ? kLabelOn : kLabelOff);
}

void UIMenu::ShowFrame(engine::Object* frame, bool flag) {
    if (frame) frame->SetActive(flag);
}

void UIMenu::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
    if (labelVersion) labelVersion->SetText("Version " + engine::Application::Version());
    Setup(buttonResume, &UIMenu::OnResumeButton, this);
    if (isMainMenu) {
        Korvane::MusicPlayer::Menu();
        Setup(buttonNewGame, &UIMenu::OnNewGameButton, this);
        Setup(buttonMechList, &UIMenu::OnMechListButton, this);
        Setup(buttonCredits, &UIMenu::OnCreditsButton, this);
        // The about screen is offered on the extra panel.
        Setup(buttonAbout, &UIMenu::OnAboutButton, this);
        // Saving belongs to the game scene: here the button is initialised only to be hidden, and
        // gets no callback.
        buttonSave.Init();
        buttonSave.SetActive(false);
    } else {
        Setup(buttonMainMenu, &UIMenu::OnMainMenuButton, this);
        Setup(buttonSave, &UIMenu::OnSaveButton, this);
    }
    Setup(buttonLoad, &UIMenu::OnLoadButton, this);
    Setup(buttonOption, &UIMenu::OnOptionButton, this);
    Setup(buttonQuit, &UIMenu::OnQuitButton, this);
    if (isMainMenu) {
        Setup(buttonPlay, &UIMenu::OnPlayButton, this);
        Setup(buttonPlayBack, &UIMenu::OnBackButton, this);
        Setup(buttonExtra, &UIMenu::OnExtraButton, this);
        Setup(buttonExtraBack, &UIMenu::OnBackButton, this);
        // The older-format load is offered only if such a save exists when the menu is created; a
        // save that appears later does not bring the button back.
        if (Korvane::KVSave::IsLegacySaveExist()) {
            Setup(buttonLoadLegacy, &UIMenu::OnLoadLegacy, this);
        } else {
            buttonLoadLegacy.Init();
            buttonLoadLegacy.SetActive(false);
        }
        ShowFrame(frameMain.Get(), true);
        ShowFrame(framePlay.Get(), false);
        ShowFrame(frameExtra.Get(), false);
    }
    UITutorial::Load();
    // The icons may already be set up, for example when the player returns from a campaign, and
    // then the button stays usable from the start.
    if (!Korvane::KVUnitManager::IsMechIconSetup() && buttonMechList.rootObj)
        StartRoutine(WaitForMechIcons());
}

engine::Routine UIMenu::WaitForMechIcons() {
    SetInteractable(buttonMechList, false);
    co_await engine::WaitUntil{[] { return Korvane::KVUnitManager::IsMechIconSetup(); }};
    SetInteractable(buttonMechList, true);
}

void UIMenu::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    if (UIMain::IsMainMenu()) {
        // Calls the base directly, so neither this class's _Show nor its showing flag is involved:
        // IsShowing stays false on a freshly opened main menu. QuitSubScreen allows for that.
        UIScreen::_Show(true);
        SetInteractable(buttonResume, Korvane::KVSave::IsSaveExist());
    } else {
        thisObj->SetActive(false);
    }
    if (isMainMenu) {
        // Releases the loading screen, whose routine holds until the scene reports in.
        UILoadingScreen::LoadingDone();
        StartRoutine(ShowLoadNotice());
    }
}

// A campaign that could not be loaded sent the player back here: say why, once the pop-up
// has closed itself on its own first frame.
engine::Routine UIMenu::ShowLoadNotice() {
    if (UILoadingScreen::notice.empty()) co_return;
    // Copied before the clear and the wait, because the loading screen empties the same string
    // when its load ends.
    const std::string text = UILoadingScreen::notice;
    UILoadingScreen::notice.clear();
    co_await engine::WaitFrames{1};
    UIPopUp::Show1(text, nullptr, "Continue");
}

void UIMenu::_Show() {
    // Freezes the game under the pause menu; Hide, HidePostSave and OnResumeButton set the scale
    // back to 1.
    if (!UIMain::IsMainMenu()) engine::Time::SetTimeScale(0.0f);
    buttonResume.SetActive(true);
    (isMainMenu ? buttonNewGame : buttonMainMenu).SetActive(true);
    buttonLoad.SetActive(true);
    if (isMainMenu) {
        buttonSave.SetActive(false);
    } else {
        // Read again at each opening, so the button follows the iron man setting of the campaign
        // now running.
        SetInteractable(buttonSave, !Korvane::MainControl::IronMan());
        buttonSave.SetActive(true);
    }
    buttonOption.SetActive(true);
    if (buttonMechList.rootObj) buttonMechList.SetActive(true);
    buttonQuit.SetActive(true);
    if (isMainMenu) {
        buttonPlay.SetActive(true);
        buttonPlayBack.SetActive(true);
        buttonExtra.SetActive(true);
        buttonExtraBack.SetActive(true);
    }
    showing = true;
    UIScreen::_Show();
}

void UIMenu::Show() {
    if (UIMenu* self = instance.Get()) self->_Show();
}

void UIMenu::Hide() {
    UIMenu* self = instance.Get();
    if (!self) return;
    engine::Time::SetTimeScale(1.0f);
    self->showing = false;
    self->_Hide(kFade);
}

// Called with a sub-screen still open, so it clears inSubScreen itself. Going through
// QuitSubScreen instead would fade the menu back in.
void UIMenu::HidePostSave() {
    UIMenu* self = instance.Get();
    if (!self) return;
    self->inSubScreen = false;
    engine::Time::SetTimeScale(1.0f);
    self->showing = false;
    self->_Hide(true, 0.0f);
}

bool UIMenu::IsShowing() {
    return instance && instance->showing;
}

bool UIMenu::InSubScreen() {
    return instance && instance->inSubScreen;
}

void UIMenu::SetToSubScreen() {
    UIMenu* self = instance.Get();
    if (!self) return;
    self->inSubScreen = true;
    // Only the alpha fades: the menu stays active under its sub-screen, but its invisible
    // buttons take no presses meanwhile.
    if (!self->canvasGroup) return;
    self->canvasGroup->SetInteractable(false);
    self->canvasGroup->SetBlocksRaycasts(false);
    UIUtility::FadeOut(self->canvasGroup.Get(), kFade, nullptr);
}

void UIMenu::QuitSubScreen() {
    UIMenu* self = instance.Get();
    if (!self) return;
    self->inSubScreen = false;
    if (!self->canvasGroup) return;
    // Input returns only while the menu is up. The game scene tells that by showing; the menu
    // scene needs the second test, because the first frame shows the menu without setting the
    // flag.
    if (self->showing || UIMain::IsMainMenu()) {
        self->canvasGroup->SetInteractable(true);
        self->canvasGroup->SetBlocksRaycasts(true);
    }
    UIUtility::FadeIn(self->canvasGroup.Get(), kFade, nullptr);
}

void UIMenu::StartNewGame() {
    UIMenu* self = instance.Get();
    if (!self) return;
    // OnNewGameButton hid the menu before the set-up screens, so its object may be inactive by
    // now.
    self->thisObj->SetActive(true);
    self->NewGameRoutine(true);
}

void UIMenu::LoadMainMenu() {
    if (UIMenu* self = instance.Get()) self->StartRoutine(self->MainMenuRoutine());
}

// A new campaign in the menu scene goes to the intro, which requests the game scene itself when it
// ends. Any other call requests the scene here: Continue passes false, after recording the current
// slot.
void UIMenu::NewGameRoutine(bool newGame) {
    engine::Log::Warning("Intro has been skipped");
    if (isMainMenu && newGame) {
        UIIntroSequence::Show();
        Hide();
        return;
    }
    Korvane::MainControl::loadSlotIdx = Korvane::KVSave::GetCurrentSlotID();
    UILoadingScreen::LoadGameScene(newGame);
}

engine::Routine UIMenu::MainMenuRoutine() {
    UILoadingScreen::LoadMenu();
    if (Korvane::MainControl::IsBattleStarted()) Korvane::AudioManager::TurnOnListener();
    co_await engine::WaitFrames{1};
}

void UIMenu::OnResumeButton(engine::Object*, int) {
    if (!buttonResume.button || !buttonResume.button->Interactable()) return;
    if (UIMain::IsMainMenu()) {
        // Continue reads the current slot's file, never an older-format save chosen before.
        Korvane::KVSave::loadLegacy = false;
        NewGameRoutine(false);
        return;
    }
    engine::Time::SetTimeScale(1.0f);
    // The pause menu does not close itself here; resuming is left to UIMain.
    UIMain::ResumeGame(true);
}

void UIMenu::OnNewGameButton(engine::Object*, int) {
    // Unlike the sub-screens, the new game set-up replaces the menu: it is hidden rather than
    // marked as covered, so the way back is Show, not QuitSubScreen.
    Hide();
    UIMenuNewGameOption::Show();
}

void UIMenu::OnLoadButton(engine::Object*, int) {
    // The sub-screen handlers share this pattern: open the screen, then cover the menu. The menu
    // stays without input until QuitSubScreen is called.
    UIMenuLoad::Show();
    SetToSubScreen();
}

void UIMenu::OnSaveButton(engine::Object*, int) {
    if (!buttonSave.button || !buttonSave.button->Interactable()) return;
    UIMenuSave::Show();
    SetToSubScreen();
}

void UIMenu::OnOptionButton(engine::Object*, int) {
    UIMenuOption::Show();
    SetToSubScreen();
}

void UIMenu::OnMechListButton(engine::Object*, int) {
    if (!buttonMechList.button || !buttonMechList.button->Interactable()) return;
    UIMenuMechList::Show();
    SetToSubScreen();
}

void UIMenu::OnAboutButton(engine::Object*, int) {
    UIAbout::Show();
    SetToSubScreen();
}

void UIMenu::OnCreditsButton(engine::Object*, int) {
    UIEndCredit::Show();
}

void UIMenu::OnQuitButton(engine::Object*, int) {
    engine::Application::Quit();
}

void UIMenu::OnMainMenuButton(engine::Object*, int) {
    if (isMainMenu) return;
    StartRoutine(MainMenuRoutine());
}

void UIMenu::OnLoadLegacy(engine::Object*, int) {
    // The flag outlives this press, which is why OnResumeButton clears it before continuing from
    // the current slot.
    Korvane::KVSave::loadLegacy = true;
    UILoadingScreen::LoadGameScene(false);
}

// The extra panel needs no change: this button sits on the main panel, which is shown only while
// the other two are hidden.
void UIMenu::OnPlayButton(engine::Object*, int) {
    ShowFrame(frameMain.Get(), false);
    ShowFrame(framePlay.Get(), true);
}

void UIMenu::OnExtraButton(engine::Object*, int) {
    ShowFrame(frameMain.Get(), false);
    ShowFrame(frameExtra.Get(), true);
}

// Serves the back buttons of both panels, so it sets all three frames whichever one was open.
void UIMenu::OnBackButton(engine::Object*, int) {
    ShowFrame(frameMain.Get(), true);
    ShowFrame(framePlay.Get(), false);
    ShowFrame(frameExtra.Get(), false);
}

}  // namespace Korvane_UI
