#pragma once

namespace Korvane {

// The player's tutorial progress, kept below the screens so that the campaign and the save can
// read and store it with no tutorial window about: the switch that turns the pages on, and one
// seen flag per page, true once the page has been shown. The flags last for the program run;
// each is stored the moment it is set (and again with the options). The tutorial window takes
// these members as its own.
class TutorialProgress {
public:
    // Class-wide state.
    static bool showTutorial;  // tutorial pages are enabled
    static bool loaded;        // the seen flags have been read
    static bool showFirst, showResource, showStarmap, showTimeControl, showHub, showHanger,
        showCrew, showWorkshop, showMechView, showContract, showBattle, showBattleCollectible;

    // The switch and the seen flags.
    static bool ShowTutorial();
    static void SetShowTutorial(bool flag);
    static bool ToggleShowTutorial();
    static bool FirstTutorialShown();
    static bool GetHubStatus();
    // The twelve seen flags under "Tut_First" ... "Tut_Collectible", 1 seen and 0 unseen.
    static void Save();
    // Reads the switch and the flags, once per program run.
    static void Load();
    static void ResetTutorial();
    static void MarkAllTutorial();
    // Sets a page's seen flag (one of the members above) and stores it at once, so that a page
    // seen once stays seen whether or not the options are ever saved.
    static void MarkSeen(bool& seen);

    // Program-start values of the class-wide state (the reset registry calls it).
    static void ResetClassWide();
};

}  // namespace Korvane
