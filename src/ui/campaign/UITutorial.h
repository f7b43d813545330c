#pragma once

#include <cstdint>
#include <string>

namespace Korvane_UI {

// The tutorial pages, shown once each while tutorials are switched on.
class UITutorial {
public:
    static bool showTutorial;  // tutorial pages are enabled
    static bool tutFirst;      // the first page has been shown
    static bool showing;       // the tutorial window is open
    static std::string titleText;
    static std::int32_t pageIdx;  // the page whose elements show, -1 none

    static bool ShowTutorial();
    static void SetShowTutorial(bool flag);
    // The options screen's switch and reset; the seen flags are read once per program run.
    static bool ToggleShowTutorial();
    static void ResetTutorial();
    static void Load();
    // Stores the twelve page-seen flags ("Tut_First" ... "Tut_Collectible") as 1 or 0. Only
    // the first page is written yet, so only its flag can be 1.
    static void Save();
    // The tutorial window is open.
    static bool IsShowing();
    // A tutorial page is up over the star map. No page is drawn over it yet, so none is.
    static bool IsShowingSM();
    // The first page, once, while tutorials are on: titled "Tutorial", opened delay seconds
    // later unless the window is already open.
    static void ShowFirst(float delay);
};

}  // namespace Korvane_UI
