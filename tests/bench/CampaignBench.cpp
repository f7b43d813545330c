#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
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

    for (auto _ : state) {
        // Enough supplies that the campaign never ends during the run.
        Korvane::RscControl::supplies = 1000000;
        for (int i = 0; i < 60; ++i) engine::Headless::Step(0.02f);
    }
    if (hours != static_cast<int>(state.iterations())) state.SkipWithError("an hour went missing");
    benchmark::DoNotOptimize(hours);

    engine::World::Clear();
    engine::Log::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_OneCampaignHourOfFixedSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
