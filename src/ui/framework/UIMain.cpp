/*
 * Connects the campaign's events and the keyboard to the interface screens. On creation the
 * controller makes itself the current instance and subscribes to the game's events; the class-wide
 * functions then work through that instance, and most have a fallback for when there is none. The
 * keys are polled each frame and lead to the same pause and resume steps that other screens call.
 * Pixel positions are brought to interface units by one scale factor, whose reference width is
 * kept per controller.
 */
#include "ui/framework/UIMain.h"

#include "core/HUBHangerView.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "presentation/AudioManager.h"
#include "presentation/ScreenState.h"
#include "retired/encounters/ENC_PromptCrewAssignment.h"
#include "starmap/SMControl.h"
#include "tactics/battle/GameControl.h"
#include "tactics/units/AbilityManager.h"
#include "ui/campaign/UIMessage.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/framework/UIUtility.h"
#include "ui/frontend/UILoadingScreen.h"
#include "ui/frontend/UIMenu.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBHanger.h"
#include "ui/hub/UIHUBWorkshop.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace Korvane_UI {

engine::Ref<UIMain> UIMain::instance;

KORVANE_REGISTER_RESET(UIMain) {
    UIMain::instance = nullptr;
}

namespace {

// The reference width for a screen: 1600 up to 16:9, wider screens keep a height of 900.
float ReferenceWidth(float w, float h) {
    // The height test also keeps the division safe from zero. For 2560 x 1080 the ratio is about
    // 2.37, so the width is 900 x 2560 / 1080, about 2133; a 16:9 screen takes the fixed 1600.
    if (h <= 0.0f || w / h <= 1.7777778f) return 1600.0f;
    return 900.0f * w / h;
}

}  // namespace

void UIMain::OnCreate() {
    instance = this;
    // Each handler first checks that this controller is still the current one, so that one
    // replaced by a newer scene's controller does not act on the same event a second time.
    Korvane::SMControl::onNewSMObjectE.Add(this, [this](Korvane::SMObject* obj) {
        if (instance.Get() == this) NewSMObject(obj);
    });
    Korvane::SMControl::onHUBE.Add(this, [this] {
        if (instance.Get() == this) OnHUB();
    });
    Korvane::EncManager::onClearAllScreenE.Add(this, [this] {
        if (instance.Get() == this) ClearAllScreen();
    });
    Korvane::EncManager::onBattleE.Add(this, [this] {
        if (instance.Get() == this) OnBattle();
    });
    // The crew prompt's "take me there": the hub opens on its crew tab.
    Korvane::ENC_PromptCrewAssignment::onCrewAssignmentE.Add(this, [this] {
        if (instance.Get() != this) return;
        UIHUB::SetTabToCrew();
        SetCurrentTabToHUB();
    });
    Korvane::MainControl::onBattleE.Add(this, [this] {
        if (instance.Get() == this) OnBattle();
    });
    // These answers need no such check, because the functions they call look up the current
    // instance themselves.
    Korvane::ScreenState::SetAnswer(Korvane::ScreenState::Ask::SMCamTiltEnabled, this,
                                    [] { return EnableSMCamTilt(); });
    Korvane::ScreenState::SetAnswer(Korvane::ScreenState::Ask::InStarMap, this,
                                    [] { return InStarMap(); });
    Korvane::GameControl::onBattleEndedE.Add(this, [this] {
        if (instance.Get() == this) OnBattleEnd();
    });
    Korvane::GameControl::onSMCamTiltE.Add(this, [this](bool flag) {
        if (instance.Get() == this) SetSMCamTilt(flag);
    });
    if (buttonPause.rootObj) {
        // The callback holds a Ref and tests it, rather than a bare this, as it is stored in the
        // button's receiver and not in the controller.
        engine::Ref<UIMain> self(this);
        buttonPause.SetCallback(
            nullptr, nullptr,
            [self](engine::Object* obj, int id) {
                if (self) self->OnPauseButton(obj, id);
            },
            nullptr);
    }
}

void UIMain::OnUpdate() {
    HandleKeys();
}

// The order of the tests decides what one Escape does: it leaves ability targeting first, then
// closes an open menu, and only otherwise pauses. Each press takes a single one of these steps.
void UIMain::HandleKeys() {
    using engine::Input;
    using engine::KeyCode;
    if (isMainMenu) return;
    // Keys pressed while the loading screen lies over the scene are its own ("press any key
    // to continue"): they neither start the campaign's clock nor open the pause menu.
    if (UILoadingScreen::IsActive()) return;
    if (!Korvane::MainControl::IsInBattle() && !UITopPanel::IsTimeControlDisabled() &&
        Input::GetKeyDown(KeyCode::Space)) {
        Korvane::TimeControl::TogglePause(false);
        engine::Log::Info("Fire from UIMain");
    }
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (Korvane::MainControl::IsInBattle() && Korvane::AbilityManager::InTargetMode()) {
        Korvane::AbilityManager::ExitAbilityTargetMode();
        return;
    }
    if (UIMenu::IsShowing()) {
        // While the menu is in a sub-screen, Escape has no effect here and the menu stays open.
        if (!UIMenu::InSubScreen()) ResumeGame(true);
        return;
    }
    // The clock is stopped here because _PauseGame, shared with the pause button, does not touch
    // it.
    Korvane::TimeControl::PauseGame();
    PauseGame();
}

void UIMain::PauseGame() {
    if (instance) instance->_PauseGame();
}

void UIMain::_PauseGame() {
    UIUtility::FadeBlur(uiBlurEffect.Get(), 0.0f, 2.0f);
    UIMenu::Show();
}

void UIMain::OnPauseButton(engine::Object* /*butObj*/, int /*pointerID*/) {
    _PauseGame();
}

void UIMain::ResumeGame(bool hideUIMenu) {
    if (instance) instance->_ResumeGame(hideUIMenu);
}

// With hideUIMenu false only the blur is taken away and the menu is left as it is.
void UIMain::_ResumeGame(bool hideUIMenu) {
    UIUtility::FadeBlur(uiBlurEffect.Get(), 2.0f, 0.0f);
    if (hideUIMenu) UIMenu::Hide();
}

void UIMain::FadeBlur(float startVal, float endVal) {
    if (instance) UIUtility::FadeBlur(instance->uiBlurEffect.Get(), startVal, endVal);
}

float UIMain::_GetScaleFactor() {
    const float w = static_cast<float>(engine::Screen::Width());
    // The reference width is computed once, so a later resize changes only the divisor: started at
    // 1920 x 1080 the factor is 1600 / 1920, about 0.83, and after narrowing to 1280 it is 1600 /
    // 1280 = 1.25.
    if (!initRefWidth) {
        refWidth = ReferenceWidth(w, static_cast<float>(engine::Screen::Height()));
        initRefWidth = true;
    }
    return w > 0.0f ? refWidth / w : 1.0f;
}

float UIMain::GetScaleFactor() {
    if (instance) return instance->_GetScaleFactor();
    const float w = static_cast<float>(engine::Screen::Width());
    // Without a controller nothing is remembered, so the reference width follows the current
    // screen at each call. A width of zero gives 1.
    return w > 0.0f ? ReferenceWidth(w, static_cast<float>(engine::Screen::Height())) / w : 1.0f;
}

glm::vec3 UIMain::GetScreenPos(const glm::vec3& worldPos, const engine::Camera* cam) {
    // A null camera means the main one; if that is missing too, the result is the origin.
    if (!cam) cam = engine::Camera::Main();
    if (!cam) return glm::vec3(0.0f);
    const glm::vec3 screen = cam->WorldToScreenPoint(worldPos);
    const float f = GetScaleFactor();
    return {screen.x * f, screen.y * f, 0.0f};
}

void UIMain::OnHUB() {
    UIHUB::Show();
}

void UIMain::OnStarmap() {}

void UIMain::OnBattle() {
    using Korvane::MainControl;
    if (Korvane::KVUnitManager::GetDeployableUnitCount() > 0) {
        // From here HandleKeys sees a battle: Space no longer toggles the clock, and Escape may
        // first leave ability targeting.
        MainControl::SetInBattle();
        UIStarmap::Hide();
        ShowLaunchHangar();
        return;
    }
    engine::Log::Info("Insufficient unit");
    auto node = std::make_shared<Korvane::ENode>(
        "You charge into the battle, planning to engage the hostile head on only to realize that "
        "you don't have any unit to deploy.\n\nIt goes without saying, you lost the fight.",
        nullptr, 0, false, false);
    // The battle is ended only when this callback runs, not when the page is launched. The empty
    // node it returns means that it supplies no following page.
    node->callback = [] {
        MainControl::EndBattle(false);
        return std::shared_ptr<Korvane::ENode>();
    };
    MainControl::LaunchEncounter(node);
}

void UIMain::ShowLaunchHangar() {
    UIHUB::HideForBattle();
    UIHUBHanger::Show(true);
    Korvane::HUBHangerView::Show();
}

void UIMain::OnBattleEnd() {
    UIStarmap::Show();
}

void UIMain::ClearAllScreen() {
    UIHUBWorkshop::Hide();
    UIHUBHanger::Hide();
    UIHUB::Hide();
    UIStarmap::Hide();
}

void UIMain::NewSMObject(Korvane::SMObject* obj) {
    UIStarmap::OnNewSMObj(obj);
}

void UIMain::InvalidAction(const std::string& text) {
    UIMessage::DisplayMessage(text, glm::vec4(0.0f));
    Korvane::AudioManager::PlayWarning();
}

// Null without a controller, as for the empty sprite below, so callers have to allow for it.
std::shared_ptr<const engine::UiMaterial> UIMain::GetGreyScaleMat() {
    return instance ? instance->matGreyScale : nullptr;
}

std::shared_ptr<engine::Sprite> UIMain::GetEmptySprite() {
    return instance ? instance->emptySprite : nullptr;
}

bool UIMain::IsMainMenu() {
    return instance && instance->isMainMenu;
}

void UIMain::SetSMCamTilt(bool flag) {
    if (instance) instance->smCamTilt = flag;
}

bool UIMain::EnableSMCamTilt() {
    // Without a controller the tilt counts as allowed, which matches the initial value of
    // smCamTilt.
    return !instance || instance->smCamTilt;
}

void UIMain::SetCurrentTabToHUB() {
    if (instance) instance->currentTab = 1;
}

bool UIMain::InStarMap() {
    // Also true without a controller. A new controller starts with tab 0, so a fresh scene counts
    // as the star map until SetCurrentTabToHUB is called.
    return !instance || instance->currentTab == 0;
}

}  // namespace Korvane_UI
