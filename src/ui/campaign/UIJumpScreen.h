#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The jump into a new sector: a "loading" label with running dots, the jump cue and the jump
// particles while the star map builds the new sector behind the screen. One jump takes 4.5 s
// of game time, plus the fades.
class UIJumpScreen : public UIScreen {
public:
    static engine::Ref<UIJumpScreen> instance;

    // Opens the screen and starts the jump; nothing without a jump screen in the scene.
    static void Show();
    // Closes it with a 0.25 s fade.
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    engine::Ref<engine::Text> label;
    engine::Ref<engine::ParticleSystem> pSystem;
    bool showing = false;  // the jump is under way

private:
    engine::Routine Jump();
    engine::Routine AnimateLabel();
};

}  // namespace Korvane_UI
