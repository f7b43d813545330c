#pragma once

#include <cstdint>

namespace Korvane_UI {

// The cutscene screen's campaign side: which cutscene shows, which one follows it, and whether
// one is up. The pages themselves are not drawn yet; a cutscene stays up until it is closed.
class UICutscene {
public:
    static bool showing;
    static std::int32_t cutsceneIdx;  // the one up, -1 none
    static std::int32_t queuedIdx;    // the one that follows it, -1 none

    // Opens cutscene idx: the clock pauses until the player goes on.
    static void Show(std::int32_t idx);
    // Sets the cutscene that follows the one now showing.
    static void Queue(std::int32_t idx);
    static bool IsShowing();
    // The last page was passed: the queued cutscene follows, otherwise the screen closes.
    static void Close();
};

}  // namespace Korvane_UI
