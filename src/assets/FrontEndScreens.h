#pragma once

namespace engine {
class Transform;
}

namespace Korvane {

// The front end's screens under a scene's main canvas. The menu scene (isMainMenu) gets the
// backdrop with the title, the main menu with its three panels, the mech list, the new-game
// options, the sponsor choice, the iron-man slot choice, the load screen, the options, the
// intro, the credits and the about screen; the game scene gets the pause menu, its save and
// load screens, the options, the game-over screen and the closing credits. Built in the order
// in which they stack: later screens draw over earlier ones.
class FrontEndScreens {
public:
    static void Build(engine::Transform& canvas, bool isMainMenu);

    static const char* const kCreditsText;
    static const char* const kAboutText;
};

}  // namespace Korvane
