#pragma once

namespace Korvane_UI {

// The tutorial pages, shown once each while tutorials are switched on.
class UITutorial {
public:
    static bool showTutorial;  // tutorial pages are enabled

    static bool ShowTutorial();
    static void SetShowTutorial(bool flag);
    // A tutorial page is up over the star map. No page is written yet, so none is.
    static bool IsShowingSM();
    // A tutorial page is up anywhere; likewise none yet.
    static bool IsShowing() { return false; }
};

}  // namespace Korvane_UI
