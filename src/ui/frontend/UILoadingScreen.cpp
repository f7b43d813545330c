#include "ui/frontend/UILoadingScreen.h"

#include "core/MainControl.h"
#include "presentation/MusicPlayer.h"

#include "platform/Reset.h"
#include "platform/World.h"

namespace Korvane_UI {

bool UILoadingScreen::loadingDone = false;
bool UILoadingScreen::waitForBattle = false;
std::string UILoadingScreen::notice;

KORVANE_REGISTER_RESET(UILoadingScreen) {
    UILoadingScreen::loadingDone = false;
    UILoadingScreen::waitForBattle = false;
    UILoadingScreen::notice.clear();
}

void UILoadingScreen::LoadGameScene(bool startNewGame) {
    Korvane::MusicPlayer::Idle();
    Korvane::MainControl::startNewGame = startNewGame;
    loadingDone = false;
    engine::World::LoadSceneAsync("Korvane_GameScene");
}

void UILoadingScreen::LoadMenu(const std::string& text) {
    notice = text;
    LoadMenu();
}

void UILoadingScreen::LoadMenu() {
    Korvane::MusicPlayer::Menu();
    loadingDone = false;
    engine::World::LoadSceneAsync("Korvane_MenuScene");
}

void UILoadingScreen::LoadingDone() {
    loadingDone = true;
}

void UILoadingScreen::FadeForBattle() {
    waitForBattle = true;
}

void UILoadingScreen::FadeForBattleDone() {
    waitForBattle = false;
    LoadingDone();
}

bool UILoadingScreen::IsShowing() {
    return waitForBattle || !loadingDone;
}

}  // namespace Korvane_UI
