#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

namespace Korvane_UI {

// The note shown on the very first start of the game. It decides on its first frame and writes
// "KV_FirstLaunch" in that same frame, so it never shows twice even if the game is closed before
// Continue; the wipes of stored settings write the flag back.
class UIFirstLaunchNote : public UIScreen {
public:
    static void DisableFirstLaunch();

    void OnFirstFrame() override;
    // Continue: the note fades out over 0.25 s.
    void OnContinueButton();

    UIButton buttonContinue;
};

}  // namespace Korvane_UI
