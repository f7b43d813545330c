#pragma once

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace Korvane_UI {
class UIMechStatsDisplay;
class UIMechView;
}  // namespace Korvane_UI

namespace Korvane {

// The mech editor's layout on the main canvas: the editor window with its controls and
// module buttons, the equipment list, the paint colour picker, and the stat panel that the
// workshop's item information reuses.
class MechEditorAssets {
public:
    // The editor, its equipment list and the colour picker on the main canvas.
    static Korvane_UI::UIMechView& Build(engine::Transform& canvas);
    // Hands the editor the hub's 3D preview (built after the interface) and fits the preview's
    // camera to the window's preview frame.
    static void LinkPreview(Korvane_UI::UIMechView* view, engine::Object& hubRooms);

    // A stat panel under a parent, placed by its top left corner: one captioned bar per stat
    // (hull, shield, attack, defence, damage, shield damage, power, range, movement) 30 units
    // apart, 300 units wide. The power bar is left out when `withPower` is false.
    static Korvane_UI::UIMechStatsDisplay& StatsPanel(engine::Transform& parent, float x, float y,
                                                      bool withPower);
};

}  // namespace Korvane
