#pragma once

#include "platform/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Renderer;
class RenderTexture;

// The headless drawing backend: draws nothing and records what each frame would have drawn,
// so tests can check cameras, layers, lights and post effects without a display. Reading
// pixels back gives the clear colour of the last camera that drew into the target. Only the
// cameras are recorded unless RecordDraws is on. The headless frame loop draws its frames only
// while RecordDraws is on: a headless run that does not look at what was drawn plans no
// drawing, and its frames only take in what the cameras clear their targets to (TakeClears).
class RecordingDevice : public RenderDevice {
public:
    struct CameraRecord {
        Ref<Camera> camera;
        const RenderTexture* target = nullptr;
        std::uint32_t cullingMask = 0;
        glm::vec4 background{0.0f};
        std::vector<Ref<Renderer>> drawn;  // each renderer once, in drawing order
        int drawCount = 0;                 // draw items (one per material, batch)
        bool shadows = false;
        int shadowCasters = 0;
        int lights = 0;
        // True when the renderer is drawn by this camera.
        bool Draws(const Renderer* renderer) const;
    };
    struct FrameRecord {
        std::int64_t index = 0;  // counts recorded frames from 1
        std::vector<CameraRecord> cameras;
        glm::vec4 ambient{0.0f};
        int width = 0;
        int height = 0;
        int antiAliasing = 0;
        int textureLimit = 0;
        bool bloom = false;
        float bloomThreshold = 0.0f;
        float bloomIntensity = 0.0f;
        float blurSize = 0.0f;
        // The record of a camera in this frame, or none.
        const CameraRecord* Of(const Camera* camera) const;
    };

    void Draw(const FramePlan& plan) override;
    std::vector<std::uint8_t> ReadPixels(const RenderTexture* target, int x, int y, int width,
                                         int height) override;
    bool DrawsPixels() const override { return false; }
    bool NeedsDrawLists() const override { return recordDraws_; }
    // Records what each camera draws (renderers, items, lights, shadows) from the next frame on.
    void RecordDraws(bool on) { recordDraws_ = on; }
    // For a frame that is not drawn: what each active camera clears its target to, in the
    // cameras' drawing order, so that pixels read back are what a drawn frame would leave.
    void TakeClears();

    const FrameRecord& LastFrame() const { return last_; }
    // The recorder in use, or none when another backend is installed.
    static RecordingDevice* Current();

private:
    bool recordDraws_ = false;
    FrameRecord last_;
    struct TargetColor {
        std::uint64_t target;  // render texture id
        glm::vec4 color;
    };
    std::vector<TargetColor> targetColors_;
    void Cleared(const RenderTexture* target, const glm::vec4& background);
};

}  // namespace engine
