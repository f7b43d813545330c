// Whole battles, played headless to their end: each seed starts a new campaign in the game
// scene, launches a battle from the hangar and lets two computer-controlled sides fight it out,
// the hostile side by the battle's AI and the player's side by a driver that orders through the
// battle's input. Every battle must end in one result and one return to the campaign within a
// turn bound; after every turn each unit stands on one tile that points back to it and the
// unit counts agree; nothing logs an error.
//
// The default run plays KORVANE_SOAK_BATTLES (24 unless set) battles per suite, on the force a
// battle generates by default and on forces generated for every faction, difficulty, unit-type
// odds table and campaign length the encounters use. The suite summary (battles, results,
// turns, fail-safe rescues, time) is printed at the end, with one line per battle whose trace
// mixes every unit's tile and hit points after each turn (equal traces, the same battle). Budget:
// well under a minute per suite on the default count; set the variable higher for a longer soak.
#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "core/_Fac.h"
#include "encounters/BattleGenerator.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "support/BattleDriver.h"
#include "support/BattleReportReader.h"
#include "support/DialogueWalker.h"
#include "support/KorvaneTest.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Korvane {
namespace {

constexpr float kLoadFrame = 0.02f;
// Frames of 0.1 s of game time: long enough for a quick soak, short enough that a shot and a
// destruction fit inside the action lock's fail-safe as they do at the game's own frame rate.
constexpr float kPlayFrame = 0.1f;
constexpr int kTurnBound = 80;            // turns of either side
constexpr float kSecondsBound = 3600.0f;  // game seconds from launch to the hub

int SoakBattles() {
    const char* v = std::getenv("KORVANE_SOAK_BATTLES");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 24;
}

// What one battle did.
struct BattleRecord {
    std::uint32_t seed = 0;
    bool won = false;
    bool surrendered = false;
    int turns = 0;
    int retreats = 0;
    int failSafes = 0;
    int gameOvers = 0;
    int endBattles = 0;
    int reportPresses = 0;  // buttons pressed on the battle report
    double seconds = 0.0;   // wall-clock, launch to the hub
    // Where every unit stood and what it had left after each turn, mixed into one number: two
    // runs of a seed that print the same played the same battle.
    std::uint64_t trace = 14695981039346656037ull;

    void Mix(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            trace ^= (v >> (8 * i)) & 0xffu;
            trace *= 1099511628211ull;
        }
    }
};

// The totals of a suite, printed when it ends.
struct Summary {
    std::vector<BattleRecord> battles;
    double wallSeconds = 0.0;

    void Print(const char* title) const {
        if (battles.empty()) return;
        int won = 0, lost = 0, surrendered = 0, retreats = 0, failSafes = 0, turns = 0;
        int minTurns = battles.front().turns, maxTurns = 0;
        for (const BattleRecord& b : battles) {
            won += b.won;
            lost += !b.won;
            surrendered += b.surrendered;
            retreats += b.retreats;
            failSafes += b.failSafes;
            turns += b.turns;
            minTurns = std::min(minTurns, b.turns);
            maxTurns = std::max(maxTurns, b.turns);
        }
        std::printf(
            "[ soak     ] %s: %zu battles, %d won (%d by surrender), %d lost, %d units "
            "retreated; turns %d..%d, mean %.1f; %d fail-safe rescues; %.1f s\n",
            title, battles.size(), won, surrendered, lost, retreats, minTurns, maxTurns,
            static_cast<double>(turns) / static_cast<double>(battles.size()), failSafes,
            wallSeconds);
        for (const BattleRecord& b : battles)
            std::printf(
                "[ soak     ]   seed %u: %s%s, %d turns, %d retreated, %d fail-safe, "
                "trace %016llx\n",
                b.seed, b.won ? "won" : "lost", b.surrendered ? " by surrender" : "", b.turns,
                b.retreats, b.failSafes, static_cast<unsigned long long>(b.trace));
    }
};

// The hostile force of a battle: the one the battle generates by default, or one generated for
// the seed's faction, difficulty, odds table and campaign length.
struct Force {
    bool generated = false;
    std::int32_t wonBattles = 0;
    _Fac faction = _Fac::Rand;
    float difMul = 1.0f;
    std::vector<float> odds;

    std::string Describe() const {
        if (!generated) return "default force";
        std::ostringstream s;
        s << "faction " << static_cast<int>(faction) << ", x" << difMul << ", " << wonBattles
          << " wins, odds {";
        for (float o : odds) s << o << ' ';
        s << '}';
        return s.str();
    }
};

Force GeneratedForce(std::uint32_t seed) {
    // The unit-type odds tables the encounters start battles with, after their correction.
    static const std::vector<std::vector<float>> kOdds = {{},
                                                          {1.0f, 0.0f, 0.0f, 1.0f},
                                                          {0.0f, 0.0f, 0.0f, 1.0f},
                                                          {1.0f, 0.0f, 0.5f, 0.5f},
                                                          {0.25f, 0.0f, 0.0f, 1.0f}};
    static const float kMul[] = {0.5f, 0.75f, 1.0f, 1.2f, 1.5f, 2.0f};
    Force f;
    f.generated = true;
    f.faction = static_cast<_Fac>(seed % 5);  // 0 to 3, then Rand
    f.difMul = kMul[seed % 6];
    f.odds = kOdds[(seed / 5) % kOdds.size()];
    f.wonBattles = static_cast<std::int32_t>((seed * 7) % 41);
    return f;
}

class BattleSoakTest : public KorvaneTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        engine::Time::SetFixedDeltaTime(0.02f);
    }

    // A new campaign in the game scene, its first frame run.
    void OpenCampaign() {
        MainControl::startNewGame = true;
        MainControl::loadSlotIdx = 0;
        GameSceneBuilder::Build();
        Step(kLoadFrame);
    }

    // Each unit on one tile that points back to it; each occupied tile held by a unit of the
    // battle; the sides' lists and the counts in step with the battle's list.
    void CheckUnitsAndTiles(int turn) {
        const FactionManager* fm = FactionManager::instance.Get();
        ASSERT_NE(fm, nullptr) << "turn " << turn;
        std::set<const Unit*> units;
        std::set<const Tile*> tiles;
        for (const auto& ref : fm->allUnitList) {
            const Unit* u = ref.Get();
            ASSERT_NE(u, nullptr) << "turn " << turn << ": a gone unit is still listed";
            EXPECT_TRUE(units.insert(u).second) << "turn " << turn << ": listed twice";
            const Tile* t = u->tile.Get();
            ASSERT_NE(t, nullptr) << "turn " << turn << ": " << u->GetObject().Name()
                                  << " stands on no tile";
            EXPECT_EQ(t->GetUnit(), u) << "turn " << turn << ": the tile of "
                                       << u->GetObject().Name() << " holds another unit";
            EXPECT_TRUE(tiles.insert(t).second) << "turn " << turn << ": two units on a tile";
        }
        std::size_t occupied = 0;
        for (const Tile* t : GridManager::GetTileList()) {
            if (!t || !t->GetUnit()) continue;
            ++occupied;
            EXPECT_TRUE(units.count(t->GetUnit()))
                << "turn " << turn << ": tile " << t->index << " holds a unit not in the battle";
        }
        EXPECT_EQ(occupied, units.size()) << "turn " << turn;
        std::size_t inSides = 0;
        for (const Faction& f : FactionManager::GetFactionList())
            for (const auto& ref : f.allUnitList) {
                ++inSides;
                EXPECT_TRUE(units.count(ref.Get()))
                    << "turn " << turn << ": a unit of side " << f.ID << " is not in the battle";
                if (const Unit* u = ref.Get()) {
                    EXPECT_EQ(u->factionID, f.ID) << "turn " << turn;
                }
            }
        EXPECT_EQ(inSides, units.size()) << "turn " << turn;
        EXPECT_EQ(FactionManager::GetTotalUnitCount() + joined_,
                  static_cast<std::int32_t>(units.size()))
            << "turn " << turn;
    }

    // The units' tiles and hit points of this moment into the battle's trace.
    static void Trace(BattleRecord& rec) {
        rec.Mix(static_cast<std::uint64_t>(rec.turns));
        for (const auto& ref : FactionManager::instance->allUnitList) {
            const Unit* u = ref.Get();
            if (!u) continue;
            std::uint32_t hp = 0;
            std::memcpy(&hp, &u->HP, sizeof hp);
            rec.Mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(u->instanceID)) << 32 |
                    static_cast<std::uint32_t>(u->tile ? u->tile->index : -1));
            rec.Mix(hp);
        }
    }

    // Plays one battle from launch until the hub is back.
    BattleRecord Play(std::uint32_t seed, const Force& force) {
        BattleRecord rec;
        rec.seed = seed;
        engine::Random::InitState(seed);
        OpenCampaign();
        Dravik::animationSpeed = 2;  // skip mode
        if (force.generated) {
            MainControl::SetTotalBattleCount(force.wonBattles);
            MainControl::SetTotalBattleWonCount(force.wonBattles);
            BattleGenerator::GenerateHostile(force.faction, force.difMul, force.odds);
            EXPECT_FALSE(BattleGenerator::GetHostileList().empty()) << force.Describe();
        } else {
            BattleGenerator::ClearHostileList();
        }

        testing::BattleDriver driver(seed * 2654435761u);
        testing::DialogueWalker walker([this](float s) { RunFor(s, kLoadFrame); });
        bool checkDue = false;
        Dravik::onGameOverE.Add([&](bool) { ++rec.gameOvers; });
        Dravik::onNewTurnE.Add([&](bool) {
            ++rec.turns;
            driver.NewTurn();
            checkDue = true;
        });
        Dravik::onNewUnitE.Add([this](Unit*) { ++joined_; });
        int lostMessages = 0;
        MainControl::onGameMessageE.Add([&](const std::string& m, const glm::vec4&) {
            lostMessages += m.rfind("You have lost", 0) == 0;
        });
        const std::int32_t wonBefore = MainControl::GetTotalBattleWonCount();
        const auto wallStart = std::chrono::steady_clock::now();

        MainControl::SetInBattle();
        MainControl::LaunchBattle(false);
        EXPECT_TRUE(RunUntil([] { return MainControl::IsBattleStarted(); }, 20.0f, kLoadFrame))
            << "the battle never started";
        const double start = engine::Time::TimeSinceStart();
        bool wasInBattle = MainControl::IsInBattle();
        while (engine::Time::TimeSinceStart() - start < kSecondsBound) {
            Step(kPlayFrame);
            const bool inBattle = MainControl::IsInBattle();
            rec.endBattles += wasInBattle && !inBattle;
            wasInBattle = inBattle;
            if (!inBattle) {
                if (Korvane_UI::UIHUB::instance &&
                    Korvane_UI::UIHUB::instance->canvasGroup->Interactable())
                    break;
                continue;
            }
            // A window of the campaign: the enemy's surrender offer, taken or turned down, or
            // any other page, read and answered with its first open choice.
            if (Korvane_UI::UIEncounter::IsShowing() && Korvane_UI::UIEncounter::GetNode()) {
                Answer(walker, (seed + static_cast<std::uint32_t>(rec.turns)) % 2 == 1);
                continue;
            }
            GameControl* control = GameControl::instance.Get();
            if (!control) continue;
            // The report is read: the lost mechs salvaged on odd seeds, then both pages left.
            if (control->waitingForUI) {
                if (testing::BattleReportReader::Read(seed % 2 == 1)) ++rec.reportPresses;
                continue;
            }
            if (GameControl::GetGamePhase() != _GamePhase::Play) continue;
            if (checkDue && TurnControl::ClearToProceed()) {
                checkDue = false;
                CheckUnitsAndTiles(rec.turns);
                if (HasFatalFailure()) break;
                Trace(rec);
            }
            if (rec.turns > kTurnBound) break;
            driver.Act();
        }
        rec.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        // A while longer: nothing ends the battle a second time.
        RunFor(2.0f, kPlayFrame);

        const std::string what = "seed " + std::to_string(seed) + ", " + force.Describe();
        EXPECT_LE(rec.turns, kTurnBound) << what;
        EXPECT_EQ(rec.gameOvers, 1) << what;
        EXPECT_EQ(rec.endBattles, 1) << what;
        EXPECT_GE(rec.reportPresses, 1) << what << ": the battle ended without its report";
        EXPECT_FALSE(MainControl::IsInBattle()) << what;
        EXPECT_EQ(GameControl::instance, nullptr) << what << ": the battle is still there";
        rec.won = GameControl::GetBattleWon();
        rec.surrendered =
            rec.won && walker.steps.end() != std::find(walker.steps.begin(), walker.steps.end(),
                                                       std::string("pick: Yes"));
        // One return to the campaign, with the result's own consequence once (a loss costs
        // supplies, which pickups may have raised meanwhile, so its message is what counts).
        EXPECT_EQ(MainControl::GetTotalBattleWonCount() - wonBefore, rec.won ? 1 : 0) << what;
        EXPECT_EQ(lostMessages, rec.won ? 0 : 1) << what;
        rec.retreats = CountLine(engine::LogLevel::Info, "retreat");
        rec.failSafes = CountLog(engine::LogLevel::Warning, "fail safe to the rescue");
        EXPECT_EQ(CountLog(engine::LogLevel::Error, ""), 0) << what << "\n" << Errors();
        return rec;
    }

    static void Answer(testing::DialogueWalker& walker, bool acceptSurrender) {
        walker.ReadPages();
        const std::vector<std::string> labels = walker.Labels();
        if (labels.empty()) {
            walker.Continue();
            return;
        }
        if (std::find(labels.begin(), labels.end(), "Yes") != labels.end() &&
            std::find(labels.begin(), labels.end(), "No") != labels.end()) {
            walker.Pick(acceptSurrender ? "Yes" : "No");
            return;
        }
        for (const auto& c : walker.Choices())
            if (c.enabled) {
                walker.Pick(c.label);
                return;
            }
        ADD_FAILURE() << "a page with no open choice";
        Korvane_UI::UIEncounter::EndNode();
    }

    int CountLine(engine::LogLevel level, const std::string& text) const {
        int n = 0;
        for (const auto& [l, t] : LogLines()) n += l == level && t == text;
        return n;
    }
    std::string Errors() const {
        std::string out;
        for (const auto& [l, t] : LogLines())
            if (l == engine::LogLevel::Error) out += t + "\n";
        return out;
    }

    std::int32_t joined_ = 0;  // units that joined the battle during play
};

Summary defaultForce;
Summary generatedForce;

class DefaultForceSoak : public BattleSoakTest {
protected:
    static void TearDownTestSuite() { defaultForce.Print("default force"); }
};
class GeneratedForceSoak : public BattleSoakTest {
protected:
    static void TearDownTestSuite() { generatedForce.Print("generated forces"); }
};

TEST_P(DefaultForceSoak, TheBattleIsPlayedToOneEnd) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto seed = static_cast<std::uint32_t>(1000 + GetParam());
    defaultForce.battles.push_back(Play(seed, Force{}));
    defaultForce.wallSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

TEST_P(GeneratedForceSoak, TheBattleIsPlayedToOneEnd) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto seed = static_cast<std::uint32_t>(GetParam());
    generatedForce.battles.push_back(Play(seed, GeneratedForce(seed)));
    generatedForce.wallSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

INSTANTIATE_TEST_SUITE_P(Seeds, DefaultForceSoak, ::testing::Range(0, SoakBattles()));
INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedForceSoak, ::testing::Range(0, SoakBattles()));

}  // namespace
}  // namespace Korvane
