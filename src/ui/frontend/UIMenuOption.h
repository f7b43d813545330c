#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/render/Screen.h"

#include <vector>

namespace engine {
class CanvasGroup;
class Light;
class Slider;
}  // namespace engine

namespace Korvane_UI {

// The settings screen of both menus: three volumes, full screen and resolution (the
// resolution row is locked), texture detail, anti-aliasing, shadows, star-map particles,
// battle animation speed, order confirmation, rolling text, the tutorial switch and its reset.
// Every change takes effect at once; Back or Escape stores them. On its first frame it applies
// the stored settings, so every scene that holds the screen starts with them.
class UIMenuOption : public UIScreen {
public:
    static engine::Ref<UIMenuOption> instance;

    static void Show();
    static void Hide();
    // The shadow mode of the directional lights (0 none, 2 soft); the stored one without an
    // options screen. The save facade stores it.
    static int GetShadow();
    // The lights whose shadows follow the option; without a screen, or for no light, nothing.
    static void AddLight(engine::Light* light);
    static void RemoveLight(engine::Light* light);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void _Show() override;

    // Pointer-press actions.
    void OnFullScreen();
    void OnResolutionApply();
    void OnTexture();
    void OnAA();
    void OnShadow();
    void OnSMParticle();
    void OnReset();
    void OnConfirmOrder();
    void OnAniSpeed();
    void OnRollingText();
    void OnToggleTutorial();
    void OnResetTutorial();
    void OnBack();

    engine::Ref<engine::Slider> sliderMusic;
    engine::Ref<engine::Slider> sliderUI;
    engine::Ref<engine::Slider> sliderSFX;
    UIButton buttonFullScreen;
    UIButton buttonResolution;
    UIButton buttonResolutionA;
    UIButton buttonTexture;
    UIButton buttonAA;
    UIButton buttonShadow;
    UIButton buttonSMParticle;
    UIButton buttonReset;
    UIButton buttonConfirmOrder;
    UIButton buttonAniSpeed;
    UIButton buttonRollingText;
    UIButton buttonToggleTutorial;
    UIButton buttonResetTutorial;
    UIButton buttonBack;

    int shadow = 1;  // until the stored mode is applied
    std::vector<engine::Ref<engine::Light>> dirLightList;
    std::vector<engine::Screen::Resolution> resolutionList;
    int currentResID = 0;
    double lastResetTutorialTime = -1000.0;
    engine::Ref<engine::CanvasGroup> tutorialTextCanvasG;

private:
    void ApplyShadow();
    void RefreshTexts();
    void RefreshTexture();
    void RefreshAA();
    void RefreshShadow();
    void LockResolution();
    bool SliderLive() const;
    engine::Routine ResetNotice();
    static void SetText(UIButton& button, const char* text);

    double createdRealTime_ = 0.0;
};

}  // namespace Korvane_UI
