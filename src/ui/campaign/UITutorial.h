#pragma once

namespace Korvane_UI {

// The tutorial pages, shown once each while tutorials are switched on.
class UITutorial {
public:
    static bool showTutorial;  // tutorial pages are enabled

    static bool ShowTutorial();
    static void SetShowTutorial(bool flag);
};

}  // namespace Korvane_UI
