#include "ui/frontend/UILoadingScreen.h"

#include "core/MainControl.h"
#include "presentation/MusicPlayer.h"

#include "platform/Reset.h"
#include "platform/World.h"

namespace Korvane_UI {

bool UILoadingScreen::loadingDone = false;

KORVANE_REGISTER_RESET(UILoadingScreen) {
    UILoadingScreen::loadingDone = false;
}

void UILoadingScreen::LoadGameScene(bool startNewGame) {
    Korvane::MusicPlayer::Idle();
    Korvane::MainControl::startNewGame = startNewGame;
    loadingDone = false;
    engine::World::LoadSceneAsync("Korvane_GameScene");
}

void UILoadingScreen::LoadingDone() {
    loadingDone = true;
}

}  // namespace Korvane_UI
