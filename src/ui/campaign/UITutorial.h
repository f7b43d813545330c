#pragma once

namespace Korvane_UI {

// The tutorial pages, shown once each while tutorials are switched on.
class UITutorial {
public:
    static bool showTutorial;  // tutorial pages are enabled

    static bool ShowTutorial();
    static void SetShowTutorial(bool flag);
    // Stores the twelve page-seen flags ("Tut_First" ... "Tut_Collectible") as 1 or 0. No page
    // is written yet, so none has been seen.
    static void Save();
    // A tutorial page is up over the star map. No page is written yet, so none is.
    static bool IsShowingSM();
};

}  // namespace Korvane_UI
