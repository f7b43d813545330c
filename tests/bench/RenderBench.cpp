#include "assets/models/BattleScene.h"
#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/sdl/App.h"
#include "platform/sdl/GlDevice.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

void FreshWorld() {
    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::Log::SetEchoToStderr(false);
}

// One frame of the battle-sized scene at 1280 x 720 with shadows and bloom, drawn by the OpenGL
// backend under SDL's offscreen driver (Mesa's software renderer here). Each iteration waits
// for the frame to finish; the counter "median_ms" is the median of the iterations' times.
void BM_DrawBattleScene(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    FreshWorld();
    if (!engine::App::Open({"Korvane benchmark", 1280, 720})) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    engine::Screen::SetDrawableSize(1280, 720);
    auto device = engine::GlDevice::Create();
    if (!device) {
        state.SkipWithError("the OpenGL backend does not start");
        return;
    }
    engine::Graphics::SetDevice(std::move(device));
    battle_scene::Build();
    engine::Graphics::RenderFrame();  // uploads meshes and textures
    glFinish();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::Graphics::RenderFrame();
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        ms.push_back(seconds * 1000.0);
        state.SetIterationTime(seconds);
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) state.counters["median_ms"] = ms[ms.size() / 2];
    engine::World::Clear();
    engine::Graphics::SetDevice(nullptr);
}
BENCHMARK(BM_DrawBattleScene)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// 10,000 ray casts against the colliders of the same scene: per iteration 5,000 picking rays
// from the camera through points of the grid and 5,000 sight rays between tiles (every hit,
// all layers but the tiles), as fog of war casts them.
void BM_TenThousandRayCasts(benchmark::State& state) {
    FreshWorld();
    const battle_scene::Scene scene = battle_scene::Build();
    const auto& tiles = scene.tilePositions;
    const glm::vec3 eye = scene.camera->GetTransform().Position();
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5000; ++i) {
            const glm::vec3 target = tiles[static_cast<std::size_t>(i * 7) % tiles.size()] +
                                     glm::vec3(0.1f * static_cast<float>(i % 5), 0.0f, 0.0f);
            engine::RaycastHit hit;
            hits += engine::Physics::Raycast(eye, target - eye, &hit, engine::Physics::kInfinity,
                                             engine::LayerMask::Of({28, 25}))
                        ? 1
                        : 0;
            const glm::vec3 from =
                tiles[static_cast<std::size_t>(i) % tiles.size()] + glm::vec3(0, 0.1f, 0);
            const glm::vec3 to =
                tiles[static_cast<std::size_t>(i * 13 + 5) % tiles.size()] + glm::vec3(0, 0.1f, 0);
            const float length = glm::distance(from, to) - 1.25f;
            hits += static_cast<int>(
                engine::Physics::RaycastAll(from, to - from, length, ~engine::LayerMask::Of(28))
                    .size());
        }
    }
    benchmark::DoNotOptimize(hits);
    engine::World::Clear();
}
BENCHMARK(BM_TenThousandRayCasts)->Unit(benchmark::kMillisecond);

}  // namespace
