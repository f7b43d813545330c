/*
 * Stores one answer callback per question and falls back to a fixed answer when none is live.
 */
#include "presentation/ScreenState.h"

#include "platform/Reset.h"

namespace Korvane {

std::array<ScreenState::Slot, static_cast<std::size_t>(ScreenState::Ask::Count)>
    ScreenState::answers;

void ScreenState::ResetClassWide() {
    answers = {};
}

KORVANE_REGISTER_RESET(ScreenState) {
    ScreenState::ResetClassWide();
}

bool ScreenState::Is(Ask ask) {
    const Slot& slot = answers[static_cast<std::size_t>(ask)];
    // The owner is checked before the call because the callback may use a screen that no longer
    // exists.
    if (slot.answer && !slot.owner.expired()) return slot.answer();
    return ask == Ask::StarmapOn || ask == Ask::InStarMap || ask == Ask::SMCamTiltEnabled;
}

}  // namespace Korvane
