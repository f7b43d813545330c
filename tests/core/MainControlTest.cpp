/*
 * Exercises the campaign controller: start-up, the hourly step, the end of the campaign, the
 * progress counter, automatic saves and helpers such as weighted picks and routines. Much of the
 * controller's state is static and carries over from one loop pass to the next, so tests with
 * several cases set the flags they depend on again for each case and often compare counts against
 * a baseline. TimeControl::StepHour drives the chain of upkeep, new day, encounter roll and save,
 * while the other tests call the static methods directly and read the result back.
 */
#include "core/MainControl.h"

#include "core/CampaignFixture.h"
#include "core/RscControl.h"
#include "core/SceneLoader.h"
#include "core/TimeControl.h"
#include "encounters/EncManager.h"
#include "save/KVSave.h"
#include "save/SaveLoad.h"
#include "save/TutorialProgress.h"
#include "tactics/battle/GameControl.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Routine.h"

#include <set>
#include <string>
#include <vector>

namespace Korvane {

// Adds nothing of its own. The control, panel and gameOverScreen objects that the tests use
// without declaring them come from the campaign fixture.
class MainControlTest : public CampaignTest {};

using engine::LogLevel;

// ---- Start-up -------------------------------------------------------------------------------

TEST_F(MainControlTest, StartUpBeginsANewCampaignOrLoadsTheChosenSlot) {
    // Stale values are planted before the controller exists, because start-up runs inside
    // AddComponent. Without them, a flag that start-up failed to reset could still pass by holding
    // its default.
    for (const bool newGame : {true, false}) {
        engine::World::Clear();
        RscControl::ResetValue(7, 7, 7);
        TimeControl::SetDay(9);
        MainControl::gameOver = true;
        MainControl::inBattle = true;
        MainControl::battleStarted = true;
        GameControl::raidingCivilian = true;
        SceneLoader::loadingDone = false;
        // Both settings must be in place before the component is added, since start-up reads them
        // to choose between a new campaign and a load.
        MainControl::startNewGame = newGame;
        MainControl::loadSlotIdx = 3;

        MainControl& mc = engine::Object::Create("GameScene").AddComponent<MainControl>();
        EXPECT_EQ(MainControl::GetInstance().Get(), &mc);
        EXPECT_FALSE(MainControl::IsGameOver());
        EXPECT_FALSE(MainControl::IsInBattle());
        EXPECT_FALSE(MainControl::IsBattleStarted());
        // Slot 3 holds nothing: no campaign starts and the player goes back to the menu.
        EXPECT_EQ(SceneLoader::loadingDone, newGame);
        EXPECT_EQ(SceneLoader::notice.empty(), newGame);
        if (newGame) {
            // The planted 7, 7, 7 and day 9 make these checks meaningful: the new campaign has to
            // overwrite them. In the load branch the 7 credits must survive instead.
            EXPECT_EQ(RscControl::GetCredits(), 100);
            EXPECT_EQ(RscControl::GetParts(), 80);
            EXPECT_EQ(RscControl::GetSupplies(), 25);
            EXPECT_EQ(TimeControl::GetDay(), 1);
            EXPECT_TRUE(TimeControl::IsPaused());
            EXPECT_FALSE(GameControl::raidingCivilian);
            EXPECT_EQ(MainControl::GetProgress(), 0);
        } else {
            EXPECT_EQ(KVSave::currentSlotID, 3) << "the chosen slot was loaded";
            EXPECT_EQ(RscControl::GetCredits(), 7) << "a load does not start a new campaign";
        }
    }
}

TEST_F(MainControlTest, TheNewGameFlagClearsOnceAndSavesWhenTutorialsAreOn) {
    for (const bool tutorials : {true, false}) {
        // Saves are counted as a difference because the first pass has already added one to slot
        // 0.
        const int savesBefore = AutoSaves(0);
        TutorialProgress::SetShowTutorial(tutorials);
        MainControl::startNewGame = true;
        MainControl::ClearStartNewGameFlag();
        // The second call finds the flag already cleared, so it must not save again. With
        // tutorials on, the two calls together add exactly one save.
        MainControl::ClearStartNewGameFlag();
        EXPECT_FALSE(MainControl::IsNewGame());
        EXPECT_EQ(AutoSaves(0) - savesBefore, tutorials ? 1 : 0);
    }
}

// ---- Hourly step and the end of the campaign ------------------------------------------------

TEST_F(MainControlTest, UpkeepIsChargedInWholeSuppliesFromTheFractionalCounter) {
    // This company costs 0.63 supplies an hour. The counter starts at 0 and gives up 1 whenever it
    // reaches a whole supply: hour 1 leaves 0.63, hour 2 reaches 1.26, charges one and keeps 0.26,
    // hour 3 leaves 0.89, and hour 4 reaches 1.52 and charges again.
    SetCompany(5, 8);
    EXPECT_NEAR(MainControl::GetSupplyUpkeep(), 0.63f, 1e-6f);
    std::vector<int> dropHours;
    for (int hour = 1; hour <= 12; ++hour) {
        const int before = RscControl::GetSupplies();
        TimeControl::StepHour(true);
        if (RscControl::GetSupplies() != before) {
            EXPECT_EQ(before - RscControl::GetSupplies(), 1) << "hour " << hour;
            dropHours.push_back(hour);
        }
        // The remainder must stay in the range from 0 up to but not including 1. Dropping it at
        // each charge would shift the later drop hours listed below.
        EXPECT_LT(control->supplyCounter, 1.0f) << "hour " << hour;
        EXPECT_GE(control->supplyCounter, 0.0f) << "hour " << hour;
    }
    EXPECT_EQ(dropHours, (std::vector<int>{2, 4, 5, 7, 8, 10, 12}));
}

TEST_F(MainControlTest, SuppliesRunningOutEndTheCampaignAndTheRestOfTheHour) {
    struct Case {
        int supplies;
        bool ends;
    };
    SetCompany(5, 8);
    int hourEvents = 0;
    TimeControl::onNewHourE.Add([&] { ++hourEvents; });
    // One supply is charged in each case, so 2 leaves 1 and the campaign goes on, 1 leaves 0 and
    // ends it, and 0 goes to -1 and ends it too. The limit is therefore reached at zero, not below
    // it.
    for (const Case c : {Case{2, false}, Case{1, true}, Case{0, true}}) {
        // The flag stays set once a case has ended the campaign, so it is cleared here for the
        // case that follows.
        MainControl::gameOver = false;
        RscControl::ResetValue(100, 80, c.supplies);
        control->supplyCounter = 0.5f;  // this hour's 0.63 makes a whole supply
        control->progress = 0.0f;
        TimeControl::SetHour(23);  // the hour that starts a new day
        // An ended case leaves the clock paused. It has to run again here, or the pause check at
        // the end of the next pass would prove nothing.
        TimeControl::ResumeGame();
        // Below zero the hourly roll has no chance, so the hourly step only counts the hour.
        EncManager::hourSinceLastEnc = -10;
        const int encounterHours = EncManager::hourSinceLastEnc;
        const int saves = AutoSaves();
        const int events = hourEvents;

        TimeControl::StepHour(true);

        EXPECT_EQ(RscControl::GetSupplies(), c.supplies - 1);
        EXPECT_EQ(MainControl::IsGameOver(), c.ends) << c.supplies << " supplies";
        EXPECT_EQ(hourEvents - events, 1) << "the new-hour event is raised either way";
        // New day, encounter roll and save happen only when the campaign goes on.
        EXPECT_FLOAT_EQ(control->progress, c.ends ? 0.0f : 1.2f) << c.supplies << " supplies";
        EXPECT_EQ(EncManager::hourSinceLastEnc, encounterHours + (c.ends ? 0 : 1));
        EXPECT_EQ(AutoSaves() - saves, c.ends ? 0 : 1);

        // Ending the campaign does not have to stop the clock within the hourly step itself. The
        // pause is checked after one fixed step.
        FixedStep();
        EXPECT_EQ(TimeControl::IsPaused(), c.ends) << "the next fixed step pauses the clock";
    }
}

TEST_F(MainControlTest, GameOverIsShownOnce) {
    struct Case {
        int cond;
        const char* text;
    };
    // Cause 2 has an empty text, which makes the repeated call visible: if the second GameOver(0)
    // got through, the supplies text would replace it. For cause 0 both calls would write the same
    // text, so there the log count is what shows the repeat was ignored.
    for (const Case c : {Case{0, "You have ran out of supplies."}, Case{2, ""}}) {
        MainControl::gameOver = false;
        gameOverScreen->thisObj->SetActive(false);
        // This prefix matches every cause, so lines from the earlier case are subtracted. The
        // later check on the prefix with its number needs no baseline, as each cause is used once.
        const int linesBefore = CountLog(LogLevel::Info, "Game Over    cause:");
        MainControl::GameOver(c.cond);
        MainControl::GameOver(0);
        EXPECT_TRUE(MainControl::IsGameOver());
        EXPECT_TRUE(GameOverShown());
        EXPECT_EQ(gameOverScreen->lbTitle->GetText(), "Game Over");
        EXPECT_EQ(gameOverScreen->lbContent->GetText(), c.text)
            << "the second call changes nothing";
        EXPECT_EQ(CountLog(LogLevel::Info, "Game Over    cause:") - linesBefore, 1);
        EXPECT_EQ(CountLog(LogLevel::Info, "Game Over    cause:" + std::to_string(c.cond)), 1);
    }
}

TEST_F(MainControlTest, TheAutomaticSaveGoesToTheIronManSlot) {
    // The campaign was loaded from slot 4; an automatic save outside iron-man makes slot 0
    // the one to continue from.
    for (const bool ironMan : {false, true}) {
        // Set again in each pass, because the save outside iron-man moves the current slot to 0.
        KVSave::currentSlotID = 4;
        MainControl::SetIronMan(ironMan);
        TimeControl::StepHour(true);
        SaveLoad::Flush();
        EXPECT_EQ(KVSave::currentSlotID, ironMan ? 4 : 0);
    }
    EXPECT_EQ(AutoSaves(0), 1);
    EXPECT_EQ(AutoSaves(4), 1);
}

// ---- Progress -------------------------------------------------------------------------------

TEST_F(MainControlTest, ProgressGainsSlowDownAsTheCampaignAdvances) {
    struct Case {
        float progress, factor;
    };
    // The pairs 149.9 and 150, 319.9 and 320, and 549.9 and 550 show that a boundary value already
    // belongs to the slower band. The last factor, 0.2, still holds at 600.
    for (const Case c : {Case{0, 1.2f}, Case{149.9f, 1.2f}, Case{150, 1.0f}, Case{319.9f, 1.0f},
                         Case{320, 0.9f}, Case{400, 0.75f}, Case{450, 0.6f}, Case{500, 0.4f},
                         Case{549.9f, 0.4f}, Case{550, 0.2f}, Case{600, 0.2f}}) {
        MainControl::SetProgress(c.progress);
        EXPECT_FLOAT_EQ(MainControl::GetProgressGainMul(), c.factor) << c.progress;
    }
}

TEST_F(MainControlTest, ProgressEventsGainTheirAmountTimesTheFactor) {
    using Event = void (*)();
    struct Case {
        const char* name;
        Event event;
        float normal, easy;
    };
    const std::vector<Case> cases = {
        {"new day", &MainControl::NewDay, 1.0f, 1.0f},
        {"new map", &MainControl::NewMap, 20.0f, 16.0f},
        {"contract", &MainControl::ContractComplete, 10.0f, 9.0f},
        {"encounter", &MainControl::EncounterComplete, 2.0f, 2.0f},
        {"battle won", &MainControl::BattleWon, 9.0f, 8.5f},
    };
    for (const Case& c : cases) {
        for (const int difficulty : {1, 0}) {
            MainControl::SetDifficulty(difficulty);
            // Progress is put back before each event so that gains do not add up and the factor
            // stays 1.0. From progress 0 the factor would be 1.2, and a new day would gain 1.2
            // instead of 1.
            MainControl::SetProgress(200.0f);  // factor 1.0
            c.event();
            EXPECT_FLOAT_EQ(control->progress, 200.0f + (difficulty == 0 ? c.easy : c.normal))
                << c.name << " difficulty " << difficulty;
        }
    }
}

TEST_F(MainControlTest, ProgressIsReadAndSavedAsAWholeNumber) {
    // The negative value separates rounding down from cutting off the fraction: -3.5 must read as
    // -4, not -3.
    for (const float p : {0.0f, 12.99f, -3.5f}) {
        MainControl::SetProgress(p);
        EXPECT_EQ(MainControl::GetProgress(), static_cast<int>(std::floor(p)));
    }
}

TEST_F(MainControlTest, ProgressStage) {
    struct Case {
        float progress;
        int stage;
    };
    // A stage spans 100 points and numbering starts at 1, so 100 opens stage 2 and 1234 falls in
    // stage 13. Negative progress still gives stage 1.
    for (const Case c : {Case{0, 1}, Case{99.99f, 1}, Case{100, 2}, Case{299.9f, 3}, Case{-50, 1},
                         Case{1234, 13}}) {
        MainControl::SetProgress(c.progress);
        EXPECT_EQ(MainControl::GetProgressStage(false), c.stage) << c.progress;
    }

    // The random offset reaches 30 either way, so 10 can fall to -20.
    MainControl::SetProgress(10.0f);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(MainControl::GetProgressStage(true), 1) << "the offset never drops below 1";

    MainControl::SetProgress(90.0f);  // 60 to 120 with the offset
    // The range crosses the border at 100, so repeated draws should show both stages. Comparing
    // the whole set also rejects a stage 0 or 3.
    std::set<int> stages;
    for (int i = 0; i < 500; ++i) stages.insert(MainControl::GetProgressStage(true));
    EXPECT_EQ(stages, (std::set<int>{1, 2}));
}

TEST_F(MainControlTest, BattleWonCountsTowardTheTotalAndTheNextPowerCore) {
    // Only the count toward the next power core is preset. The two wins raise it from 2 to 4,
    // while both totals go from 0 to 2, so the counters must stay independent.
    MainControl::SetBattleWonCount(2);  // carried over from a save
    MainControl::BattleWon();
    MainControl::BattleWon();
    EXPECT_EQ(MainControl::GetTotalBattleCount(), 2);
    EXPECT_EQ(MainControl::GetTotalBattleWonCount(), 2);
    EXPECT_EQ(MainControl::GetBattleWonCount(), 4);
}

// ---- Helpers --------------------------------------------------------------------------------

TEST_F(MainControlTest, WeightedPickForAGivenDraw) {
    // The pick walks the running sum and takes the first positive weight whose sum lies above the
    // draw. For 1, 0, 2, 0, 0 the sums are 1, 1, 3, 3, 3: a draw of 0.999 gives index 0, and 1.0
    // passes the zero weight and gives index 2. A draw equal to the total goes to the last
    // positive weight, and -1 means there is none.
    struct Case {
        std::vector<float> odds;
        float draw;
        int index;
    };
    const std::vector<Case> cases = {
        {{0, 5}, 0.0f, 1},
        {{0, 5}, 2.5f, 1},
        {{0, 5}, 5.0f, 1},  // a draw of exactly the total
        {{3, 0}, 3.0f, 0},  // ... never goes to a zero weight after it
        {{1, 2, 0}, 3.0f, 1},
        {{1, 0, 2, 0, 0}, 3.0f, 2},
        {{1, 0, 2, 0, 0}, 0.999f, 0},
        {{1, 0, 2, 0, 0}, 1.0f, 2},
        {{4}, 4.0f, 0},
        {{4}, 0.0f, 0},
        {{0, 0, 0}, 0.0f, -1},
        {{}, 0.0f, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainControl::_GetOption(c.odds, c.draw), c.index)
            << "draw " << c.draw << " over " << c.odds.size() << " weights";
}

TEST_F(MainControlTest, WeightedPickOverRandomDraws) {
    EXPECT_EQ(MainControl::GetOption(std::vector<float>{0, 0, 0}), -1);
    EXPECT_EQ(MainControl::GetOption(std::vector<float>{}), -1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(MainControl::GetOption(std::vector<float>{0, 5}), 1);
        ASSERT_EQ(MainControl::GetOption(std::vector<float>{2.5f}), 0);
        // Indexes 0 and 2 have equal weight, so both should turn up in 1000 draws, while the zero
        // weight between them must not.
        seen.insert(MainControl::GetOption(std::vector<float>{1, 0, 1}));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
}

TEST_F(MainControlTest, UniformPickCoversZeroToCountLessOne) {
    std::set<int> seen;
    // An integer argument selects the overload that takes a number of choices, not a list of
    // weights.
    for (int i = 0; i < 1000; ++i) seen.insert(MainControl::GetOption(4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(MainControl::GetOption(1), 0);
}

TEST_F(MainControlTest, SponsorNames) {
    // Numbers outside 0 to 2 must give an empty name, on either side of the range.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Nova Industries"}, {1, "Omega Tech"}, {2, "Terra Engineering"}, {3, ""}, {-1, ""}};
    for (const auto& [sponsor, name] : cases) {
        MainControl::SetPlayerFaction(sponsor);
        EXPECT_EQ(MainControl::GetSponsorName(), name);
    }
}

// Never finishes by itself, so a handle that stops running shows it was ended from outside. The
// counter is held by reference and must outlive the routine.
engine::Routine CountFrames(int& frames) {
    for (;;) {
        co_await engine::NextFrame{};
        ++frames;
    }
}

TEST_F(MainControlTest, RoutinesRunOnTheControllerOutliveTheirCaller) {
    int frames = 0;
    engine::Object& caller = engine::Object::Create("Quest");
    const engine::RoutineHandle handle = MainControl::RunRoutine(CountFrames(frames));
    // RunRoutine is given no owner, so the routine belongs to the controller and destroying this
    // object must leave it running.
    engine::Object::Destroy(&caller);
    RunFor(0.1f);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_GT(frames, 0);

    engine::Object::Destroy(&control->GetObject());
    Step();
    EXPECT_FALSE(handle.IsRunning()) << "it ends with the controller's object";
    // With no controller left, the call returns a handle that is not running and logs a warning.
    // The count of 1 below also shows that the first call logged none.
    EXPECT_FALSE(MainControl::RunRoutine(CountFrames(frames)).IsRunning());
    EXPECT_EQ(CountLog(LogLevel::Warning, "no campaign controller"), 1);
}

TEST_F(MainControlTest, EnteringBattleStopsTheClockAndItsControls) {
    // The clock is started first, so that the pause seen below is the work of SetInBattle.
    TimeControl::ResumeGame();
    MainControl::SetInBattle();
    EXPECT_TRUE(MainControl::IsInBattle());
    EXPECT_TRUE(TimeControl::IsPaused());
    EXPECT_TRUE(panel->disableTimeControl);
    MainControl::ClearInBattle();
    EXPECT_FALSE(MainControl::IsInBattle());
}

TEST_F(MainControlTest, MessagesReachEverySubscriberInOrder) {
    std::vector<std::string> got;
    // Sending without subscribers must be harmless, and the message is not kept for later ones: it
    // is absent from the expected list.
    MainControl::DisplayMessage("nobody listens");
    MainControl::onGameMessageE.Add([&](const std::string& m, const glm::vec4& c) {
        // An alpha of 0 marks a message sent without a colour.
        got.push_back("a:" + m + (c.a == 0.0f ? ":default" : ":coloured"));
    });
    MainControl::onGameMessageE.Add(
        [&](const std::string& m, const glm::vec4&) { got.push_back("b:" + m); });
    MainControl::DisplayMessage("hello");
    MainControl::DisplayMessage("red", glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(got,
              (std::vector<std::string>{"a:hello:default", "b:hello", "a:red:coloured", "b:red"}));
}

TEST_F(MainControlTest, TheMainLightSwitchesOnlyWhenTheSceneHasOne) {
    MainControl::SetMainDirLight(false);  // no light in this scene: nothing happens
    engine::Object& light = engine::Object::Create("MainLight");
    // The light is handed to the controller directly, and the calls below switch the light's
    // object itself off and on.
    control->mainDirLight = &light;
    MainControl::SetMainDirLight(false);
    EXPECT_FALSE(light.ActiveSelf());
    MainControl::SetMainDirLight(true);
    EXPECT_TRUE(light.ActiveSelf());
}

}  // namespace Korvane
