// The game scene as the builder makes it: a new campaign, battles launched into it and ended,
// and slots saved in battle loaded into a fresh program.
#include "assets/GameSceneBuilder.h"

#include "core/HUBHangerView.h"
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "save/KVSave.h"
#include "save/SaveLoad.h"
#include "tactics/battle/BattleEnvDB.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/KVBattleEnvInfo.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/units/Unit.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/frontend/UILoadingScreen.h"
#include "ui/hub/UIHUB.h"

#include "platform/Files.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/CanvasGroup.h"

#include "support/BattleReportReader.h"
#include "support/KorvaneTest.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using Korvane_UI::UILoadingScreen;

// The step used by Step, RunUntil and RunFor here. It matches the fixed delta time given to the
// engine in SetUp and Restart, so the timing tolerances can be written in frames: 2 * kFrame is
// 0.04 s.
constexpr float kFrame = 0.02f;

// Open builds the scene, LaunchToStart carries it into a running battle, and Restart stands for
// closing the program and starting it again within one test. Much of what the tests observe comes
// from the captured log, so the listener has to be in place before Open.
class GameSceneTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        engine::Time::SetFixedDeltaTime(0.02f);
        CaptureLog();
    }

    // The log of this program run (a restart starts a new one).
    void CaptureLog() {
        // Counts start from zero in each program run, which lets a test expect an absolute number
        // after Restart, such as AutoSaves() being 1.
        lines.clear();
        engine::Log::SetEchoToStderr(false);
        // Two listeners registered at once would store each line twice and double the counts, so
        // this is called once per program run: in SetUp, and in Restart after the reset.
        engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
            lines.emplace_back(level, text);
        });
    }
    // Counts lines, not occurrences: a line at the given level that holds the text twice still
    // adds one.
    int Count(engine::LogLevel level, const std::string& text) const {
        int n = 0;
        for (const auto& [l, t] : lines) n += l == level && t.find(text) != std::string::npos;
        return n;
    }

    // The game scene for a new campaign, or for loading slot 0.
    void Open(bool newGame) {
        // The static choices are made before Build and the first Step, so they are in place when
        // the scene's objects begin to run.
        MainControl::startNewGame = newGame;
        MainControl::loadSlotIdx = 0;
        GameSceneBuilder::Build();
        // The time is taken inside the event, so tests can measure delays from the moment the
        // result is announced, not from the call to GameOver. Open adds one handler, so it is
        // called once per program run.
        Dravik::onGameOverE.Add([this](bool won) { gameOverAt.push_back({won, Now()}); });
        Step(kFrame);
    }

    // The program ends (stored settings written, save files kept) and starts again.
    void Restart() {
        // The settings are written before the world and the static state are cleared, so that the
        // next run can read them back. The platform, the step size and the random seed are then
        // set up again for that run, and the fixed seed keeps its draws repeatable.
        engine::Settings::Save();
        engine::World::Clear();
        engine::Reset::ResetAll();
        engine::HeadlessPlatform::Install();
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::Random::InitState(777);
        // These times were read from the clock of the run that has just ended and mean nothing in
        // the next one.
        gameOverAt.clear();
        CaptureLog();
    }

    double Now() const { return engine::Time::TimeSinceStart(); }

    // Launches a battle from the hangar and runs until it has started.
    void LaunchToStart() {
        // SetInBattle alone only marks a battle as requested: IsInBattle is true while
        // IsBattleStarted stays false. LaunchBattle(false) then begins building it. The helper
        // returns void because the ASSERT macros need that.
        MainControl::SetInBattle();
        MainControl::LaunchBattle(false);
        ASSERT_TRUE(RunUntil([] { return MainControl::IsBattleStarted(); }, 10.0f, kFrame));
    }

    // Reaches the root of the battle through the parent of its GameControl, and gives null while
    // no battle exists, so callers check or hold the result with that in mind.
    engine::Object* Battle() const {
        GameControl* control = GameControl::instance.Get();
        return control ? &control->GetTransform().Parent()->GetObject() : nullptr;
    }

    // Flushes first so that pending saves have reported before the lines are read. A save shows up
    // either as an "Auto Save..." warning or as taken over by a newer one, and both are added: one
    // written and one taken over give 2. Tests mostly compare two calls, because opening the scene
    // may already have saved.
    int AutoSaves() const {
        SaveLoad::Flush();
        int takenOver = 0;
        for (const auto& [l, t] : lines) takenOver += t.ends_with(" taken over by a newer save");
        return Count(engine::LogLevel::Warning, "Auto Save...   slot-") + takenOver;
    }

    // One announced battle result, with the engine time in seconds at which it came.
    struct Seen {
        bool won;
        double at;
    };
    std::vector<Seen> gameOverAt;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

TEST_F(GameSceneTest, TheBuilderStartsANewCampaign) {
    Open(true);
    ASSERT_TRUE(MainControl::instance);
    EXPECT_EQ(RscControl::GetCredits(), 100);
    EXPECT_EQ(RscControl::GetParts(), 80);
    EXPECT_EQ(RscControl::GetSupplies(), 25);
    EXPECT_TRUE(TimeControl::IsPaused());
    EXPECT_GT(KVUnitManager::GetDeployableUnitCount(), 0);
    EXPECT_EQ(BattleEnvDB::GetEncSpaceCount(), 3);
    EXPECT_EQ(BattleEnvDB::GetEncGroundCount(), 3);
    EXPECT_EQ(BattleEnvDB::instance->envGroundList_B.size(), 3u);
    EXPECT_TRUE(UILoadingScreen::loadingDone);
    EXPECT_TRUE(MainControl::instance->UIObj->ActiveSelf());
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(GameSceneTest, ALaunchBuildsTheBattleInItsEnvironmentAndSaves) {
    Open(true);
    const int savesBefore = AutoSaves();
    MainControl::SetInBattle();
    MainControl::LaunchBattle(false);
    EXPECT_TRUE(UILoadingScreen::waitForFadeBattle);
    // Play begins, and one frame later the battle reports that it is loaded.
    ASSERT_TRUE(
        RunUntil([] { return GameControl::GetGamePhase() == _GamePhase::Play; }, 5.0f, kFrame));
    EXPECT_FALSE(GameControl::LoadingBattleComplete());
    Step(kFrame);
    EXPECT_TRUE(GameControl::LoadingBattleComplete());
    // The first turn is the player's, 0.05 s after Play.
    RunFor(0.06f, kFrame);
    // 0.06 s is three frames of 0.02 s, the first whole number of frames beyond the 0.05 s delay.
    EXPECT_EQ(TurnControl::GetTurnCounter(), 1);
    EXPECT_TRUE(TurnControl::IsPlayerTurn());
    // The turn selects the squad's first unit, and that selection saves the battle.
    EXPECT_EQ(AutoSaves(), savesBefore + 1);
    ASSERT_TRUE(RunUntil([] { return MainControl::IsBattleStarted(); }, 1.0f, kFrame));
    EXPECT_FALSE(UILoadingScreen::waitForFadeBattle);
    // The start of the battle adds a second save to the one made by the first selection, so a
    // launch from the hangar accounts for two.
    EXPECT_EQ(AutoSaves(), savesBefore + 2);

    engine::Object* battle = Battle();
    ASSERT_NE(battle, nullptr);
    const auto envs = battle->GetComponentsInChildren<KVBattleEnvInfo>();
    ASSERT_EQ(envs.size(), 1u);
    EXPECT_EQ(envs[0]->GetTransform().LocalPosition(), glm::vec3(0.0f, -0.1f, 0.0f));
    // The star map and its light are off for the length of the battle;
    // TheEndOfABattleKeepsItsTimings checks that both return.
    EXPECT_FALSE(MainControl::instance->starmapObj->ActiveSelf());
    EXPECT_FALSE(MainControl::instance->mainDirLight->ActiveSelf());
    EXPECT_TRUE(BattleEnvDB::inSpace);  // no map object: open space
}

TEST_F(GameSceneTest, TheEndOfABattleKeepsItsTimings) {
    Open(true);
    LaunchToStart();
    // A Ref reads as empty once its object is destroyed, which is how the loop below notices that
    // the battle is gone. A plain pointer could not tell.
    const engine::Ref<engine::Object> battle(Battle());
    const double start = Now();
    GameControl::GameOver(true);
    GameControl::GameOver(false);  // a second end in the same battle is ignored
    ASSERT_FALSE(RewardGenerator::HasReward());
    ASSERT_FALSE(UILoadingScreen::waitForFadeBattle);
    // -1 means "not seen yet". The two asserts above make sure neither condition holds already, so
    // the times recorded are those of the first frame on which each becomes true.
    double rewardsAt = -1.0, fadeAt = -1.0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (rewardsAt < 0.0 && RewardGenerator::HasReward()) rewardsAt = Now();
            if (fadeAt < 0.0 && UILoadingScreen::waitForFadeBattle) fadeAt = Now();
            testing::BattleReportReader::Read(false);  // both pages left at once
            return !battle;
        },
        10.0f, kFrame));
    const double goneAt = Now();
    ASSERT_EQ(gameOverAt.size(), 1u);
    EXPECT_TRUE(gameOverAt[0].won);
    // GameOver does not announce the result at once: the event follows 1.5 s after the call.
    EXPECT_NEAR(gameOverAt[0].at - start, 1.5, 2 * kFrame);
    // The report and the rewards 3 s after the result, its two pages left in the two frames
    // after; the fade 0.25 s later; the battle goes 0.5 s after the fade began.
    EXPECT_NEAR(rewardsAt - gameOverAt[0].at, 3.0, 2 * kFrame);
    EXPECT_NEAR(fadeAt - rewardsAt, 0.25, 3 * kFrame);
    EXPECT_NEAR(goneAt - fadeAt, 0.5, 2 * kFrame);
    // The whole chain is 5.25 s, allowed 0.12 s of drift. That is tighter than the four separate
    // tolerances added up (nine frames, 0.18 s), so the steps cannot all be late together.
    EXPECT_NEAR(goneAt - start, 1.5 + 3.0 + 0.25 + 0.5, 6 * kFrame);
    EXPECT_EQ(MainControl::GetTotalBattleWonCount(), 1);
    EXPECT_TRUE(MainControl::instance->starmapObj->ActiveSelf());
    EXPECT_TRUE(MainControl::instance->mainDirLight->ActiveSelf());
    EXPECT_FALSE(MainControl::IsInBattle());
    // Class-wide handles read empty once their battle is gone.
    EXPECT_EQ(GameControl::instance, nullptr);
    EXPECT_EQ(GameControl::GetSelectedUnit(), nullptr);
    EXPECT_EQ(TurnControl::instance, nullptr);
    // Then game hours pass and, with no continuation, the hub opens.
    ASSERT_TRUE(RunUntil([] { return Korvane_UI::UIHUB::instance->canvasGroup->Interactable(); },
                         2.0f, kFrame));
}

TEST_F(GameSceneTest, ASurrenderPaysExactlyItsAmounts) {
    Open(true);
    LaunchToStart();
    // Set only so that the last check can see it cleared by the end of the battle.
    GameControl::raidingCivilian = true;
    // Three different amounts, so that a mix-up between supplies, parts and credits would show.
    GameControl::SetSurrenderSupplies(3);
    GameControl::SetSurrenderParts(7);
    GameControl::SetSurrenderCredits(11);
    GameControl::Surrender();
    GameControl::GameOver(true);
    // The rewards come about 1.5 + 3 = 4.5 s after GameOver, within the 6 s allowed. The credits
    // serve as the signal that they have been filled in.
    ASSERT_TRUE(RunUntil([] { return RewardGenerator::rewardCredits == 11; }, 6.0f, kFrame));
    EXPECT_EQ(RewardGenerator::rewardSupplies, 3);
    EXPECT_EQ(RewardGenerator::rewardParts, 7);
    EXPECT_EQ(RewardGenerator::rewardCredits, 11);
    EXPECT_FALSE(GameControl::raidingCivilian) << "every battle end clears the raid";
}

// Each step checks two things: how many saves a selection makes, and that the random generator
// moves by exactly one draw per save and not at all otherwise.
TEST_F(GameSceneTest, OnlyTheGamesOwnSelectionsSaveWithOneDrawEach) {
    Open(true);
    LaunchToStart();
    engine::Object& battle = *Battle();
    Unit& a = engine::Object::Create("A", &battle.GetTransform()).AddComponent<Unit>();
    Unit& b = engine::Object::Create("B", &battle.GetTransform()).AddComponent<Unit>();
    const struct {
        Unit* unit;  // none: reselect
        bool user;
        int saves;
    } steps[] = {{&a, true, 0}, {&a, true, 0}, {&b, false, 1}, {nullptr, false, 1}, {&b, false, 0}};
    // Traced: A chosen by the user saves nothing, and choosing A again is only logged. B chosen by
    // the game saves once, reselecting B saves once more, and selecting B a further time is logged
    // without a save.
    for (const auto& s : steps) {
        const int before = AutoSaves();
        const engine::Random::State state = engine::Random::GetState();
        if (s.unit)
            GameControl::SelectUnit(s.unit, s.user);
        else
            GameControl::ReselectUnit();
        EXPECT_EQ(AutoSaves() - before, s.saves);
        engine::Random::State expected = state;
        // The expected state is found by rewinding to the state before the step, drawing one
        // number and reading the result. This moves the generator itself, so the last line of the
        // loop puts it where the step should have left it.
        if (s.saves) {
            engine::Random::SetState(state);
            engine::Random::NextUInt();
            expected = engine::Random::GetState();
        }
        EXPECT_EQ(engine::Random::GetState(), s.saves ? expected : state);
        engine::Random::SetState(s.saves ? expected : state);
    }
    EXPECT_EQ(GameControl::GetSelectedUnit(), &b);
    // The second and the last step are the repeats; the reselect in between does not count as one.
    EXPECT_EQ(Count(engine::LogLevel::Info, "attempt to select the same unit"), 2);
}

TEST_F(GameSceneTest, ALostBattleWithThreeSuppliesEndsTheCampaign) {
    Open(true);
    std::vector<std::string> messages;
    MainControl::onGameMessageE.Add(
        [&](const std::string& m, const glm::vec4&) { messages.push_back(m); });
    // The loss of 4 is taken in full even though only 3 supplies are left, so the stock goes to -1
    // and the campaign ends.
    RscControl::ResetValue(100, 80, 3);
    const int hour = TimeControl::GetHour();
    MainControl::EndBattle(false);
    RunFor(1.0f, kFrame);
    EXPECT_EQ(messages,
              (std::vector<std::string>{"You have lost 4-supplies for losing the battle"}));
    EXPECT_EQ(RscControl::GetSupplies(), -1);
    EXPECT_TRUE(MainControl::IsGameOver());
    EXPECT_TRUE(MainControl::enableRandEnc);
    // No game hours pass after a loss that ends the campaign.
    EXPECT_EQ(TimeControl::GetHour(), hour);
}

TEST_F(GameSceneTest, PerseveranceHalvesTheLoss) {
    Open(true);
    for (const _CrewAssignment department :
         {_CrewAssignment::Navigation, _CrewAssignment::Logistic, _CrewAssignment::Engineering,
          _CrewAssignment::Combat}) {
        // One officer with the perk goes to each of the four departments, which together give the
        // modifier of 2 asserted below.
        auto officer = std::make_shared<KVCrew>();
        officer->perkList.emplace_back(static_cast<int>(_CPerkType::Perseverance));
        KVCrewManager::instance->crewList.push_back(officer);
        KVCrewManager::AssignCrew(officer, department, 0);
    }
    ASSERT_EQ(KVCrewManager::GetPerseveranceModifier(), 2);
    RscControl::ResetValue(100, 80, 20);
    MainControl::EndBattle(false);
    // The usual loss of 4 becomes 2, so 20 supplies leave 18.
    EXPECT_EQ(RscControl::GetSupplies(), 18);
}

TEST_F(GameSceneTest, AWinWithoutCallbacksPassesHoursThenOpensTheHubAndSaves) {
    Open(true);
    MainControl::SetInBattle();
    const int minutes = TimeControl::GetTotalMin();
    const int saves = AutoSaves();
    MainControl::EndBattle(true);
    EXPECT_FALSE(MainControl::enableRandEnc);
    ASSERT_TRUE(RunUntil([] { return Korvane_UI::UIHUB::instance->canvasGroup->Interactable(); },
                         1.0f, kFrame));
    // Whole hours by integer division: 120 minutes passed give 2, and then 3 saves are expected
    // below.
    const int hours = (TimeControl::GetTotalMin() - minutes) / 60;
    EXPECT_GE(hours, 1);
    EXPECT_LE(hours, 3);
    // One save per hour passed and one more with the hub.
    EXPECT_EQ(AutoSaves() - saves, hours + 1);
    EXPECT_EQ(MainControl::GetBattleCallbackID_W(), -1);
    // Random encounters come back after two hours of running clock, once the opening
    // quest's briefing is up and put away.
    ASSERT_TRUE(RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, kFrame));
    // The briefing is put away and the clock started by hand, because random encounters return
    // only after hours of running clock.
    Korvane_UI::UIEncounter::Hide();
    TimeControl::ResumeGame();
    ASSERT_TRUE(RunUntil([] { return MainControl::enableRandEnc; }, 3.0f, kFrame));
}

TEST_F(GameSceneTest, AGameOverDuringTheHoursAfterABattleStopsTheRoutine) {
    Open(true);
    // The battle is won here, so no supplies are lost for the result itself; the last one goes to
    // the upkeep of the first hour.
    RscControl::ResetValue(100, 80, 1);
    MainControl::instance->supplyCounter = 0.999f;  // the first hour's upkeep spends the last
    const int saves = AutoSaves();
    MainControl::EndBattle(true);
    RunFor(1.0f, kFrame);
    EXPECT_TRUE(MainControl::IsGameOver());
    EXPECT_FALSE(Korvane_UI::UIHUB::instance->canvasGroup->Interactable());
    EXPECT_EQ(AutoSaves(), saves) << "a finished campaign is not saved";
    // An absolute value: the new campaign's clock starts at 0, so 60 means exactly one hour was
    // played.
    EXPECT_EQ(TimeControl::GetTotalMin(), 60) << "no hour after the one that ended it";
}

// Passing -1 asks for a space environment. Each round makes a choice, wipes it from memory and
// rebuilds it from the stored keys, as a load has to do.
TEST_F(GameSceneTest, SpaceEnvironmentsNeverRepeatAndTheKeysRebuildTheChoice) {
    Open(true);
    std::vector<int> picks;
    for (int i = 0; i < 30; ++i) {
        engine::Object* chosen = BattleEnvDB::GetEnvTemplate(-1);
        ASSERT_NE(chosen, nullptr);
        picks.push_back(BattleEnvDB::GetCurrentEnvIdx());
        EXPECT_EQ(engine::Settings::GetInt("KVB_EnvID_S", 0), 1);
        BattleEnvDB::currentEnvIdx = -1;  // forget the choice; the keys bring it back
        EXPECT_EQ(BattleEnvDB::GetEnvTemplateLoad(-1), chosen);
        EXPECT_EQ(BattleEnvDB::GetCurrentEnvIdx(), picks.back());
    }
    EXPECT_NE(picks.front(), 0) << "the first space battle of a run never takes the first";
    // With three space environments, a uniform draw that allowed repeats would get through these
    // 29 comparisons only about eight times in a million.
    for (std::size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]) << i;
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(GameSceneTest, ARunningBattleFromASlotIsRelaunchedWithoutFadeOrSave) {
    Open(true);
    LaunchToStart();
    // Kept in a local because Restart resets the static state; the relaunched battle must come
    // back in the same environment.
    const int envIdx = BattleEnvDB::GetCurrentEnvIdx();
    Restart();
    Open(false);
    EXPECT_TRUE(MainControl::IsInBattle());
    EXPECT_FALSE(UILoadingScreen::loadingDone) << "the loading screen stays up";
    EXPECT_TRUE(MainControl::IsBattleStarted());
    ASSERT_TRUE(RunUntil([] { return UILoadingScreen::loadingDone; }, 10.0f, kFrame));
    EXPECT_TRUE(GameControl::LoadingBattleComplete());
    EXPECT_FALSE(UILoadingScreen::waitForFadeBattle);
    EXPECT_EQ(Count(engine::LogLevel::Warning, "_LaunchBattle - is loading: true"), 1);
    // The relaunch saves nothing itself; the first turn's selection of a unit saves once.
    EXPECT_EQ(AutoSaves(), 1);
    EXPECT_EQ(BattleEnvDB::GetCurrentEnvIdx(), envIdx);
    EXPECT_TRUE(BattleEnvDB::inSpace);
    RunFor(1.1f, kFrame);
    // The loading flag outlives the loading screen and is down again within the 1.1 s just run.
    EXPECT_FALSE(MainControl::loadingBattle);
}

TEST_F(GameSceneTest, ARequestedBattleFromASlotOpensTheLaunchAgain) {
    Open(true);
    MainControl::SetInBattle();
    // Saved by hand, since the saves seen in other tests come with the launch, and this battle is
    // only requested.
    KVSave::Save();
    Restart();
    Open(false);
    EXPECT_TRUE(UILoadingScreen::loadingDone);
    // The hangar is not yet open on the first frame; it opens within the next five (0.1 s).
    EXPECT_FALSE(HUBHangerView::IsShowing());
    RunFor(0.1f, kFrame);
    EXPECT_TRUE(HUBHangerView::IsShowing());
    EXPECT_TRUE(MainControl::IsInBattle());
    EXPECT_FALSE(MainControl::IsBattleStarted());
}

// A saved battle's environment key edited in the keys kept beside the slot, one case each, so
// that their loads run side by side.
struct BadEnvironmentKey {
    // Names the case, both in failure messages and, with a capital first letter, in the test's
    // name.
    const char* what;
    // A plain function pointer, so the lambdas in the list below cannot capture anything.
    void (*edit)(nlohmann::json& keys);
    // Whether a battle is expected to be running once the loading screen has gone.
    bool built;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes, so it must stay in the same namespace as the struct.
void PrintTo(const BadEnvironmentKey& c, std::ostream* os) {
    *os << c.what;
}

class BadEnvironmentKeyTest : public GameSceneTest,
                              public ::testing::WithParamInterface<BadEnvironmentKey> {};

TEST_P(BadEnvironmentKeyTest, StillReleasesTheLoadingScreen) {
    using Json = nlohmann::json;
    const BadEnvironmentKey& c = GetParam();
    // Restarting before the first Open gives every case the same seed and an empty log.
    Restart();
    Open(true);
    LaunchToStart();
    // The keys kept beside the slot are what the load reads.
    SaveLoad::Flush();
    const auto path = engine::Files::DataPath("SaveDefault.battle");
    const auto bytes = engine::Files::ReadAll(path);
    ASSERT_TRUE(bytes.has_value());
    Json file = Json::parse(bytes->begin(), bytes->end());
    // The first entry belongs to the battle saved by this test. The edit has to be written back
    // before the next Open, which reads the file.
    c.edit(file["battles"][0]["keys"]);
    ASSERT_TRUE(engine::Files::WriteAll(path, file.dump()));
    Restart();
    Open(false);
    ASSERT_TRUE(
        RunUntil([] { return UILoadingScreen::loadingDone && !UILoadingScreen::waitForFadeBattle; },
                 10.0f, kFrame));
    // Whatever is wrong with the key, the load reports an error and falls back to environment 0,
    // and the battle is still built.
    EXPECT_GE(Count(engine::LogLevel::Error, "saved battle environment"), 1);
    EXPECT_EQ(MainControl::IsBattleStarted(), c.built);
    EXPECT_EQ(BattleEnvDB::GetCurrentEnvIdx(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BadEnvironmentKeyTest,
    ::testing::Values(
        BadEnvironmentKey{"missing", [](nlohmann::json& keys) { keys.erase("KVB_EnvID"); }, true},
        BadEnvironmentKey{"text",
                          [](nlohmann::json& keys) {
                              // A stored value is an object whose single member names its type,
                              // here {"string": "two"}, so this case has the right key with the
                              // wrong type.
                              keys["KVB_EnvID"] = {{"string", "two"}};
                          },
                          true},
        BadEnvironmentKey{"outside",
                          [](nlohmann::json& keys) {
                              // There are three space environments, so valid indices run from 0 to
                              // 2 and 99 lies beyond the end.
                              keys["KVB_EnvID"] = {{"int", 99}};
                          },
                          true},
        BadEnvironmentKey{"negative",
                          [](nlohmann::json& keys) {
                              keys["KVB_EnvID_S"] = {{"int", 1}};
                              keys["KVB_EnvID"] = {{"int", -5}};
                          },
                          true}),
    [](const ::testing::TestParamInfo<BadEnvironmentKey>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique within the suite. "missing" becomes "Missing". The cast to unsigned char is there
        // because std::toupper is undefined for negative values.
        std::string name = info.param.what;
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    });

TEST_F(GameSceneTest, NoBattleObjectEndsTheResumeAsALoss) {
    Open(true);
    LaunchToStart();
    Restart();
    // Open is written out here because the battle template has to be removed after Build has made
    // the scene but before its first frame runs.
    MainControl::startNewGame = false;
    GameSceneBuilder::Build();
    MainControl::instance->battleObj = {};  // a scene without the battle template
    Step(kFrame);
    ASSERT_TRUE(RunUntil([] { return UILoadingScreen::loadingDone; }, 10.0f, kFrame));
    // The missing template is reported once. The loading screen still goes away and the campaign
    // is no longer in battle, so the player is not left waiting for one.
    EXPECT_EQ(Count(engine::LogLevel::Error, "no battle can be built"), 1);
    EXPECT_FALSE(MainControl::IsInBattle());
    EXPECT_FALSE(UILoadingScreen::waitForFadeBattle);
}

}  // namespace
}  // namespace Korvane
