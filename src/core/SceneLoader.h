#pragma once

#include "platform/Ref.h"

#include <functional>
#include <string>
#include <utility>

namespace Korvane {

// The scene changes the campaign asks for, and the flags that tell a load how far the loaded
// scene has come. Each change goes through the loading screen when one is up in this run (it
// answers Load with its own showing and routine); without one the scene is loaded directly.
// The loading screen takes these members as its own.
class SceneLoader {
public:
    // Values that live for the program run.
    static bool loadingDone;        // the loaded scene has finished its set-up
    static bool waitForFadeBattle;  // a battle fade waits for the battle to finish loading
    // What the screen tells the player on the way back to the menu (a campaign that could not
    // be loaded); empty for none. Shown in the tip panel, for as long as a tip.
    static std::string notice;

    // Scene changes. LoadGameScene starts a new campaign (true) or loads
    // MainControl::loadSlotIdx; LoadMenu goes back to the menu scene with its music.
    static void LoadGameScene(bool startNewGame);
    static void LoadMenu();
    static void LoadMenu(const std::string& notice);
    // Shows the loading screen and runs the load on it; an empty name is a battle fade.
    // Without a loading screen the scene is loaded directly.
    static void Load(const std::string& lvlName, bool showTip, float delay);
    static void LoadingDone();
    // Covers the screen for a battle without loading a scene (at least 1.75 s, until
    // FadeForBattleDone or a key), and uncovers it (which also marks loading as done).
    static void FadeForBattle();
    static void FadeForBattleDone();

    // The loading screen's answer to Load, bound to its life.
    using ScreenLoad = std::function<void(const std::string& lvlName, bool showTip, float delay)>;
    template <class Owner>
    static void SetScreenLoad(const Owner* owner, ScreenLoad load) {
        screenLoad = std::move(load);
        screenLife = owner ? owner->Life() : engine::LifeToken{};
    }

    // Program-start values of the class-wide state (the reset registry calls it).
    static void ResetClassWide();

private:
    static ScreenLoad screenLoad;
    static engine::LifeToken screenLife;
};

}  // namespace Korvane
