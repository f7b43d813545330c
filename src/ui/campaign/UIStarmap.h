#pragma once

namespace Korvane {
class SMObject;
}

namespace Korvane_UI {

// The star-map action screen: the bar of actions for the object the ship is at and the
// tooltip of the object under the pointer.
class UIStarmap {
public:
    // The screen is shown (it is, outside battles, until the screen framework hides it).
    static bool IsOn();
    // Shows and hides the tooltip of an object under the pointer; hoverItem is the object
    // whose tooltip is up, or none.
    static void HoverItem(Korvane::SMObject* obj);
    static void ExitItem();
    static Korvane::SMObject* GetHoverItem();

    static bool on;
};

}  // namespace Korvane_UI
