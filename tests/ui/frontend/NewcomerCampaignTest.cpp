// A newcomer's first Easy campaign, played headless with the mouse and keyboard as the real
// window gets them (SDL events pushed into the backend's queue, the program's own scenes
// stepped frame by frame): the first launch, the new-game options, the sponsor choice, the
// intro, the briefing and the tutorial pages, the flight to the opening contract's base, its
// fight (the squad retreats), the debrief and the contract's payout. Supplies never run out,
// and every arrival pauses the clock.
#include "assets/FrontEndAssets.h"
#include "core/HUBHangerView.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "tactics/battle/GameControl.h"
#include "ui/battle/UIBattleHUD.h"
#include "ui/battle/UIBattleReport.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITutorial.h"
#include "ui/frontend/UIFirstLaunchNote.h"
#include "ui/frontend/UILoadingScreen.h"
#include "ui/frontend/UIMenu.h"
#include "ui/frontend/UIMenuFactionSelect.h"
#include "ui/frontend/UIMenuNewGameOption.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIHUBHanger.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"
#include "support/PushedInput.h"
#include "support/ScreenPoint.h"

#include <string>

namespace {

using namespace Korvane_UI;
using Korvane::MainControl;
using Korvane::SMControl;
using Korvane::SMLocation;
using Korvane::TimeControl;
using Korvane::testing::PushedInput;

// At thirty frames a second the 0.2 s that follow a click are about six frames, and the 0.1 s that
// close each campaign step about three.
constexpr float kFrame = 1.0f / 30.0f;

// Holds the player's hands and eyes for the test: Click and Key push input and then step the
// program, while Shown, ContractBase and OnScreen read its state without changing it.
class NewcomerCampaignTest : public KorvaneTest {
protected:
    // Without a window for the pushed input the skip leaves here at once, and the test body does
    // not run. The scenes have to be registered before the body loads the menu by its name.
    void SetUp() override {
        KorvaneTest::SetUp();
        if (!PushedInput::Install()) GTEST_SKIP() << "no window";
        engine::Time::SetFixedDeltaTime(0.02f);
        Korvane::FrontEndAssets::RegisterScenes();
    }
    // A press and release within one frame, then a few frames for the screens to answer.
    void Click(glm::vec2 at) {
        // Press and release are both queued before the first frame runs, so one frame receives the
        // pair.
        PushedInput::Click(at);
        RunFor(0.2f, kFrame);
    }
    // The assertion guards the dereference below it. Being fatal it ends only this helper, not the
    // test that called it, so a missing button is reported here and the script goes on without the
    // click.
    void Click(const UIButton& b) {
        ASSERT_TRUE(b.rootObj);
        Click(Korvane::testing::ScreenCentre(*b.rootObj));
    }
    // Unlike Click, the press and the release get a frame each, so the key is seen as held for one
    // whole frame.
    void Key(SDL_Keycode key) {
        PushedInput::Key(key, true);
        Step(kFrame);
        PushedInput::Key(key, false);
        Step(kFrame);
    }
    // Asks for the whole hierarchy, so a button that is itself active under a hidden window counts
    // as not shown. A button without a root object does too.
    static bool Shown(const UIButton& b) { return b.rootObj && b.rootObj->ActiveInHierarchy(); }
    // Gives the first location in list order that carries a quest, or null when none does; the
    // star-map branch tests for null before it uses the result.
    static SMLocation* ContractBase() {
        for (std::int32_t i = 0; i < SMControl::GetLocationCount(); ++i)
            if (SMLocation* loc = SMControl::GetLocation(i); loc && loc->HasQuest()) return loc;
        return nullptr;
    }
    // Projects through the star map's camera as it stands now and drops the depth. The point goes
    // stale once the camera or the location moves, so take it right before the click.
    static glm::vec2 OnScreen(const SMLocation& loc) {
        const glm::vec3 p = SMControl::GetCamera()->WorldToScreenPoint(loc.GetPos());
        return {p.x, p.y};
    }
    std::string what;  // the last thing the player did, for a failure's message
};

// A fixed script leads through the menus to the campaign; from there a loop looks at what is on
// screen and answers it, so the test does not depend on the order in which pages, encounters and
// pop-ups appear.
TEST_F(NewcomerCampaignTest, FromTheSponsorChoiceToTheOpeningContractsPayout) {
    ASSERT_TRUE(engine::World::LoadScene("Korvane_MenuScene"));
    // Both conditions are needed: the menu's buttons are reached through its instance, and the
    // mech icons are finished separately.
    ASSERT_TRUE(
        RunUntil([] { return UIMenu::instance && Korvane::KVUnitManager::IsMechIconSetup(); },
                 20.0f, kFrame));
    RunFor(1.0f, kFrame);
    // The first launch's note, then a new Easy campaign.
    UIFirstLaunchNote* note = nullptr;
    // The note is looked up by walking the scene's roots; if there were several, the last one
    // found would be used.
    for (engine::Object* root : engine::World::RootObjects())
        for (UIFirstLaunchNote* n : root->GetComponentsInChildren<UIFirstLaunchNote>()) note = n;
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(Shown(note->buttonContinue)) << "the first launch's note";
    Click(note->buttonContinue);
    Click(UIMenu::instance->buttonPlay);
    RunFor(0.5f, kFrame);
    Click(UIMenu::instance->buttonNewGame);
    RunFor(1.0f, kFrame);
    UIMenuNewGameOption& options = *UIMenuNewGameOption::instance;
    // Stops as soon as the difficulty reads 0. If two clicks are not enough, the assertion after
    // the loop ends the test before a campaign of the wrong difficulty begins.
    for (int i = 0; i < 2 && UIMenuNewGameOption::GetDiff() != 0; ++i)
        Click(options.difficultyButton);
    ASSERT_EQ(UIMenuNewGameOption::GetDiff(), 0) << "Easy";
    Click(options.nextButton);
    RunFor(0.4f, kFrame);
    // The sponsor screen has to accept input before its button is clicked, or the click would be
    // lost.
    ASSERT_TRUE(UIMenuFactionSelect::instance->canvasGroup->Interactable());
    Click(UIMenuFactionSelect::instance->facButtonList[0]);
    RunFor(1.5f, kFrame);
    Key(SDLK_RETURN);
    // The prompt's text is the sign that a key now counts; a Space sent earlier would not leave
    // the loading screen.
    ASSERT_TRUE(RunUntil(
        [] {
            const UILoadingScreen* s = UILoadingScreen::instance.Get();
            return s && s->label && s->label->GetText() == "<I>press any key to continue</I>";
        },
        30.0f, kFrame));
    Key(SDLK_SPACE);
    ASSERT_TRUE(RunUntil([] { return !UILoadingScreen::IsActive() && MainControl::instance; }, 5.0f,
                         kFrame));
    EXPECT_EQ(MainControl::GetDifficulty(), 0);
    // The key that left the loading screen belonged to it: the campaign's clock has not run.
    EXPECT_TRUE(TimeControl::IsPaused());
    EXPECT_EQ(TimeControl::GetTotalMin(), 0);

    // The campaign, one look and at most one click a step.
    bool wasReached = SMControl::GetInstance() && SMControl::GetInstance()->reached;
    // Counted from clicks and map changes and checked after the loop, so a payout that came
    // without a flight or a fight would still fail.
    int arrivals = 0, retreats = 0, turnsEnded = 0;
    bool paid = false;
    // Each step runs at least 0.1 s, so 3000 steps allow 300 s or more before the test gives up.
    // The order of the branches is their priority: windows are answered first, then the battle,
    // and the star map last.
    for (int step = 0; step < 3000 && !paid; ++step) {
        ASSERT_FALSE(MainControl::IsGameOver()) << "after: " << what;
        ASSERT_GT(Korvane::RscControl::GetSupplies(), 0) << "after: " << what;
        // Counts only the change from false to true: readings of false, true, true, false, true
        // make two arrivals. It stands ahead of the branches so that a step spent on a window
        // still takes its sample.
        if (const SMControl* map = SMControl::GetInstance()) {
            if (map->reached && !wasReached) {
                ++arrivals;
                EXPECT_TRUE(TimeControl::IsPaused()) << "arrival " << arrivals;
            }
            wasReached = map->reached;
        }
        // Each branch sets the text before it clicks, so a failure in the next step names the
        // action that led to it.
        if (UIContractSummary::IsShowing()) {
            what = "the payout's Continue";
            RunFor(0.5f, kFrame);
            Click(UIContractSummary::instance->buttonContinue);
            paid = true;
        } else if (UIPopUp::IsOn()) {
            what = "the pop-up's confirm";
            // A pop-up with a confirm button is confirmed, never cancelled; one without it is left
            // by Continue.
            Click(Shown(UIPopUp::instance->buttonConfirm) ? UIPopUp::instance->buttonConfirm
                                                          : UIPopUp::instance->buttonContinue);
        } else if (UITutorial::IsShowing()) {
            what = "a tutorial page's close";
            Click(UITutorial::instance->buttonClose);
        } else if (UIEncounter::IsShowing()) {
            what = "an encounter's first button";
            // Taking the first choice each time keeps the run from needing to know the encounters.
            Click(UIEncounter::instance->buttonChoiceList[0]);
        } else if (UIBattleReport::instance &&
                   UIBattleReport::instance->GetObject().ActiveInHierarchy()) {
            UIBattleReport& r = *UIBattleReport::instance;
            what = "the battle report's Continue";
            // The salvage page's button is used while that page takes input, otherwise the battle
            // page's. A report that shows both pages is closed over two steps.
            Click(r.canvasSalvage && r.canvasSalvage->Interactable() ? r.buttonContinueSalvage
                                                                     : r.buttonContinueBattle);
        } else if (MainControl::IsInBattle() && !MainControl::IsBattleStarted()) {
            // While the Launch button is not up yet, the step clicks nothing and only lets time
            // pass.
            if (UIHUBHanger::instance && Shown(UIHUBHanger::instance->buttonLaunch)) {
                what = "the hangar's Launch";
                Click(UIHUBHanger::instance->buttonLaunch);
            }
        } else if (MainControl::IsInBattle()) {
            // The squad waits out the turns before a retreat is allowed, then leaves the fight
            // one mech at a time.
            UIBattleHUD* hud = UIBattleHUD::instance.Get();
            // Being visible is not enough here: a button can be shown but disabled, and a click on
            // it would be counted without any effect.
            const auto usable = [](const UIButton& b) {
                return Shown(b) && b.button && b.button->Interactable();
            };
            // Retreat goes before End Turn, so the squad leaves as soon as it may. When neither
            // can be used, the step just waits.
            if (hud && usable(hud->buttonRetreat)) {
                what = "the battle's Retreat";
                ++retreats;
                Click(hud->buttonRetreat);
            } else if (hud && usable(hud->buttonEndTurn)) {
                what = "the battle's End Turn";
                ++turnsEnded;
                Click(hud->buttonEndTurn);
            }
        } else if (UIStarmap::IsOn()) {
            SMLocation* base = ContractBase();
            const SMControl* map = SMControl::GetInstance();
            // The contract opens only when the ship has arrived, the base is the current object
            // and the bar offers its button.
            if (base && map->reached && SMControl::GetCurrentSMObject() == base &&
                Shown(UIStarmap::instance->buttonInvestigate)) {
                what = "the bar's Contract Obj.";
                EXPECT_EQ(UIStarmap::instance->buttonInvestigate.label->GetText(), "Contract Obj.");
                Click(UIStarmap::instance->buttonInvestigate);
            } else if (base && (map->reached || TimeControl::IsPaused()) &&
                       SMControl::GetDestT() != &base->GetTransform()) {
                // A double click on the base: the course, and the clock starts.
                what = "a double click on the contract's base";
                const glm::vec2 at = OnScreen(*base);
                // A window at that point would take the clicks in place of the map, so the test
                // stops with that reason and not with a course that was never set.
                ASSERT_EQ(engine::EventSystem::RaycastTopmost(at), nullptr)
                    << "the base lies under a window";
                // The two clicks are one frame apart. The Click helper would put 0.2 s between
                // them, which may be too long for a double click.
                PushedInput::Click(at);
                Step(kFrame);
                PushedInput::Click(at);
                RunFor(0.2f, kFrame);
            } else if (TimeControl::IsPaused() && !map->reached) {
                what = "the clock's pause button, to fly on";
                Key(SDLK_SPACE);
            }
        }
        // Runs whichever branch was taken, so a step without a click still moves the program on.
        RunFor(0.1f, kFrame);
    }
    EXPECT_TRUE(paid) << "the payout did not come; last: " << what;
    EXPECT_GE(arrivals, 1);
    // Either kind of click will do, since how many turns pass before the retreat is not fixed
    // here.
    EXPECT_GE(retreats + turnsEnded, 1) << "the contract's fight was played";
    EXPECT_GT(Korvane::RscControl::GetSupplies(), 0);
    EXPECT_FALSE(MainControl::IsGameOver());
}

}  // namespace
