// The reload soak's campaign played by the automatic player, and the saves taken in a battle.
//
// The campaign of 1,000 game hours is measured with its hourly saves; the same run also times
// one extra automatic save at every game day's start, and the figure without saves is the run's
// time less the hourly saves at that measured cost (the game has no switch that turns its
// automatic save off). Each timed save is split into what the game's thread spends in the call
// (wall and CPU time: the record serialised and checked, the files queued) and the wait for the
// background writer's file syncs that follows it, which a running game never waits for.
// The CPU column is the game thread's own time (the benchmark's thread); the counters add it
// and the whole process's, which also holds the background writer and the start-up workers.
#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "save/KVSave.h"
#include "save/SaveLoad.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/units/Unit.h"
#include "ui/campaign/UIEncounter.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessPlatform.h"

#include "support/CampaignPlayer.h"
#include "support/FreshProgram.h"

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace Korvane;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 0.02f;

// A fresh program in a data folder of the benchmark's own (stored settings and slot files kept),
// and the game scene of a new campaign or of a load of `slot`.
void Program(std::uint32_t seed, bool newGame, std::int32_t slot) {
    static const auto dir = [] {
        const auto d = std::filesystem::temp_directory_path() /
                       ("korvane-soak-bench-" + std::to_string(::getpid()));
        ::setenv("XDG_DATA_HOME", d.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", d.c_str(), 1);
        return d;
    }();
    (void)dir;
    Korvane::testing::FreshProgram(seed, kFrame);
    MainControl::startNewGame = newGame;
    MainControl::loadSlotIdx = slot;
    GameSceneBuilder::Build();
    engine::Headless::Step(kFrame);
}

void NewCampaign(std::uint32_t seed) {
    Program(seed, true, 0);
}

// The CPU time of the calling thread, and of the whole process.
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double ThreadCpuSeconds() {
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}
double ProcessCpuSeconds() {
    return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_SoakCampaign1000HoursWithHourlySaves(benchmark::State& state) {
    double total = 0, saveCost = 0, saveCpu = 0, writeWait = 0, threadCpu = 0, processCpu = 0;
    int hourlySaves = 0, campaigns = 0;
    std::int64_t readBacks = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double threadStart = ThreadCpuSeconds(), processStart = ProcessCpuSeconds();
        Clock::duration extra{}, written{};
        double cpu = 0;
        int timed = 0, minutes = 0;
        std::uint32_t seed = 1;
        while (minutes < 1000 * 60) {
            if (campaigns > 0) readBacks += SaveLoad::readBackChecks;
            NewCampaign(seed);
            Korvane::testing::CampaignPlayer player(seed++);
            ++campaigns;
            int last = TimeControl::GetTotalMin(), lastDay = TimeControl::GetDay();
            TimeControl::onNewHourE.Add([&] { ++hourlySaves; });
            while (minutes < 1000 * 60 && !MainControl::IsGameOver()) {
                player.Act();
                engine::Headless::Step(kFrame);
                const int m = TimeControl::GetTotalMin();
                if (m > last) minutes += m - last;
                last = m;
                if (TimeControl::GetDay() != lastDay && !MainControl::IsInBattle()) {
                    lastDay = TimeControl::GetDay();
                    const auto s = Clock::now();
                    const double c = ThreadCpuSeconds();
                    KVSave::Save();
                    cpu += ThreadCpuSeconds() - c;
                    const auto queued = Clock::now();
                    extra += queued - s;
                    SaveLoad::Flush();
                    written += Clock::now() - queued;
                    ++timed;
                }
            }
        }
        readBacks += SaveLoad::readBackChecks;
        total = Seconds(Clock::now() - start - extra - written);
        // The writer's last files are the run's too.
        SaveLoad::Flush();
        threadCpu = ThreadCpuSeconds() - threadStart;
        processCpu = ProcessCpuSeconds() - processStart;
        saveCost = timed ? Seconds(extra) / timed : 0.0;
        saveCpu = timed ? cpu / timed : 0.0;
        writeWait = timed ? Seconds(written) / timed : 0.0;
    }
    state.counters["campaigns"] = campaigns;
    state.counters["hourly_saves"] = hourlySaves;
    state.counters["with_saves_s"] = total;
    state.counters["save_ms"] = saveCost * 1e3;
    state.counters["save_cpu_ms"] = saveCpu * 1e3;
    state.counters["write_wait_ms"] = writeWait * 1e3;
    state.counters["without_saves_s"] = total - hourlySaves * saveCost;
    state.counters["game_thread_cpu_s"] = threadCpu;
    state.counters["process_cpu_s"] = processCpu;
    // The saves whose record was decoded again to check it reads back (the others were laid
    // out as one that did).
    state.counters["read_back_checks"] = static_cast<double>(readBacks);
    engine::World::Clear();
}
BENCHMARK(BM_SoakCampaign1000HoursWithHourlySaves)->Iterations(1)->Unit(benchmark::kSecond);

// A new campaign's game scene built and run through its first twelve frames (what each
// campaign of the soak pays before its first hour: the sound bank, portraits, textures, the
// screens and whatever the scene makes on its first frames).
void BM_GameSceneStartOfANewCampaign(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        NewCampaign(seed++);
        for (int i = 0; i < 11; ++i) engine::Headless::Step(kFrame);
    }
    engine::World::Clear();
}
BENCHMARK(BM_GameSceneStartOfANewCampaign)->Unit(benchmark::kMillisecond);

// A new campaign's first battle, running and on the player's turn.
bool BattleRunning() {
    NewCampaign(7);
    MainControl::SetInBattle();
    MainControl::LaunchBattle(false);
    if (!engine::Headless::RunUntil([] { return MainControl::IsBattleStarted(); }, 10.0f, kFrame))
        return false;
    // A unit of the battle for the selections to act on.
    GameControl* control = GameControl::instance.Get();
    if (!control) return false;
    engine::Transform* battle = control->GetTransform().Parent();
    Unit& unit = engine::Object::Create("Unit", battle).AddComponent<Unit>();
    GameControl::SelectUnit(&unit, false);
    return GameControl::GetSelectedUnit() == &unit;
}

void BM_SaveMidBattle(benchmark::State& state) {
    if (!BattleRunning()) return state.SkipWithError("the battle did not start");
    for (auto _ : state) KVSave::Save();
    engine::World::Clear();
}
BENCHMARK(BM_SaveMidBattle)->Unit(benchmark::kMicrosecond);

void BM_SaveBattlePerReselection(benchmark::State& state) {
    if (!BattleRunning()) return state.SkipWithError("the battle did not start");
    for (auto _ : state) GameControl::ReselectUnit();
    engine::World::Clear();
}
BENCHMARK(BM_SaveBattlePerReselection)->Unit(benchmark::kMicrosecond);

// A battle saved to slot 3 while it runs, loaded into a fresh program until the player may give
// the first order: the game scene built, the battle rebuilt from its own settings, its units
// and pickups restored and the start-up turn change done.
void BM_LoadResumedBattle(benchmark::State& state) {
    if (!BattleRunning()) return state.SkipWithError("the battle did not start");
    if (!KVSave::SaveManual(3)) return state.SkipWithError("the battle was not saved");
    const auto playersMove = [] {
        return MainControl::IsBattleStarted() && GameControl::GetGamePhase() == _GamePhase::Play &&
               FactionManager::IsPlayerTurn() && TurnControl::ClearToProceed();
    };
    for (auto _ : state) {
        Program(8, false, 3);
        if (!engine::Headless::RunUntil(playersMove, 30.0f, kFrame))
            return state.SkipWithError("the saved battle was not resumed");
    }
    engine::World::Clear();
}
BENCHMARK(BM_LoadResumedBattle)->Unit(benchmark::kMillisecond);

}  // namespace
