#pragma once

#include "platform/render/RenderDevice.h"
#include "platform/sdl/GlContext.h"
#include "platform/sdl/GlPostProcess.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlResources.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

struct CameraPass;
struct DrawItem;
class Texture;

// The OpenGL 3.3 core drawing backend. Needs a current context for its whole life: it is made
// after the window and destroyed before the context goes.
class GlDevice : public RenderDevice {
public:
    // A device, or none (with the reason in the log) when its shaders cannot be built.
    static std::unique_ptr<GlDevice> Create();
    ~GlDevice() override;

    void Draw(const FramePlan& plan) override;
    void BeginOverlay() override;
    void EndOverlay() override;
    std::vector<std::uint8_t> ReadPixels(const RenderTexture* target, int x, int y, int width,
                                         int height) override;
    void ReleaseUnused() override { resources_.FlushReleased(); }
    bool DrawsPixels() const override { return true; }

    // What the last frame cost: its draw calls and the GL state changes it sent, and whether the
    // shadow map was drawn. With pass timing on, each stage is also timed between glFinish
    // calls (which stalls the pipeline: for benchmarks only).
    struct FrameStats {
        int drawCalls = 0;
        int stateChanges = 0;  // program, blend, culling, depth-write, texture, vertex array
        int shadowCasterDraws = 0;
        bool shadowMapDrawn = false;
        double shadowMs = 0.0;  // the shadow map
        double sceneMs = 0.0;   // clearing and drawing the cameras
        double postMs = 0.0;    // bloom, blur and the copy to the window
    };
    const FrameStats& LastFrame() const { return stats_; }
    void SetPassTiming(bool on) { passTiming_ = on; }

    // The GL name of a texture's GPU copy, made or refreshed as needed (for the interface).
    GLuint TextureName(const Texture& texture);
    // The device in use, or none when another backend is installed.
    static GlDevice* Current();
    // An overlay's GL objects of one type (GlContext::Keep), made on first use.
    GlContext::Resources& Kept(std::type_index type,
                               const std::function<std::unique_ptr<GlContext::Resources>()>& make);

private:
    GlDevice() = default;
    bool Init();
    void DrawPass(const CameraPass& pass, const FramePlan& plan);
    void DrawShadowMap(const CameraPass& pass, int size);
    void DrawItemNow(const DrawItem& item, const CameraPass& pass, const FramePlan& plan);
    void UploadDynamic(const CameraPass& pass);
    void PrepareProgram(GlProgram& program, const CameraPass& pass, const FramePlan& plan);
    void ApplyLights(GlProgram& program, const CameraPass& pass, int layer);

    // Marks the end of a timed stage (pass timing only): waits for the GPU and adds the time
    // since the last mark to `into`.
    void Mark(double& into);

    GlResources resources_;
    FrameStats stats_;
    bool passTiming_ = false;
    double markTime_ = 0.0;
    std::unordered_map<std::type_index, std::unique_ptr<GlContext::Resources>> kept_;
    std::unique_ptr<GlPostProcess> post_;
    GlProgram lit_, unlit_, shield_, depth_;
    GLuint dynVao_ = 0, dynVbo_ = 0, dynIbo_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    // Which programs have this pass's camera uniforms, and which lights each holds.
    std::uint64_t passStamp_ = 0;
    std::uint64_t preparedStamp_[4] = {0, 0, 0, 0};
    int appliedLights_[4] = {-1, -1, -1, -1};
};

}  // namespace engine
