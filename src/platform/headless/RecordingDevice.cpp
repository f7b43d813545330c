/*
 * Turns each frame plan into a FrameRecord that replaces the previous one, and separately keeps
 * the last clear colour of each target. Draw and TakeClears both pass their clears through
 * Cleared, in camera order, so where two cameras share a target the later one wins. ReadPixels
 * answers from those colours alone and never looks at the frame record.
 */
#include "platform/headless/RecordingDevice.h"

#include "platform/render/FramePlan.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

bool RecordingDevice::CameraRecord::Draws(const Renderer* renderer) const {
    return std::any_of(drawn.begin(), drawn.end(),
                       [renderer](const Ref<Renderer>& r) { return r.Get() == renderer; });
}

const RecordingDevice::CameraRecord* RecordingDevice::FrameRecord::Of(const Camera* camera) const {
    for (const CameraRecord& c : cameras)
        if (c.camera.Get() == camera) return &c;
    return nullptr;
}

RecordingDevice* RecordingDevice::Current() {
    return dynamic_cast<RecordingDevice*>(&Graphics::Device());
}

void RecordingDevice::Draw(const FramePlan& plan) {
    FrameRecord rec;
    // Read before last_ is replaced below. An empty record has index 0, so the first recorded
    // frame gets 1.
    rec.index = last_.index + 1;
    rec.ambient = plan.ambient;
    rec.width = plan.width;
    rec.height = plan.height;
    rec.antiAliasing = plan.antiAliasing;
    rec.textureLimit = plan.textureLimit;
    rec.bloom = plan.bloom;
    rec.bloomThreshold = plan.bloomThreshold;
    rec.bloomIntensity = plan.bloomIntensity;
    rec.blurSize = plan.blurSize;
    for (const CameraPass& pass : plan.passes) {
        CameraRecord c;
        c.camera = pass.camera;
        c.target = pass.target;
        c.cullingMask = pass.camera->cullingMask;
        c.background = pass.background;
        c.shadows = pass.shadows;
        c.shadowCasters = static_cast<int>(pass.shadowCasters.size());
        c.lights = static_cast<int>(pass.lights.size());
        for (const auto* items : {&pass.list.opaque, &pass.list.transparent})
            for (const DrawItem& item : *items) {
                // Counts every item, while drawn takes each renderer once: a renderer planned as
                // three items adds 3 here and one entry there.
                ++c.drawCount;
                auto* r = const_cast<Renderer*>(item.renderer);
                if (!c.Draws(r)) c.drawn.emplace_back(r);
            }
        if (pass.clear == Camera::Clear::Color) Cleared(pass.target, pass.background);
        rec.cameras.push_back(std::move(c));
    }
    last_ = std::move(rec);
}

// Leaves last_ alone, so LastFrame and its index stay at the last frame that went through Draw.
void RecordingDevice::TakeClears() {
    for (const Camera* camera : Camera::ActiveCameras())
        if (camera->clearFlags == Camera::Clear::Color)
            Cleared(camera->targetTexture.get(), camera->backgroundColor);
}

void RecordingDevice::Cleared(const RenderTexture* target, const glm::vec4& background) {
    // Id 0 stands for drawing without a render texture. ReadPixels maps a null target the same
    // way, and the two must agree.
    const std::uint64_t id = target ? target->Id() : 0;
    auto it = std::find_if(targetColors_.begin(), targetColors_.end(),
                           [&](const TargetColor& t) { return t.target == id; });
    if (it == targetColors_.end())
        targetColors_.push_back({id, background});
    else
        it->color = background;
}

// The position is ignored because a target has one colour throughout. A target that was never
// cleared reads as transparent black, and a width or height of zero or less gives an empty result.
std::vector<std::uint8_t> RecordingDevice::ReadPixels(const RenderTexture* target, int, int,
                                                      int width, int height) {
    glm::vec4 color(0.0f);
    const std::uint64_t id = target ? target->Id() : 0;
    for (const TargetColor& t : targetColors_)
        if (t.target == id) color = t.color;
    // Clamping first keeps channels outside 0 to 1 from wrapping in the byte: 1.5 gives 255, and
    // 0.5 gives 127.5, rounded to 128.
    const std::uint8_t c[4] = {
        static_cast<std::uint8_t>(std::lround(glm::clamp(color.r, 0.0f, 1.0f) * 255)),
        static_cast<std::uint8_t>(std::lround(glm::clamp(color.g, 0.0f, 1.0f) * 255)),
        static_cast<std::uint8_t>(std::lround(glm::clamp(color.b, 0.0f, 1.0f) * 255)),
        static_cast<std::uint8_t>(std::lround(glm::clamp(color.a, 0.0f, 1.0f) * 255))};
    const std::size_t size = static_cast<std::size_t>(std::max(0, width)) *
                             static_cast<std::size_t>(std::max(0, height)) * 4;
    // A colour of four equal bytes (a clear to transparent black) is one fill.
    if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) return std::vector<std::uint8_t>(size, c[0]);
    std::vector<std::uint8_t> px(size);
    // One pixel, then the filled part copied onto the rest, doubling each time.
    if (px.empty()) return px;
    std::memcpy(px.data(), c, 4);
    // Source and destination never overlap, since at most the filled length is copied. For three
    // pixels (12 bytes) it copies 4 bytes, then min(8, 4) = 4.
    for (std::size_t filled = 4; filled < px.size(); filled *= 2)
        std::memcpy(px.data() + filled, px.data(), std::min(filled, px.size() - filled));
    return px;
}

}  // namespace engine
