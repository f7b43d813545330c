#pragma once

namespace Korvane {

// Builds the menu scene: the registries with their icons drawn first, a roster holding only
// the chassis templates (and rendering their icons once per run) for the menus, the icon stage,
// the interface root with the main menu and the first-launch note, and the loading screen (a
// copy brought by a later load of this scene removes itself).
class MenuSceneBuilder {
public:
    static void Build();
};

}  // namespace Korvane
