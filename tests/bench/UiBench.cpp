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
#include "platform/ui/Font.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>

#if KORVANE_IMGUI
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The rows' layout and look, shared by our screen and the reference.
constexpr int kRows = 200;
constexpr int kColumns = 4;
constexpr glm::vec2 kCell{316, 15};
constexpr glm::vec2 kSpacing{4, 1};
constexpr float kFontSize = 12;
constexpr float kTextInset = 4;  // each side
constexpr glm::vec4 kRowColor{0.12f, 0.15f, 0.2f, 1};

// A row's text as our screen takes it, the number in bold and the pilot's name in colour: one
// string, written once in place (as a screen would build a label), with the numbers formatted
// as for the reference's parts (RowParts). Each side builds what its own interface takes, once
// per row and frame.
std::string RowMarkup(int row, int hull) {
    const std::string number = std::to_string(row + 1), figure = std::to_string(hull);
    constexpr std::string_view kOpen = "<b>", kName = "</b> Pilot <color=#ffe1afff>Vance</color>",
                               kHull = " hull ", kShield = " shield 45";
    std::string markup;
    markup.reserve(kOpen.size() + number.size() + kName.size() + kHull.size() + figure.size() +
                   kShield.size());
    markup.append(kOpen).append(number).append(kName).append(kHull).append(figure).append(kShield);
    return markup;
}

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The CPU and wall time spent in one stretch of every frame (an overlay pass, or a pair of
// passes on either side of one), summed over the frames.
struct Stopwatch {
    double cpu = 0, wall = 0, cpuStart = 0, wallStart = 0;
    void Start() {
        cpuStart = ThreadSeconds();
        wallStart = WallSeconds();
    }
    void Stop() {
        cpu += ThreadSeconds() - cpuStart;
        wall += WallSeconds() - wallStart;
    }
};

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
    layout.SetCellSize(kCell);
    layout.SetSpacing(kSpacing);
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, kColumns);
    std::vector<engine::Text*> texts;
    for (int i = 0; i < kRows; ++i) {
        engine::Object& row =
            engine::Object::Create("Item" + std::to_string(i + 1), &grid.GetTransform());
        row.AddComponent<engine::RectTransform>();
        row.AddComponent<engine::Image>().SetColor(kRowColor);
        engine::Object& label = engine::Object::Create("Text", &row.GetTransform());
        auto& lr = label.AddComponent<engine::RectTransform>();
        lr.SetAnchors({0, 0}, {1, 1});
        lr.SetSizeDelta({-2 * kTextInset, 0});
        auto& text = label.AddComponent<engine::Text>();
        text.SetFontSize(kFontSize);
        text.SetAlignment(engine::TextAnchor::MiddleLeft);
        text.SetText(RowMarkup(i, 120));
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

// Times the interface's own overlay pass (layout, geometry and its drawing calls) in the
// frames it is on for, from passes just before and just after it.
// The driver's share (the renderer's OpenGL calls) is summed apart.
// So are the vertices sent and the canvases made again (none, when nothing changed).
struct UiPassTimer {
    bool on = false;
    Stopwatch watch;
    double send = 0;
    double sentVertices = 0;
    double rebuilds = 0;
    double quads = 0, batches = 0;  // of the last frame on
    std::size_t rebuildsAtStart = 0;
    UiPassTimer() {
        engine::Graphics::AddOverlayPass(
            [this] {
                if (!on) return;
                watch.Start();
                rebuildsAtStart = engine::UiSystem::CanvasRebuildCount();
            },
            engine::UiSystem::kOverlayOrder - 1);
        engine::Graphics::AddOverlayPass(
            [this] {
                if (!on) return;
                watch.Stop();
                send += engine::UiRenderer::LastSendSeconds();
                sentVertices += static_cast<double>(engine::UiRenderer::LastSentVertexCount());
                rebuilds +=
                    static_cast<double>(engine::UiSystem::CanvasRebuildCount() - rebuildsAtStart);
                quads = static_cast<double>(engine::UiRenderer::LastQuadCount());
                batches = static_cast<double>(engine::UiRenderer::LastBatchCount());
            },
            engine::UiSystem::kOverlayOrder + 1);
    }
};

#if KORVANE_IMGUI

// The row's parts: the number in bold, the pilot's name in colour, the rest plain.
struct RowText {
    std::string number, before, name, after;
};
RowText RowParts(int row, int hull) {
    return {std::to_string(row + 1), " Pilot ", "Vance",
            " hull " + std::to_string(hull) + " shield 45"};
}
// Dear ImGui's own part of a frame of the rows (a filled rectangle and the row's text in DejaVu
// Sans at the same size, the number in bold and the name in colour), up to its draw data.
void ImGuiRowsFrame(ImFont* regular, ImFont* bold, int hull) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(engine::Screen::Width()),
                            static_cast<float>(engine::Screen::Height()));
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("Rows", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImU32 rowColor =
        ImGui::ColorConvertFloat4ToU32(ImVec4(kRowColor.r, kRowColor.g, kRowColor.b, kRowColor.a));
    const ImU32 white = IM_COL32(255, 255, 255, 255);
    const ImU32 nameColor = IM_COL32(0xff, 0xe1, 0xaf, 0xff);
    for (int i = 0; i < kRows; ++i) {
        const float x = static_cast<float>(i % kColumns) * (kCell.x + kSpacing.x);
        const float y = static_cast<float>(i / kColumns) * (kCell.y + kSpacing.y);
        draw->AddRectFilled(ImVec2(x, y), ImVec2(x + kCell.x, y + kCell.y), rowColor);
        const RowText t = RowParts(i, hull);
        ImVec2 pen(x + kTextInset, y + (kCell.y - kFontSize) * 0.5f);
        const auto text = [&](ImFont* font, ImU32 color, const std::string& s) {
            draw->AddText(font, kFontSize, pen, color, s.c_str(), s.c_str() + s.size());
            pen.x += font->CalcTextSizeA(kFontSize, 1e9f, 0.0f, s.c_str(), s.c_str() + s.size()).x;
        };
        text(bold, white, t.number);
        text(regular, white, t.before);
        text(regular, nameColor, t.name);
        text(regular, white, t.after);
    }
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::Render();
}

// The reference: Dear ImGui drawing the same rows (a filled rectangle and the row's text in
// DejaVu Sans at the same size, the number in bold and the name in colour) in the same window,
// in an overlay pass of the same frame, with its own OpenGL 3 backend. Immediate mode: the
// rows are sent again every frame, changed or not. It draws only in the frames it is on for.
class ImGuiRows {
public:
    ImGuiRows() {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        const engine::Font* regular = engine::Font::Get(engine::FontFace::Regular);
        const engine::Font* bold = engine::Font::Get(engine::FontFace::Bold);
        if (regular && bold) {
            regular_ = io.Fonts->AddFontFromFileTTF(regular->Path().c_str(), kFontSize);
            bold_ = io.Fonts->AddFontFromFileTTF(bold->Path().c_str(), kFontSize);
        }
        ok_ = regular_ && bold_ && ImGui_ImplOpenGL3_Init("#version 330 core");
        overlay_ =
            engine::Graphics::AddOverlayPass([this] { Frame(); }, engine::UiSystem::kOverlayOrder);
    }
    ~ImGuiRows() {
        engine::Graphics::RemoveOverlayPass(overlay_);
        if (ok_) ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
    }
    ImGuiRows(const ImGuiRows&) = delete;
    ImGuiRows& operator=(const ImGuiRows&) = delete;

    bool Ok() const { return ok_; }
    void SetOn(bool on) { on_ = on; }
    void SetHull(int hull) { hull_ = hull; }
    // The whole pass, and its part before the drawing calls (Dear ImGui's own code).
    const Stopwatch& Pass() const { return pass_; }
    const Stopwatch& Own() const { return own_; }
    int Quads() const { return quads_; }

private:
    void Frame() {
        if (!ok_ || !on_) return;
        pass_.Start();
        own_.Start();
        ImGui_ImplOpenGL3_NewFrame();
        ImGuiRowsFrame(regular_, bold_, hull_);
        own_.Stop();
        ImDrawData* data = ImGui::GetDrawData();
        quads_ = data->TotalIdxCount / 6;
        ImGui_ImplOpenGL3_RenderDrawData(data);
        pass_.Stop();
    }

    bool ok_ = false;
    bool on_ = false;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
    engine::HandlerId overlay_ = 0;
    int hull_ = 120;
    int quads_ = 0;
    Stopwatch pass_, own_;
};

#endif  // KORVANE_IMGUI

// The frames of one benchmark run, ours and the reference's, taken in turns: each iteration
// is a round of kRoundFrames of ours (the rows built afresh, then two frames untimed), then as
// many of the reference's on an emptied world (one frame untimed). So the machine's changing
// load falls on both alike. The ratio reported is the median of the rounds' ratios, beside
// the ratio of the mean frames (which a round disturbed by the machine weighs more).
constexpr int kRoundFrames = 20;
constexpr int kRounds = 15;

// Per-frame figures of ours beside the reference's: the frame's wall time; the overlay pass's
// CPU time (pass_cpu_ms), its wall time, and its CPU time outside the OpenGL calls (own_cpu_ms:
// our own code); the vertices sent and canvases made again; the reference's frame and own code
// (imgui_...), and the ratios to them. Without Dear ImGui, ours alone.
void RowFrames(benchmark::State& state, bool changing) {
    Start();
    const bool gl = OpenGl();
    Draw();
    UiPassTimer pass;
    Stopwatch frame, referenceFrame;
    double referenceOwn = 0, referenceFrames = 0;
    std::vector<double> ratios;
#if KORVANE_IMGUI
    std::unique_ptr<ImGuiRows> reference;
    if (gl) {
        reference = std::make_unique<ImGuiRows>();
        if (!reference->Ok()) reference.reset();
    }
#endif
    int round = 0;
    const auto timed = [&](Stopwatch& watch, const auto& change) {
        watch.Start();
        change();
        engine::Headless::Step();
        if (gl) glFinish();
        watch.Stop();
    };
    for (auto _ : state) {
        const auto texts = BuildRows();
        engine::Headless::Step();  // the first layout, and the canvas sent
        engine::Headless::Step();
        const double wallBefore = frame.wall;
        pass.on = true;
        // Both sides show the same hull figures in a round, changing every frame or not.
        const auto hull = [&](int i) {
            return changing ? (round * kRoundFrames + i + 1) % 200 : 120;
        };
        for (int i = 0; i < kRoundFrames; ++i)
            timed(frame, [&] {
                if (!changing) return;
                for (std::size_t k = 0; k < texts.size(); ++k)
                    texts[k]->SetText(RowMarkup(static_cast<int>(k), hull(i)));
            });
        pass.on = false;
        const double ours = frame.wall - wallBefore;
        state.SetIterationTime(ours / kRoundFrames);
        engine::World::Clear();
#if KORVANE_IMGUI
        if (reference) {
            reference->SetOn(true);
            engine::Headless::Step();  // the rows' buffers go; the font atlas goes up once
            const double before = referenceFrame.wall, ownBefore = reference->Own().cpu;
            for (int i = 0; i < kRoundFrames; ++i)
                timed(referenceFrame, [&] { reference->SetHull(hull(i)); });
            reference->SetOn(false);
            referenceOwn += reference->Own().cpu - ownBefore;
            referenceFrames += kRoundFrames;
            ratios.push_back(ours / (referenceFrame.wall - before));
        }
#endif
        ++round;
    }
    const double frames = static_cast<double>(state.iterations()) * kRoundFrames;
    const double own = pass.watch.cpu - pass.send;
    state.counters["frame_ms"] = frame.wall / frames * 1e3;
    state.counters["pass_cpu_ms"] = pass.watch.cpu / frames * 1e3;
    state.counters["pass_wall_ms"] = pass.watch.wall / frames * 1e3;
    state.counters["own_cpu_ms"] = own / frames * 1e3;
    state.counters["quads"] = pass.quads;
    state.counters["batches"] = pass.batches;
    state.counters["sent_vertices"] = pass.sentVertices / frames;
    state.counters["canvas_rebuilds"] = pass.rebuilds / frames;
    state.counters["gl"] = gl ? 1 : 0;
    if (!ratios.empty() && referenceOwn > 0) {
        std::sort(ratios.begin(), ratios.end());
        state.counters["imgui_frame_ms"] = referenceFrame.wall / referenceFrames * 1e3;
        state.counters["imgui_own_cpu_ms"] = referenceOwn / referenceFrames * 1e3;
        state.counters["frame_x_imgui"] = ratios[ratios.size() / 2];
        state.counters["frame_x_imgui_mean"] =
            frame.wall / frames / (referenceFrame.wall / referenceFrames);
        state.counters["own_cpu_x_imgui"] = own / frames / (referenceOwn / referenceFrames);
#if KORVANE_IMGUI
        state.counters["imgui_quads"] = reference->Quads();
#endif
    }
#if KORVANE_IMGUI
    reference.reset();
#endif
    Finish();
}

// One frame's layout and drawing, the texts as they were (their layouts are cached).
void BM_UiFrame200Rows(benchmark::State& state) {
    RowFrames(state, false);
}
BENCHMARK(BM_UiFrame200Rows)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same frame with every row's text changed, so every text is laid out again.
void BM_UiFrame200RowsAllTextsChanged(benchmark::State& state) {
    RowFrames(state, true);
}
BENCHMARK(BM_UiFrame200RowsAllTextsChanged)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One frame's layout and quads, kept out of line so that a profiler can pick it out.
[[gnu::noinline]] void LayoutAndBuild(std::vector<engine::UiCanvasQuads>& canvases) {
    engine::UiSystem::LayoutNow();
    engine::UiSystem::BuildCanvases(canvases);
}

// One frame's work of the case below, kept out of line for the same reason.
[[gnu::noinline]] void ChangeAndBuild(const std::vector<engine::Text*>& texts, int hull,
                                      std::vector<engine::UiCanvasQuads>& canvases) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i]->SetText(RowMarkup(static_cast<int>(i), hull));
    LayoutAndBuild(canvases);
}

// The rows on a screen without a window, laid out and built once (outside the profiled steps).
std::vector<engine::Text*> StartBuilt(std::vector<engine::UiCanvasQuads>& canvases) {
    Start();
    engine::Screen::SetDrawableSize(1280, 800);
    auto texts = BuildRows();
    engine::Headless::Step();
    LayoutAndBuild(canvases);
    return texts;
}

// Our own code alone, without a driver beside it: the same frame's layout and quads for every
// row with its text changed, built straight from the interface (no window, nothing sent).
void BM_UiBuild200RowsAllTextsChanged(benchmark::State& state) {
    std::vector<engine::UiCanvasQuads> canvases;
    const auto texts = StartBuilt(canvases);
    int n = 0;
    for (auto _ : state) {
        ChangeAndBuild(texts, ++n % 200, canvases);
        benchmark::DoNotOptimize(canvases.data());
    }
    state.counters["quads"] =
        canvases.empty() ? 0.0 : static_cast<double>(canvases.front().mesh->QuadCount());
    Finish();
}
BENCHMARK(BM_UiBuild200RowsAllTextsChanged)->Unit(benchmark::kMicrosecond);

// The same with the texts as they were: what an unchanged frame's own code costs.
void BM_UiBuild200Rows(benchmark::State& state) {
    std::vector<engine::UiCanvasQuads> canvases;
    StartBuilt(canvases);
    const std::size_t rebuilds = engine::UiSystem::CanvasRebuildCount();
    for (auto _ : state) {
        LayoutAndBuild(canvases);
        benchmark::DoNotOptimize(canvases.data());
    }
    state.counters["canvas_rebuilds"] =
        static_cast<double>(engine::UiSystem::CanvasRebuildCount() - rebuilds) /
        static_cast<double>(state.iterations());
    Finish();
}
BENCHMARK(BM_UiBuild200Rows)->Unit(benchmark::kMicrosecond);

#if KORVANE_IMGUI

// Dear ImGui's own code for the rows without a window, beside the two above: its draw data for
// every row, the hull figures changing every frame (immediate mode makes the same frame either
// way).
void BM_ImGuiBuild200RowsAllTextsChanged(benchmark::State& state) {
    Start();
    engine::Screen::SetDrawableSize(1280, 800);
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    const engine::Font* regular = engine::Font::Get(engine::FontFace::Regular);
    const engine::Font* bold = engine::Font::Get(engine::FontFace::Bold);
    if (!regular || !bold) {
        ImGui::DestroyContext();
        state.SkipWithError("no fonts");
        return;
    }
    ImFont* regularFont = io.Fonts->AddFontFromFileTTF(regular->Path().c_str(), kFontSize);
    ImFont* boldFont = io.Fonts->AddFontFromFileTTF(bold->Path().c_str(), kFontSize);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);  // the atlas, as a backend would
    int n = 0;
    for (auto _ : state) {
        ImGuiRowsFrame(regularFont, boldFont, ++n % 200);
        benchmark::DoNotOptimize(ImGui::GetDrawData());
    }
    state.counters["quads"] = static_cast<double>(ImGui::GetDrawData()->TotalIdxCount / 6);
    ImGui::DestroyContext();
    Finish();
}
BENCHMARK(BM_ImGuiBuild200RowsAllTextsChanged)->Unit(benchmark::kMicrosecond);

#endif  // KORVANE_IMGUI

}  // namespace
