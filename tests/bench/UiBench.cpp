#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/World.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/App.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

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

// One frame's layout and drawing, the texts as they were (their layouts are cached).
void BM_UiFrame200Rows(benchmark::State& state) {
    Start();
    const bool gl = engine::App::Open({"Korvane benchmark", 1280, 800});
    engine::World::SetBackend({nullptr, [] { glClear(GL_COLOR_BUFFER_BIT); }});
    BuildRows();
    engine::Headless::Step();
    for (auto _ : state) {
        engine::Headless::Step();
        if (gl) glFinish();
    }
    state.counters["quads"] = static_cast<double>(engine::UiRenderer::LastQuadCount());
    state.counters["gl"] = gl ? 1 : 0;
    engine::World::SetBackend({});
    engine::World::Clear();
    engine::App::Close();
}
BENCHMARK(BM_UiFrame200Rows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same frame with every row's text changed, so every text is laid out again.
void BM_UiFrame200RowsAllTextsChanged(benchmark::State& state) {
    Start();
    const bool gl = engine::App::Open({"Korvane benchmark", 1280, 800});
    engine::World::SetBackend({nullptr, [] { glClear(GL_COLOR_BUFFER_BIT); }});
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
    engine::World::SetBackend({});
    engine::World::Clear();
    engine::App::Close();
}
BENCHMARK(BM_UiFrame200RowsAllTextsChanged)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
