/*
 * Lets the player change graphics, sound, battle and tutorial settings and keeps the labels in
 * step with them. Most values live outside this class, in the quality settings, the audio classes,
 * Dravik and UI; the screen itself holds the shadow mode, the usable resolutions and the lights
 * that the mode applies to. OnCreate wires events and buttons, OnFirstFrame loads the stored
 * values into the live settings, the handlers change those directly, and leaving through OnBack
 * asks the store to save.
 */
#include "ui/frontend/UIMenuOption.h"

#include "presentation/AudioManager.h"
#include "presentation/MusicPlayer.h"
#include "save/KVSave.h"
#include "starmap/MapBGManager.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/KVBattleEnvInfo.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIUtility.h"
#include "ui/frontend/UIMenu.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Korvane_UI {

engine::Ref<UIMenuOption> UIMenuOption::instance;

KORVANE_REGISTER_RESET(UIMenuOption) {
    UIMenuOption::instance = nullptr;
}

namespace {
constexpr float kSliderDeadTime = 0.5f;
// Colour channels run from 0 to 1, so 200 of 255 is about 0.78; the alpha of 0.25 makes the text
// faint.
constexpr glm::vec4 kLocked{1.0f, 200.0f / 255.0f, 100.0f / 255.0f, 0.25f};
}  // namespace

// A button without a label is skipped, so callers need no check of their own.
void UIMenuOption::SetText(UIButton& button, const char* text) {
    if (button.label) button.label->SetText(text);
}

void UIMenuOption::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
    // The light events are static, so each handler first checks that this object is still the
    // current instance.
    Korvane::KVBattleEnvInfo::onLightRemovedE.Add(this, [this](engine::Light* light) {
        if (instance.Get() == this) RemoveLight(light);
    });
    Korvane::KVBattleEnvInfo::onLightAddedE.Add(this, [this](engine::Light* light) {
        if (instance.Get() == this) AddLight(light);
    });
    // The lambda captures nothing and goes through GetShadow, so it still gives an answer once
    // this screen is gone.
    Korvane::KVSave::currentShadow = [] { return GetShadow(); };
    createdRealTime_ = engine::Time::RealTime();
    for (const engine::Screen::Resolution& r : engine::Screen::Resolutions()) {
        // Keeps modes at least 1000 wide with an aspect of 1.5 or more: 1920 by 1080 gives 1.78
        // and stays, 1280 by 1024 gives 1.25 and is dropped. Without the casts, integer division
        // would turn 1.78 into 1.
        if (r.width >= 1000 && static_cast<float>(r.width) / static_cast<float>(r.height) >= 1.5f)
            resolutionList.push_back(r);
    }
    // Index 0 stands when no listed mode has the current size; when several do, the last one wins.
    currentResID = 0;
    for (std::size_t i = 0; i < resolutionList.size(); ++i) {
        if (resolutionList[i].width == engine::Screen::Width() &&
            resolutionList[i].height == engine::Screen::Height())
            currentResID = static_cast<int>(i);
    }
    // Picks up the lights that already exist; later ones arrive through AddLight. The check keeps
    // a light from being listed twice.
    for (engine::Light* light : engine::Light::All()) {
        if (std::none_of(dirLightList.begin(), dirLightList.end(),
                         [light](const engine::Ref<engine::Light>& l) { return l == light; }))
            dirLightList.emplace_back(light);
    }
    // The listeners are attached before OnFirstFrame moves the sliders to the stored values, so
    // each of the three handlers asks SliderLive first.
    if (sliderMusic)
        sliderMusic->ValueChanged().Add(this, [this](float v) {
            if (SliderLive()) Korvane::MusicPlayer::SetVolume(v);
        });
    if (sliderUI)
        sliderUI->ValueChanged().Add(this, [this](float v) {
            if (SliderLive()) Korvane::AudioManager::SetUIVolume(v);
        });
    if (sliderSFX)
        sliderSFX->ValueChanged().Add(this, [this](float v) {
            if (SliderLive()) engine::AudioListener::SetVolume(v);
        });
    // The action is captured by value, because the handler runs long after this helper has
    // returned.
    auto setup = [this](UIButton& b, void (UIMenuOption::*action)()) {
        b.Init();
        b.SetCallback(
            nullptr, nullptr, [this, action](engine::Object*, int) { (this->*action)(); }, nullptr);
    };
    setup(buttonFullScreen, &UIMenuOption::OnFullScreen);
    // Initialised without a callback, as LockResolution disables this row.
    buttonResolution.Init();
    setup(buttonResolutionA, &UIMenuOption::OnResolutionApply);
    setup(buttonTexture, &UIMenuOption::OnTexture);
    setup(buttonAA, &UIMenuOption::OnAA);
    setup(buttonShadow, &UIMenuOption::OnShadow);
    setup(buttonSMParticle, &UIMenuOption::OnSMParticle);
    setup(buttonReset, &UIMenuOption::OnReset);
    setup(buttonConfirmOrder, &UIMenuOption::OnConfirmOrder);
    setup(buttonAniSpeed, &UIMenuOption::OnAniSpeed);
    setup(buttonRollingText, &UIMenuOption::OnRollingText);
    setup(buttonToggleTutorial, &UIMenuOption::OnToggleTutorial);
    setup(buttonResetTutorial, &UIMenuOption::OnResetTutorial);
    setup(buttonBack, &UIMenuOption::OnBack);
}

// The scene's first moments set the sliders from the store; a change then is not the player's.
bool UIMenuOption::SliderLive() const {
    // A change 0.4 after creation is dropped; one at exactly 0.5 already counts.
    return engine::Time::RealTime() - createdRealTime_ >= kSliderDeadTime;
}

void UIMenuOption::OnFirstFrame() {
    using Korvane::KVSave;
    UIScreen::OnFirstFrame();
    // Stored values go into the live settings first. RefreshTexts reads its labels from those
    // settings, so it has to come after the loads.
    engine::QualitySettings::SetTextureLimit(KVSave::LoadTextureDetail());
    engine::QualitySettings::SetAntiAliasing(KVSave::LoadAAFilter());
    shadow = KVSave::LoadShadow();
    // Passes the loaded mode to the lights gathered since OnCreate.
    ApplyShadow();
    Korvane::MapBGManager::enableParticleSystem = KVSave::LoadSMParticleSystem();
    const float sfx = KVSave::LoadSFXVolume();
    if (sliderMusic) sliderMusic->SetValue(KVSave::LoadMusicVolume());
    if (sliderUI) sliderUI->SetValue(KVSave::LoadUIVolume());
    if (sliderSFX) sliderSFX->SetValue(sfx);
    // Set directly, because the slider's own handler ignores changes during the dead time and
    // SetValue alone might not reach the listener.
    engine::AudioListener::SetVolume(sfx);
    KVSave::LoadAnimationSpeed();
    KVSave::LoadConfirmOrder();
    KVSave::LoadRollingText();
    RefreshTexts();
    LockResolution();
    // Runs before the highlight is set, since that is drawn from the tutorial state.
    KVSave::LoadTutorial();
    if (buttonToggleTutorial.imgHighlight)
        buttonToggleTutorial.imgHighlight->SetEnabled(UITutorial::ShowTutorial());
    thisObj->SetActive(false);
}

void UIMenuOption::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBack();
}

void UIMenuOption::_Show() {
    for (UIButton* b : {&buttonFullScreen, &buttonResolution, &buttonResolutionA, &buttonTexture,
                        &buttonAA, &buttonShadow, &buttonReset, &buttonConfirmOrder,
                        &buttonAniSpeed, &buttonRollingText, &buttonBack})
        b->SetActive(true);
    // Labels are redrawn from the live settings at each show, so a change made elsewhere since the
    // last visit appears.
    RefreshTexts();
    LockResolution();
    // Hides a reset notice that was still visible when the screen was last left.
    if (tutorialTextCanvasG) tutorialTextCanvasG->SetAlpha(0.0f);
    UIScreen::_Show();
}

void UIMenuOption::Show() {
    if (UIMenuOption* self = instance.Get()) self->_Show();
}

void UIMenuOption::Hide() {
    UIMenu::QuitSubScreen();
    if (UIMenuOption* self = instance.Get()) self->_Hide(0.25f);
}

int UIMenuOption::GetShadow() {
    const UIMenuOption* self = instance.Get();
    // Without a screen the stored mode is read instead, so callers do not depend on this screen
    // existing.
    return self ? self->shadow : Korvane::KVSave::LoadShadow();
}

void UIMenuOption::AddLight(engine::Light* light) {
    UIMenuOption* self = instance.Get();
    if (!self || !light) return;
    self->dirLightList.emplace_back(light);
    // A light that joins late gets the current mode here, as ApplyShadow runs only on the first
    // frame and on a click. The clamp keeps the cast within 0 to 2, so a 5 would become 2.
    light->shadows = static_cast<engine::Light::Shadows>(std::clamp(self->shadow, 0, 2));
}

void UIMenuOption::RemoveLight(engine::Light* light) {
    UIMenuOption* self = instance.Get();
    if (!self) return;
    auto& list = self->dirLightList;
    // The same pass drops entries whose light is gone, which keeps dead references from piling up.
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [&](const engine::Ref<engine::Light>& l) { return !l || l == light; }),
        list.end());
}

void UIMenuOption::ApplyShadow() {
    const auto mode = static_cast<engine::Light::Shadows>(std::clamp(shadow, 0, 2));
    for (const engine::Ref<engine::Light>& l : dirLightList)
        if (l) l->shadows = mode;
}

void UIMenuOption::RefreshTexture() {
    // The limit runs against quality: 0 is the best setting and 2 the lowest one with a label.
    switch (engine::QualitySettings::TextureLimit()) {
        case 0:
            SetText(buttonTexture, "High");
            break;
        case 1:
            SetText(buttonTexture, "Medium");
            break;
        case 2:
            SetText(buttonTexture, "Low");
            break;
        default:
            break;  // the first-launch limit keeps the scene's text
    }
}

void UIMenuOption::RefreshAA() {
    switch (engine::QualitySettings::AntiAliasing()) {
        case 0:
            SetText(buttonAA, "off");
            break;
        case 2:
            SetText(buttonAA, "2x");
            break;
        case 4:
            SetText(buttonAA, "4x");
            break;
        case 8:
            SetText(buttonAA, "8x");
            break;
        // An unlisted sample count leaves the label as it was.
        default:
            break;
    }
}

void UIMenuOption::RefreshShadow() {
    // Any non-zero mode reads as On, so a stored 1 looks the same as the 2 that a click sets.
    SetText(buttonShadow, shadow != 0 ? "On" : "Off");
}

void UIMenuOption::RefreshTexts() {
    SetText(buttonFullScreen, engine::Screen::FullScreen() ? "On" : "Off");
    RefreshTexture();
    RefreshAA();
    RefreshShadow();
    SetText(buttonSMParticle, Korvane::MapBGManager::enableParticleSystem ? "On" : "Off");
    SetText(buttonRollingText, UI::enableRollingText ? "On" : "Off");
    SetText(buttonConfirmOrder, Korvane::Dravik::EnableConfirmOrder() ? "Off" : "On");
    switch (Korvane::Dravik::animationSpeed) {
        case 0:
            SetText(buttonAniSpeed, "x1");
            break;
        case 1:
            SetText(buttonAniSpeed, "x2");
            break;
        case 2:
            SetText(buttonAniSpeed, "Skip Animation");
            break;
        default:
            break;
    }
}

// The resolution row looks disabled, plays no cue and does nothing.
void UIMenuOption::LockResolution() {
    if (buttonResolution.label) {
        buttonResolution.label->SetText("- Locked -");
        buttonResolution.label->SetColor(kLocked);
    }
    if (buttonResolution.button) buttonResolution.button->SetInteractable(false);
}

void UIMenuOption::OnFullScreen() {
    engine::Screen::SetFullScreen(!engine::Screen::FullScreen());
    SetText(buttonFullScreen, engine::Screen::FullScreen() ? "On" : "Off");
}

void UIMenuOption::OnResolutionApply() {
    // An empty list has to stop here: the upper bound of the clamp below would be -1, under its
    // lower bound, and there would be no element to read.
    if (resolutionList.empty()) return;
    const auto& r = resolutionList[static_cast<std::size_t>(
        std::clamp(currentResID, 0, static_cast<int>(resolutionList.size()) - 1))];
    // The current full-screen state is passed along, so only the size changes.
    engine::Screen::SetResolution(r.width, r.height, engine::Screen::FullScreen());
}

void UIMenuOption::OnTexture() {
    const int t = engine::QualitySettings::TextureLimit();
    // Each click raises the quality one step and then wraps: 2, 1, 0 and back to 2. A limit of 3
    // enters the cycle at 2, and any other value goes to 0.
    const int next = t == 3 ? 2 : t == 2 ? 1 : t == 1 ? 0 : t == 0 ? 2 : 0;
    engine::QualitySettings::SetTextureLimit(next);
    RefreshTexture();
}

void UIMenuOption::OnAA() {
    const int a = engine::QualitySettings::AntiAliasing();
    // Steps through 0, 2, 4, 8 and back to 0; an unlisted count also goes to 0.
    const int next = a == 0 ? 2 : a == 2 ? 4 : a == 4 ? 8 : 0;
    engine::QualitySettings::SetAntiAliasing(next);
    RefreshAA();
}

void UIMenuOption::OnShadow() {
    // Switches between 0 and 2; a stored 1 counts as on and goes to 0.
    shadow = shadow == 0 ? 2 : 0;
    ApplyShadow();
    RefreshShadow();
}

void UIMenuOption::OnSMParticle() {
    // Flipped before UpdateParticleSystem is called, because that call is given no value of its
    // own.
    Korvane::MapBGManager::enableParticleSystem = !Korvane::MapBGManager::enableParticleSystem;
    Korvane::MapBGManager::UpdateParticleSystem();
    SetText(buttonSMParticle, Korvane::MapBGManager::enableParticleSystem ? "On" : "Off");
}

void UIMenuOption::OnReset() {
    engine::QualitySettings::SetAntiAliasing(4);
    engine::QualitySettings::SetTextureLimit(2);
    RefreshTexture();
    RefreshAA();
    RefreshShadow();
}

void UIMenuOption::OnConfirmOrder() {
    Korvane::Dravik::SetConfirmOrder(!Korvane::Dravik::EnableConfirmOrder());
    SetText(buttonConfirmOrder, Korvane::Dravik::EnableConfirmOrder() ? "Off" : "On");
}

void UIMenuOption::OnAniSpeed() {
    Korvane::Dravik::NextAnimationSpeed();
    // The mapping from speed to label exists only in RefreshTexts, so all labels are redrawn.
    RefreshTexts();
}

void UIMenuOption::OnRollingText() {
    UI::enableRollingText = !UI::enableRollingText;
    SetText(buttonRollingText, UI::enableRollingText ? "On" : "Off");
}

void UIMenuOption::OnToggleTutorial() {
    const bool on = UITutorial::ToggleShowTutorial();
    // The highlight follows the state returned by the toggle, so no second copy of it is kept
    // here.
    if (buttonToggleTutorial.imgHighlight) buttonToggleTutorial.imgHighlight->SetEnabled(on);
}

void UIMenuOption::OnResetTutorial() {
    UITutorial::ResetTutorial();
    StartRoutine(ResetNotice());
}

// Shows the notice at most once in 2 seconds. A press 1.9 seconds after the last accepted one
// still resets the tutorial but starts no second fade; the time is stamped before the wait, so
// overlapping presses see it.
engine::Routine UIMenuOption::ResetNotice() {
    const double now = engine::Time::TimeSinceStart();
    if (now - lastResetTutorialTime < 2.0) co_return;
    lastResetTutorialTime = now;
    // The canvas group is found or added at first use and then cached. With no alternative label
    // there is nothing to fade, and the routine ends below.
    if (!tutorialTextCanvasG && buttonResetTutorial.labelAlt) {
        engine::Object& notice = buttonResetTutorial.labelAlt->GetObject();
        engine::CanvasGroup* g = notice.GetComponent<engine::CanvasGroup>();
        tutorialTextCanvasG = g ? g : &notice.AddComponent<engine::CanvasGroup>();
    }
    if (!tutorialTextCanvasG) co_return;
    UIUtility::FadeIn(tutorialTextCanvasG.Get(), 0.1f, nullptr);
    // The wait begins together with the 0.1 second fade-in, so the notice is fully visible for
    // about 1.4 seconds. With the fade-out of 0.5 it is over after about 2.0, the same span that
    // blocks a new notice.
    co_await engine::WaitSeconds{1.5f};
    UIUtility::FadeOut(tutorialTextCanvasG.Get(), 0.5f, nullptr);
}

void UIMenuOption::OnBack() {
    Hide();
    UIMenu::Show();
    // The Back button and Escape both end here, so the options are written once on leaving and not
    // at each change.
    Korvane::KVSave::SaveOption();
}

}  // namespace Korvane_UI
