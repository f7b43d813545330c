#pragma once

#include "platform/render/FramePlan.h"
#include "platform/render/Material.h"
#include "platform/render/RenderDevice.h"
#include "platform/sdl/GlContext.h"
#include "platform/sdl/GlPostProcess.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlResources.h"
#include "platform/sdl/ScreenPart.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Renderer;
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
    void ReleaseUnused() override;
    bool DrawsPixels() const override { return true; }

    // What the last frame cost: its draw calls and the GL state changes it sent, and whether the
    // shadow map was drawn. With pass timing on, each stage is also timed between glFinish
    // calls (which stalls the pipeline: for benchmarks only).
    struct FrameStats {
        int drawCalls = 0;
        int stateChanges = 0;  // program, blend, culling, depth-write, texture, vertex array
        int shadowCasterDraws = 0;
        bool shadowLayerCopied = false;  // the still casters came from their kept layer
        int shadowTexelsCopied = 0;      // of the shadow map, copied back from that layer
        bool shadowMapDrawn = false;
        bool shadowMapWaited = false;  // the map finished before the pass that reads it began
        // The screen's picture was the last frame's: its cameras and effects drew nothing,
        // and only the copy into the window was made again.
        bool screenKept = false;
        // Of the screen picture, the pixels its cameras drew again: all of them, only the
        // part round what moved (the rest is the last frame's), or none when it was kept.
        int screenPixelsDrawn = 0;
        // Of the screen cameras' meshes on such a part, those left out: their bounds land
        // wholly outside it.
        int itemsOutsidePart = 0;
        // The boxes of such a part (ScreenPart), each drawn in a pass of its own; 0 otherwise.
        int partBoxes = 0;
        int screenSamples = 0;   // per pixel of the screen picture (0: one, not multisampled)
        double shadowMs = 0.0;   // the shadow map
        double sceneMs = 0.0;    // clearing and drawing the cameras
        double postMs = 0.0;     // bloom, blur and the copy to the window
        double glowCpuMs = 0.0;  // the CPU's work on the bloom's glow (timed every frame)
    };
    const FrameStats& LastFrame() const { return stats_; }
    // The render targets whose GPU copies the device holds.
    std::size_t TargetsHeld() const { return resources_.TargetCount(); }
    void SetPassTiming(bool on) { passTiming_ = on; }
    // The screen effects (for tests, which compare the bloom's two ways of blurring its glow).
    GlPostProcess& PostProcess() { return *post_; }

    // The GL name of a texture's GPU copy, made or refreshed as needed (for the interface).
    GLuint TextureName(const Texture& texture);
    // The device in use, or none when another backend is installed.
    static GlDevice* Current();
    // An overlay's GL objects of one type (GlContext::Keep), made on first use.
    GlContext::Resources& Kept(std::type_index type,
                               const std::function<std::unique_ptr<GlContext::Resources>()>& make);

private:
    // A program with what it holds of the current pass: the pass whose camera uniforms it has
    // and the set of lights it was last given.
    struct Program {
        GlProgram gl;
        std::uint64_t stamp = 0;
        int lights = -1;
    };
    // The lit program's variants: painted or not, with the highlight or not, shadows none,
    // hard or soft, and for exactly one light or any number (a loop, which costs the software
    // renderer much more than a single light's lines).
    static constexpr int kLitVariants = 24;
    static int LitVariant(bool painted, bool specular, int shadows, bool oneLight) {
        return (oneLight ? 12 : 0) + (painted ? 6 : 0) + (specular ? 3 : 0) + shadows;
    }
    // The program, built the first time it is asked for (GlProgram::Ready); none when it does
    // not build, and its draws are left out.
    Program* Lit(int variant);
    Program* Unlit();
    Program* Shield();
    Program* Depth();

    GlDevice() = default;
    bool Init();
    // `part`: a screen camera draws only these window pixels (x0, y0, x1, y1, one box of a
    // ScreenPart) and leaves the rest of its picture as the last frame drew it; none: all of it.
    void DrawPass(const CameraPass& pass, const FramePlan& plan, const glm::ivec4* part);
    // How this frame's screen picture differs from the last frame's: not at all (the same plan,
    // everything placed exactly as then), only within `part` (window pixels x0, y0, x1, y1:
    // where items that moved were and are, and where the shadows of casters that moved may
    // fall), or anywhere. Also remembers this frame's plan for the next.
    enum class ScreenChange { None, Part, All };
    ScreenChange ChangeSince(const FramePlan& plan, ScreenPart& part);
    // The same between two plans of one digest.
    static ScreenChange Compare(const FramePlan& a, const FramePlan& b, ScreenPart& part);
    // Draws the pass's shadow map unless it already holds this frame's shadows; whether it drew.
    bool DrawShadowMap(const CameraPass& pass, int size);
    // Draws casters into the bound depth target with the depth program.
    void DrawCasters(const CameraPass& pass, const std::vector<const DrawItem*>& casters);
    // The texels of a size x size shadow map that casters' shadows may cover (x0, y0, x1, y1):
    // their bounds seen from the light, a texel wider each way; the whole map when that is not
    // known.
    static glm::ivec4 CasterTexels(const std::vector<const DrawItem*>& casters,
                                   const glm::mat4& lightViewProj, int size);
    // Makes or resizes the shadow map and its still-casters layer to `size`.
    void SizeShadowMaps(int size);
    void DrawItemNow(const DrawItem& item, const CameraPass& pass, const FramePlan& plan);
    void UploadDynamic(const CameraPass& pass);
    void PrepareProgram(Program& program, const CameraPass& pass, const FramePlan& plan, bool lit);
    // Which of the pass's lights shine on `layer` (a bit per light).
    static int LightMask(const CameraPass& pass, int layer);
    // Gives the program the lights of `mask`, the shadow light first.
    void ApplyLights(Program& program, const CameraPass& pass, int mask);
    // Marks the end of a timed stage (pass timing only): waits for the GPU and adds the time
    // since the last mark to `into`.
    void Mark(double& into);
    // Hands freed memory back to the system once uploads and frees add up to kTrimChurn.
    void TrimAfterChurn();
    static constexpr std::size_t kTrimChurn = 8u << 20;

    // GL state as last set by this device within a pass; a change is sent only when it
    // differs (and counted).
    void ForgetState();
    void UseProgram(const GlProgram& program);
    void SetBlend(BlendMode mode);
    void SetCulling(bool on);
    void SetDepthWrite(bool on);
    void BindTexture(int unit, GLuint texture);
    void BindVertexArray(GLuint vao);

    GlResources resources_;
    FrameStats stats_;
    bool passTiming_ = false;
    double markTime_ = 0.0;
    std::unordered_map<std::type_index, std::unique_ptr<GlContext::Resources>> kept_;
    std::unique_ptr<GlPostProcess> post_;
    // The last frame's plan and its digest (FramePlanner::PlanDigest), for ChangeSince.
    FramePlan lastPlan_;
    ScreenPart part_;  // this frame's (ChangeSince), kept to reuse its memory
    std::optional<std::uint64_t> lastDigest_;
    Program lit_[kLitVariants], unlit_, shield_, depth_;
    GLuint dynVao_ = 0, dynVbo_ = 0, dynIbo_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    // The casters that stood still, drawn once into a depth layer of their own: while some
    // casters move and the light's matrix stays, a frame copies the layer into the map and
    // draws only the moving ones over it (the nearer depth wins either way, so the map holds
    // what drawing them all would give).
    GLuint stillFbo_ = 0, stillDepth_ = 0;
    int stillSize_ = 0;
    std::uint64_t stillDigest_ = 0;
    // Where last frame's moving casters were drawn over the layer (texels x0, y0, x1, y1 of the
    // map), while the map holds just that: the next such frame copies back from the layer only
    // this and where the moving casters stand now, as nothing else of the map can differ.
    glm::ivec4 movedTexels_{0};
    bool movedTexelsKnown_ = false;
    // Last frame's casters and light matrix, to tell which casters moved since.
    struct CasterKey {
        const Renderer* renderer = nullptr;
        std::uint64_t mesh = 0, version = 0;
        glm::mat4 model{1.0f};
        bool operator==(const CasterKey&) const = default;
    };
    std::vector<CasterKey> lastCasters_;
    glm::mat4 lastShadowViewProj_{0.0f};
    std::size_t churn_ = 0;
    // What the shadow map holds: a digest of the light's matrix, the casters' meshes and
    // their matrices. While it stays the same the map is not drawn again.
    std::uint64_t shadowDigest_ = 0;
    std::uint64_t passStamp_ = 0;
    // The share of a colour that this pass's target stores (GlPostProcess::SceneScale).
    float outputScale_ = 1.0f;
    GLuint program_ = 0, vao_ = 0, textures_[2] = {0, 0};
    int blend_ = -1, culling_ = -1, depthWrite_ = -1, activeUnit_ = -1;
};

}  // namespace engine
