/*
 * Times batches of 97 downward rays against a generated field of colliders, once with the field at
 * rest and once with a tile moving before each ray. Both benchmarks clear the world, lay tiles out
 * row by row on a near-square field, and cast at points computed from the ray's index, so every
 * iteration repeats the same queries. They share the engine's global world, and the first also
 * changes the global broad-phase switch, which it has to put back before it ends.
 */
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/HexCollider.h"
#include "platform/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The grid generation's block test: 97 rays straight down over a field of colliders (hex
// tiles under one grid object, with a box standing on every seventh), with the tree and with
// the plain loop over every collider in one run. Arguments: colliders, tree on (1) or off (0).
void BM_DownwardRays(benchmark::State& state) {
    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::Log::SetEchoToStderr(false);
    const int count = static_cast<int>(state.range(0));
    engine::BroadPhase::SetEnabled(state.range(1) != 0);
    engine::Object& grid = engine::Object::Create("Grid");
    // The smallest square that holds all tiles: 1,000 gives 32, with 31 full rows and 8 tiles in
    // the last; 4,000 gives 64.
    const int side = static_cast<int>(std::ceil(std::sqrt(count)));
    for (int i = 0; i < count; ++i) {
        engine::Object& tile = engine::Object::Create("Tile", &grid.GetTransform());
        const float x = 1.5f * static_cast<float>(i % side),
                    z = 1.3f * static_cast<float>(i / side);
        // Odd rows shift by half a tile to make the hex pattern: with 32 a row, tile 33 is in row
        // 1, column 1, at x = 1.5 + 0.75 = 2.25 and z = 1.3.
        tile.GetTransform().SetLocalPosition({x + (i / side % 2) * 0.75f, 0.0f, z});
        // The box takes the place of the hex, so each tile has one collider and the total stays
        // equal to count.
        if (i % 7 == 0) {
            tile.AddComponent<engine::BoxCollider>(glm::vec3(1.0f, 2.0f, 1.0f),
                                                   glm::vec3(0.0f, 1.0f, 0.0f));
        } else {
            auto& hex = tile.AddComponent<engine::HexCollider>();
            hex.radius = 0.75f;
            hex.height = 0.04f;
        }
    }
    const float extent = 1.5f * static_cast<float>(side);
    int hits = 0;
    for (auto _ : state) {
        for (int r = 0; r < 97; ++r) {
            // The remainder wraps the points into the field's width: for 1,000 colliders the
            // extent is 48, so ray 7 has x = 51.17 - 48 = 3.17. Rows are only 1.3 apart and end at
            // z = 40.3, so some rays, such as ray 14 at z = 44.38, pass beyond them and miss.
            const float x = std::fmod(static_cast<float>(r) * 7.31f, extent);
            const float z = std::fmod(static_cast<float>(r) * 3.17f, extent);
            engine::RaycastHit hit;
            if (engine::Physics::Raycast({x, 20.0f, z}, {0.0f, -1.0f, 0.0f}, &hit)) ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
    // Hits add up over all iterations, hence the division; equal figures with the tree on and off
    // show that both ways find the same number of hits.
    state.counters["hits_per_pass"] = static_cast<double>(hits) / state.iterations();
    // The next benchmark does not set this switch itself, so it is turned on again here.
    engine::BroadPhase::SetEnabled(true);
    engine::World::Clear();
}
BENCHMARK(BM_DownwardRays)
    ->ArgNames({"colliders", "tree"})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({4000, 1})
    ->Args({4000, 0})
    ->Unit(benchmark::kMillisecond);

// The same rays while one tile moves before each ray (a unit walking across the field): the
// tree is refitted between queries.
void BM_DownwardRaysWhileOneMoves(benchmark::State& state) {
    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::Log::SetEchoToStderr(false);
    const int count = static_cast<int>(state.range(0));
    engine::Object& grid = engine::Object::Create("Grid");
    const int side = static_cast<int>(std::ceil(std::sqrt(count)));
    engine::Object* mover = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::Object& tile = engine::Object::Create("Tile", &grid.GetTransform());
        tile.GetTransform().SetLocalPosition(
            {1.5f * static_cast<float>(i % side), 0.0f, 1.3f * static_cast<float>(i / side)});
        tile.AddComponent<engine::BoxCollider>(glm::vec3(1.0f, 0.1f, 1.0f));
        // After the loop this is the last tile created.
        mover = &tile;
    }
    const float extent = 1.5f * static_cast<float>(side);
    int hits = 0;
    for (auto _ : state) {
        for (int r = 0; r < 97; ++r) {
            const float x = std::fmod(static_cast<float>(r) * 7.31f, extent);
            const float z = std::fmod(static_cast<float>(r) * 3.17f, extent);
            // The tile is put right under the coming ray and above the others at y = 0, so the ray
            // meets it at its new place.
            mover->GetTransform().SetLocalPosition({x, 0.5f, z});
            engine::RaycastHit hit;
            if (engine::Physics::Raycast({x, 20.0f, z}, {0.0f, -1.0f, 0.0f}, &hit)) ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
    engine::World::Clear();
}
BENCHMARK(BM_DownwardRaysWhileOneMoves)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
