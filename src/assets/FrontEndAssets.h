#pragma once

#include "platform/Ref.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace Korvane_UI {
class UIFirstLaunchNote;
class UIHUBHanger_Tut;
class UILoadingScreen;
class UIMessage;
class UIPopUp;
class UISplash;
class UITutorial;
}  // namespace Korvane_UI

namespace Korvane {

// The layouts of the scene-flow screens and notices: the splash, the first-launch note, the
// loading screen (a top object of its own, so that a copy brought by a later scene can remove
// itself whole), the message feed with its template toast, the pop-up, and the tutorial window
// with its pages, side objects and the Mech Bay overlay. Sizes are interface units of the
// 1600 x 900 canvas.
class FrontEndAssets {
public:
    // Registers the three scenes: the splash (with the sound service and the menu music, which
    // outlive it), "Korvane_MenuScene" and "Korvane_GameScene".
    static void RegisterScenes();
    static void BuildSplashScene();

    static Korvane_UI::UISplash& Splash(engine::Transform* parent);
    static Korvane_UI::UIFirstLaunchNote& FirstLaunchNote(engine::Transform& canvas);
    static Korvane_UI::UILoadingScreen& LoadingScreen();
    static Korvane_UI::UIMessage& MessageFeed(engine::Transform& canvas);
    static Korvane_UI::UIPopUp& PopUp(engine::Transform& canvas);
    static Korvane_UI::UITutorial& Tutorial(engine::Transform& canvas);

    // The page bodies, in page order (Tutorial ... Loot Crates).
    static const char* const kPageBodies[14];
};

}  // namespace Korvane
