/*
 * Runs a sector jump as one timed routine: showing the screen starts the sound and the particles,
 * then the star map is told to generate its new map and the screen closes itself. The showing flag
 * ties the label animation to the jump and ends it.
 */
#include "ui/campaign/UIJumpScreen.h"

#include "presentation/AudioManager.h"
#include "starmap/SMControl.h"

#include "platform/Reset.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

#include <string>

namespace Korvane_UI {

engine::Ref<UIJumpScreen> UIJumpScreen::instance;

KORVANE_REGISTER_RESET(UIJumpScreen) {
    UIJumpScreen::instance = {};
}

void UIJumpScreen::OnCreate() {
    UIScreen::OnCreate();
    if (pSystem) pSystem->Stop();
    instance = this;
}

void UIJumpScreen::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    thisObj->SetActive(false);
}

void UIJumpScreen::Show() {
    if (UIJumpScreen* self = instance.Get()) self->_Show();
}

void UIJumpScreen::Hide() {
    if (UIJumpScreen* self = instance.Get()) self->_Hide(0.25f);
}

void UIJumpScreen::_Show() {
    UIScreen::_Show();
    StartRoutine(Jump());
}

// The order matters: showing must be true before AnimateLabel starts, or its loop would end at
// once. The map is requested 4 s in, which leaves 0.5 s before the fade.
engine::Routine UIJumpScreen::Jump() {
    showing = true;
    StartRoutine(AnimateLabel());
    Korvane::AudioManager::PlayJumpSound();
    if (pSystem) pSystem->Play();
    co_await engine::WaitSeconds{2.0f};
    if (pSystem) pSystem->Stop();
    co_await engine::WaitSeconds{2.0f};
    Korvane::SMControl::GenerateMap(1.0f);
    co_await engine::WaitSeconds{0.5f};
    showing = false;
    Hide();
}

engine::Routine UIJumpScreen::AnimateLabel() {
    int dots = 1;
    while (showing) {
        const std::string run(static_cast<std::size_t>(dots), '.');
        if (label) label->SetText(run + " loading " + run);
        dots = dots >= 3 ? 1 : dots + 1;
        co_await engine::WaitSeconds{0.3f};
    }
}

}  // namespace Korvane_UI
