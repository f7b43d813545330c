#pragma once

#include "platform/Ref.h"

#include <array>
#include <cstddef>
#include <functional>
#include <utility>

namespace Korvane {

// What the model may ask of the screens: whether a window stands open. The model never
// includes a screen; each screen answers its own question once it is made, bound to its life
// like an event's handler, and with no live answer the question gets the answer a missing
// screen gives.
class ScreenState {
public:
    // The questions, each with the answer a missing screen gives.
    enum class Ask {
        TutorialShowing,     // a tutorial page is up (false)
        TutorialShowingSM,   // ... and its window is active over the star map (false)
        MechViewOn,          // the mech view is open (false)
        PopUpOn,             // a pop-up waits for an answer (false)
        EncounterShowing,    // an encounter page is up (false)
        EncounterShowingSM,  // ... and its window is active over the star map (false)
        CutsceneShowing,     // a cutscene plays (false)
        StarmapOn,           // the star-map screen is shown (true)
        LoadingActive,       // the loading screen covers the game (false)
        InStarMap,           // the interface shows the star-map tab (true)
        SMCamTiltEnabled,    // the star-map camera may tilt (true)
        Count
    };
    using Answer = std::function<bool()>;

    // The screen's answer to `ask`, replacing any earlier one; skipped once `owner` is gone.
    template <class Owner>
    static void SetAnswer(Ask ask, const Owner* owner, Answer answer) {
        Slot& slot = answers[static_cast<std::size_t>(ask)];
        slot.answer = std::move(answer);
        slot.owner = owner ? owner->Life() : engine::LifeToken{};
    }
    static bool Is(Ask ask);
    // Forgets every answer (the reset registry calls it).
    static void ResetClassWide();

private:
    struct Slot {
        Answer answer;
        engine::LifeToken owner;
    };
    static std::array<Slot, static_cast<std::size_t>(Ask::Count)> answers;
};

}  // namespace Korvane
