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
    // The "Loot Crates" page, once, after delay seconds. No page is written yet, so none shows.
    static void ShowBattleCollectible(float delay);
};

}  // namespace Korvane_UI
