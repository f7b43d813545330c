#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/EncManager.h"
#include "ui/campaign/UITopPanel.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/headless/Headless.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// One game hour: 60 fixed steps of 0.02 s, one per frame, with the clock running; the last step
// runs the hourly step (upkeep, encounter and quest steps, automatic save line, new-hour event).
// Each iteration steps until the next hour has passed.
void BM_OneCampaignHourOfFixedSteps(benchmark::State& state) {
    // The automatic save writes a log line; keep it out of the user's data folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("korvane-bench-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::Log::SetEchoToStderr(false);
    engine::Time::SetFixedDeltaTime(0.02f);

    engine::Object& scene = engine::Object::Create("GameScene");
    scene.AddComponent<Korvane_UI::UITopPanel>();
    scene.AddComponent<Korvane::TimeControl>();
    Korvane::MainControl::startNewGame = true;
    scene.AddComponent<Korvane::MainControl>();
    engine::Headless::Step(0.0f);
    Korvane::TimeControl::ResumeGame();
    int hours = 0;
    Korvane::TimeControl::onNewHourE.Add([&hours] { ++hours; });

    // An hourly step may open an encounter, which stops the clock until the player answers it:
    // it is closed at once, as a player with nothing to say would, and the clock goes on.
    int encounters = 0;
    double steps = 0;
    bool stalled = false;
    for (auto _ : state) {
        // Enough supplies that the campaign never ends during the run.
        Korvane::RscControl::supplies = 1000000;
        const int target = hours + 1;
        for (int i = 0; hours < target && !stalled; ++i, ++steps) {
            if (Korvane::TimeControl::IsPaused()) {
                Korvane::EncManager::EndEncounter();
                Korvane::TimeControl::ResumeGame();
                ++encounters;
            }
            engine::Headless::Step(0.02f);
            stalled = i >= 600;
        }
    }
    if (stalled || hours != static_cast<int>(state.iterations()))
        state.SkipWithError("an hour went missing");
    state.counters["steps_per_hour"] = steps / static_cast<double>(state.iterations());
    state.counters["encounters"] = encounters;

    engine::World::Clear();
    engine::Log::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_OneCampaignHourOfFixedSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
