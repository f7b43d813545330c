#include "platform/render/Graphics.h"

#include "platform/Digest.h"
#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/headless/RecordingDevice.h"
#include "platform/render/FramePlan.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {
struct OverlayPass {
    HandlerId id;
    int order;
    std::function<void()> fn;
    std::function<std::uint64_t()> digest;
};
struct State {
    std::unique_ptr<RenderDevice> device = std::make_unique<RecordingDevice>();
    std::vector<OverlayPass> overlays;
    HandlerId nextOverlayId = 0;
    std::optional<std::filesystem::path> screenshot;
    std::int64_t frames = 0;
    FramePlan plan;
    std::optional<std::uint64_t> shown;     // the digest of the picture last drawn, if known
    FramePlan shownPlan;                    // the plan it was drawn from
    std::optional<std::uint64_t> previous;  // the digest of the frame before (drawn or not)
    FramePlan previousPlan;                 // and its plan
    double changedAt = 0.0;                 // the real time of the last frame unlike the one before
};
State& S() {
    static State state;
    return state;
}
}  // namespace

KORVANE_REGISTER_RESET(Graphics) {
    S() = State{};
}

namespace {
void DrawPlanned(State& s) {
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
        Graphics::SaveScreenshot(path);
    }
}
}  // namespace

void Graphics::RenderFrame() {
    State& s = S();
    FramePlanner::Build(s.plan, s.device->NeedsDrawLists());
    s.shown.reset();
    DrawPlanned(s);
}

bool Graphics::RenderChangedFrame() {
    State& s = S();
    FramePlanner::Build(s.plan, s.device->NeedsDrawLists());
    std::optional<std::uint64_t> digest = FramePlanner::PlanDigest(s.plan);
    if (digest) {
        Digest whole;
        whole.Add(*digest);
        for (const OverlayPass& p : s.overlays) {
            if (!p.digest) {
                digest.reset();
                break;
            }
            whole.Add(p.id);
            whole.Add(p.digest());
        }
        if (digest) digest = whole.value;
    }
    // Things rest once the frame has come out the same for kRestSeconds: a frame that ran no
    // fixed step leaves what moves on fixed steps where it was, and is no rest.
    const double now = Time::RealTime();
    if (!digest || s.previous != digest || !FramePlanner::PlacedAlike(s.previousPlan, s.plan, 0.0f))
        s.changedAt = now;
    bool leaveOut = false;
    if (digest && s.shown == digest && !s.screenshot &&
        FramePlanner::PlacedAlike(s.shownPlan, s.plan, kMovingPixels, FramePlanner::Order::Any)) {
        // Near enough while things move, also when such a move swapped two see-through things
        // in the depth order; once nothing moves any more, the picture must show them where
        // they came to rest, in the order they rest in.
        const bool resting = now - s.changedAt >= kRestSeconds;
        leaveOut = !resting || FramePlanner::PlacedAlike(s.shownPlan, s.plan, kRestingPixels);
    }
    if (!leaveOut) {
        s.shown = digest;
        DrawPlanned(s);
        if (digest) s.shownPlan = s.plan;
    } else {
        // A drawn frame frees the GPU copies of what is gone; a still screen may draw none for
        // as long as it stays still, and must not keep them that long.
        s.device->ReleaseUnused();
    }
    // This frame's plan is the next one's frame before; the next is built over the older.
    s.previous = digest;
    std::swap(s.previousPlan, s.plan);
    return !leaveOut;
}

void Graphics::Invalidate() {
    S().shown.reset();
}

std::int64_t Graphics::FramesDrawn() {
    return S().frames;
}

HandlerId Graphics::AddOverlayPass(std::function<void()> pass, int order,
                                   std::function<std::uint64_t()> digest) {
    State& s = S();
    const HandlerId id = ++s.nextOverlayId;
    OverlayPass entry{id, order, std::move(pass), std::move(digest)};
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
    s.shown.reset();
}

RenderDevice& Graphics::Device() {
    return *S().device;
}

bool Graphics::DrawsPixels() {
    return S().device->DrawsPixels();
}

}  // namespace engine
