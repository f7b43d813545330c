#include "core/SceneLoader.h"

#include "core/MainControl.h"
#include "presentation/MusicPlayer.h"
#include "presentation/ScreenState.h"
#include "save/SaveLoad.h"

#include "platform/Reset.h"
#include "platform/World.h"

namespace Korvane {

bool SceneLoader::loadingDone = false;
bool SceneLoader::waitForFadeBattle = false;
std::string SceneLoader::notice;
SceneLoader::ScreenLoad SceneLoader::screenLoad;
engine::LifeToken SceneLoader::screenLife;

void SceneLoader::ResetClassWide() {
    loadingDone = false;
    waitForFadeBattle = false;
    notice.clear();
    screenLoad = nullptr;
    screenLife.reset();
}

KORVANE_REGISTER_RESET(SceneLoader) {
    SceneLoader::ResetClassWide();
}

void SceneLoader::LoadGameScene(bool startNewGame) {
    MusicPlayer::Idle();
    MainControl::startNewGame = startNewGame;
    loadingDone = false;
    notice.clear();
    Load("Korvane_GameScene", true, 0.5f);
}

void SceneLoader::LoadMenu(const std::string& text) {
    notice = text;
    LoadMenu();
}

void SceneLoader::LoadMenu() {
    MusicPlayer::Menu();
    loadingDone = false;
    Load("Korvane_MenuScene", false, 0.5f);
}

void SceneLoader::Load(const std::string& lvlName, bool showTip, float delay) {
    // The saves of the scene that ends are on disk, and told, before the next one starts.
    SaveLoad::Flush();
    if (screenLoad && !screenLife.expired()) {
        screenLoad(lvlName, showTip, delay);
        return;
    }
    // No loading screen in this run (a scene opened on its own): change the scene directly.
    if (!lvlName.empty()) engine::World::LoadSceneAsync(lvlName);
}

void SceneLoader::LoadingDone() {
    loadingDone = true;
}

void SceneLoader::FadeForBattle() {
    waitForFadeBattle = true;
    if (!ScreenState::Is(ScreenState::Ask::LoadingActive)) Load("", true, 1.75f);
}

void SceneLoader::FadeForBattleDone() {
    waitForFadeBattle = false;
    loadingDone = true;
}

}  // namespace Korvane
