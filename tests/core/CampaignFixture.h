#pragma once

#include "assets/CampaignBarsAssets.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/frontend/UIGameOver.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

namespace Korvane {

// The campaign objects of a game scene: the top panel and the game-over screen, the clock and a
// controller that has just started a new campaign (100 credits, 80 parts, 25 supplies, clock
// paused at day 1, 00:00). Fixed steps are 0.02 s unless a test sets another length.
class CampaignTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::Object& ui = engine::Object::Create("UI");
        panel = &CampaignBarsAssets::TopPanel(ui.GetTransform());
        // The game-over screen on an object of its own: it closes itself on its first frame.
        engine::Object& over = engine::Object::Create("GameOver", &ui.GetTransform());
        gameOverScreen = &over.AddComponent<Korvane_UI::UIGameOver>();
        gameOverScreen->lbTitle =
            &engine::Object::Create("Title", &over.GetTransform()).AddComponent<engine::Text>();
        gameOverScreen->lbContent =
            &engine::Object::Create("Content", &over.GetTransform()).AddComponent<engine::Text>();
        engine::Object& scene = engine::Object::Create("GameScene");
        clock = &scene.AddComponent<TimeControl>();
        MainControl::startNewGame = true;
        control = &scene.AddComponent<MainControl>();
        Step(0.0f);  // the first frame starts the components; no time passes
    }

    // One frame of exactly one fixed step.
    void FixedStep() { Step(engine::Time::FixedDeltaTime()); }

    // The game-over screen is up (shown and taking input).
    bool GameOverShown() const {
        return gameOverScreen->thisObj->ActiveSelf() && gameOverScreen->canvasGroup->Interactable();
    }

    // A company of `mechs` mechs and `crew` crew members with no officers, so the upkeep
    // multiplier is 1 and the hourly upkeep is mechs x 0.07 + crew x 0.035.
    void SetCompany(int mechs, int crew);

    // The pause button's highlight, on while the clock is paused.
    bool PauseHighlight() const {
        return panel->buttonPause.imgHighlight && panel->buttonPause.imgHighlight->IsEnabled();
    }

    Korvane_UI::UITopPanel* panel = nullptr;
    Korvane_UI::UIGameOver* gameOverScreen = nullptr;
    TimeControl* clock = nullptr;
    MainControl* control = nullptr;
};

}  // namespace Korvane
