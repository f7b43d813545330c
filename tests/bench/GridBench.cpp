// The battle grid on the headless backend: one whole generation of the battle's 13 x 8 grid in a
// ground environment (old grid destroyed, tiles, obstacles, block test, neighbour graph, cover),
// and 1,000 path searches between random walkable tiles of a generated map.
#include "assets/BattleEnvironments.h"
#include "assets/models/ModelLibrary.h"
#include "tactics/battle/BattleEnvDB.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/KVBattleEnvInfo.h"
#include "tactics/grid/AStar.h"
#include "tactics/grid/Grid.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/GridObstacleDB.h"
#include "tactics/grid/Tile.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/World.h"
#include "platform/headless/Headless.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Korvane;

// The battle's grid manager with the scene's values, in a ground environment.
GridManager& BattleGrid() {
    // The process id in the folder name keeps two runs at the same time apart, and both XDG
    // variables are overwritten before any engine call below, so that none of them can see the
    // user's own folders.
    const auto dir =
        std::filesystem::temp_directory_path() / ("korvane-bench-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count, so each call starts from an emptied world and builds everything anew.
    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::Log::SetEchoToStderr(false);
    // The fixed seed restarts the random sequence on every call, so the tile pairs drawn later
    // come from the same sequence in each run.
    engine::Random::InitState(2024);
    ModelLibrary::RegisterResources();

    // The holder is switched off before its components are added, so they join an inactive object;
    // the static instances and the factions are therefore set up by hand here.
    engine::Object& held = engine::Object::Create("Held");
    held.SetActive(false);
    GameControl::instance = &held.AddComponent<GameControl>();
    GameControl::instance->enableCover = true;
    GameControl::instance->enableFogOfWar = true;
    BattleEnvDB::instance = &held.AddComponent<BattleEnvDB>();
    auto& factions = held.AddComponent<FactionManager>();
    factions.factionList = {Faction(0, true), Faction(1, false)};
    factions.Init();

    engine::Object& battle = engine::Object::Create("BattleObject");
    battle.AddComponent<GridObstacleDB>();
    engine::Object& env = engine::Object::Instantiate(BattleEnvironments::Ground()[0]);
    env.GetTransform().SetParent(&battle.GetTransform(), false);
    env.GetTransform().SetLocalPosition({0.0f, -0.1f, 0.0f});
    BattleEnvDB::currentEnv = env.GetComponent<KVBattleEnvInfo>();

    engine::Object& managers = engine::Object::Create("GameControl", &battle.GetTransform());
    auto& grid = managers.AddComponent<GridManager>();
    // The fields are filled in before Init, which is called by hand once the environment and the
    // obstacle database are in place.
    grid.width = 13;
    grid.length = 8;
    grid.tileSize = 1.5f;
    grid.unwalkableRate = 0.1f;
    grid.gridColliderType = GridManager::Master;
    grid.generateGridOnStart = true;
    grid.Init();
    return grid;
}

// Only generation and the new grid's Init are timed; the scene is built once, before the loop.
void BM_GenerateBattleGrid(benchmark::State& state) {
    GridManager& grid = BattleGrid();
    for (auto _ : state) {
        grid.GenerateGrid();
        // The grid is reached through the manager each time, because GenerateGrid has just
        // replaced the one from the previous iteration.
        grid.grid->Init();
        benchmark::DoNotOptimize(GridManager::GetTileList().data());
        // A frame between battles frees what the old grid's destruction left for the safe
        // point, as the game's frames do.
        state.PauseTiming();
        engine::Headless::Step(0.0f);
        state.ResumeTiming();
    }
    engine::World::Clear();
}
BENCHMARK(BM_GenerateBattleGrid)->Unit(benchmark::kMillisecond);

// The pairs are drawn once before the loop, so every iteration repeats the same 1,000 searches and
// a result of 5 ms means 5 microseconds a search.
void BM_ThousandPathSearches(benchmark::State& state) {
    BattleGrid();
    std::vector<Tile*> walkable;
    for (Tile* t : GridManager::GetTileList())
        if (t->walkable) walkable.push_back(t);
    std::vector<std::pair<Tile*, Tile*>> pairs;
    for (int i = 0; i < 1000; ++i) {
        const auto n = static_cast<std::int32_t>(walkable.size());
        // Both ends are drawn independently, so a pair may hold the same tile twice.
        pairs.emplace_back(walkable[static_cast<std::size_t>(engine::Random::Range(0, n))],
                           walkable[static_cast<std::size_t>(engine::Random::Range(0, n))]);
    }
    for (auto _ : state) {
        std::size_t steps = 0;
        // Summing the path lengths gives each search a result that is used, so the compiler cannot
        // drop the work.
        for (const auto& [from, to] : pairs) steps += AStar::SearchWalkableTile(from, to).size();
        benchmark::DoNotOptimize(steps);
    }
    engine::World::Clear();
}
BENCHMARK(BM_ThousandPathSearches)->Unit(benchmark::kMillisecond);

}  // namespace
