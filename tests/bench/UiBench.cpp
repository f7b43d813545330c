#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/World.h"
#include "platform/headless/Headless.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/sdl/App.h"
#include "platform/sdl/GlDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace {

// A screen of 200 text rows in four columns under a grid layout, every row visible.
std::vector<engine::Text*> BuildRows() {
    engine::Object& root = engine::Object::Create("Canvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    engine::Object& grid = engine::Object::Create("Grid", &root.GetTransform());
    auto& rect = grid.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize({316, 15});
    layout.SetSpacing({4, 1});
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 4);
    std::vector<engine::Text*> texts;
    for (int i = 0; i < 200; ++i) {
        engine::Object& row =
            engine::Object::Create("Item" + std::to_string(i + 1), &grid.GetTransform());
        row.AddComponent<engine::RectTransform>();
        row.AddComponent<engine::Image>().SetColor({0.12f, 0.15f, 0.2f, 1});
        engine::Object& label = engine::Object::Create("Text", &row.GetTransform());
        auto& lr = label.AddComponent<engine::RectTransform>();
        lr.SetAnchors({0, 0}, {1, 1});
        lr.SetSizeDelta({-8, 0});
        auto& text = label.AddComponent<engine::Text>();
        text.SetFontSize(12);
        text.SetAlignment(engine::TextAnchor::MiddleLeft);
        text.SetText("<b>" + std::to_string(i + 1) + "</b> Pilot <color=#ffe1afff>Vance</color> " +
                     "hull 120 shield 45");
        texts.push_back(&text);
    }
    return texts;
}

void Start() {
    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::Log::SetEchoToStderr(false);
}

// A 1280 x 800 window with the OpenGL backend drawing every frame (cameras, then the
// interface's overlay pass); false, with the frame only laid out, when there is no OpenGL.
bool OpenGl() {
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (engine::App::IsOpen()) engine::App::Close();  // another benchmark's window size
    if (!engine::App::Open({"Korvane benchmark", 1280, 800})) return false;
    int w = 0, h = 0;
    engine::App::DrawableSize(w, h);
    engine::Screen::SetDrawableSize(w, h);
    auto device = engine::GlDevice::Create();
    if (!device) return false;
    engine::Graphics::SetDevice(std::move(device));
    return true;
}

void Draw() {
    engine::World::SetBackend({nullptr, [] { engine::Graphics::RenderFrame(); }});
}

void Finish() {
    engine::World::SetBackend({});
    engine::World::Clear();
    engine::Graphics::SetDevice(nullptr);
    engine::App::Close();
}

// One frame's layout and drawing, the texts as they were (their layouts are cached).
void BM_UiFrame200Rows(benchmark::State& state) {
    Start();
    const bool gl = OpenGl();
    Draw();
    BuildRows();
    engine::Headless::Step();
    for (auto _ : state) {
        engine::Headless::Step();
        if (gl) glFinish();
    }
    state.counters["quads"] = static_cast<double>(engine::UiRenderer::LastQuadCount());
    state.counters["gl"] = gl ? 1 : 0;
    Finish();
}
BENCHMARK(BM_UiFrame200Rows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same frame with every row's text changed, so every text is laid out again.
void BM_UiFrame200RowsAllTextsChanged(benchmark::State& state) {
    Start();
    const bool gl = OpenGl();
    Draw();
    auto texts = BuildRows();
    engine::Headless::Step();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i]->SetText("<b>" + std::to_string(i + 1) +
                              "</b> Pilot <color=#ffe1afff>Vance</color> " + "hull " +
                              std::to_string(frame % 200) + " shield 45");
        engine::Headless::Step();
        if (gl) glFinish();
    }
    Finish();
}
BENCHMARK(BM_UiFrame200RowsAllTextsChanged)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
