#include "platform/render/Graphics.h"

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/headless/RecordingDevice.h"
#include "platform/render/FramePlan.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace engine {
namespace {
struct OverlayPass {
    HandlerId id;
    int order;
    std::function<void()> fn;
};
struct State {
    std::unique_ptr<RenderDevice> device = std::make_unique<RecordingDevice>();
    std::vector<OverlayPass> overlays;
    HandlerId nextOverlayId = 0;
    std::optional<std::filesystem::path> screenshot;
    std::int64_t frames = 0;
    FramePlan plan;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

KORVANE_REGISTER_RESET(Graphics) {
    S() = State{};
}

void Graphics::RenderFrame() {
    State& s = S();
    FramePlanner::Build(s.plan);
    s.device->Draw(s.plan);
    s.device->BeginOverlay();
    // Passes may add or remove passes while they run; run over the list as it was.
    const std::vector<OverlayPass> passes = s.overlays;
    for (const OverlayPass& p : passes) p.fn();
    s.device->EndOverlay();
    ++s.frames;
    if (s.screenshot) {
        const std::filesystem::path path = *s.screenshot;
        s.screenshot.reset();
        SaveScreenshot(path);
    }
}

std::int64_t Graphics::FramesDrawn() {
    return S().frames;
}

HandlerId Graphics::AddOverlayPass(std::function<void()> pass, int order) {
    State& s = S();
    const HandlerId id = ++s.nextOverlayId;
    OverlayPass entry{id, order, std::move(pass)};
    auto at = std::upper_bound(s.overlays.begin(), s.overlays.end(), order,
                               [](int o, const OverlayPass& p) { return o < p.order; });
    s.overlays.insert(at, std::move(entry));
    return id;
}

void Graphics::RemoveOverlayPass(HandlerId id) {
    auto& v = S().overlays;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const OverlayPass& p) { return p.id == id; }),
            v.end());
}

bool Graphics::SaveScreenshot(const std::filesystem::path& path) {
    if (!DrawsPixels()) {
        Log::Warning("Screenshot skipped: nothing is drawn without a display");
        return false;
    }
    const int w = Screen::Width(), h = Screen::Height();
    const std::vector<std::uint8_t> px = S().device->ReadPixels(nullptr, 0, 0, w, h);
    if (!PngFile::Write(path, w, h, px)) {
        Log::Warning("Screenshot could not be written: " + path.string());
        return false;
    }
    Log::Info("Screenshot written: " + path.string());
    return true;
}

void Graphics::RequestScreenshot(const std::filesystem::path& path) {
    S().screenshot = path;
}

void Graphics::ReleaseUnusedAssets() {
    S().device->ReleaseUnused();
}

void Graphics::SetDevice(std::unique_ptr<RenderDevice> device) {
    State& s = S();
    s.device.reset();  // the old backend frees its GPU objects while its context still exists
    s.device = device ? std::move(device) : std::make_unique<RecordingDevice>();
}

RenderDevice& Graphics::Device() {
    return *S().device;
}

bool Graphics::DrawsPixels() {
    return S().device->DrawsPixels();
}

}  // namespace engine
