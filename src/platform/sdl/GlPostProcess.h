#pragma once

#include "platform/render/GaussianBlur.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/ScreenPart.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct FramePlan;

// The screen picture on its way to the window: screen cameras draw into an 8-bit buffer
// (multisampled when anti-aliasing is on) that keeps half of each colour, so that sparks up to
// twice white keep their glow while the buffer costs what an 8-bit one costs (the software
// renderer reads and blends floating-point pixels several times slower); then the buffer is
// resolved, given bloom (composited straight into the window), blurred when the screen blur asks
// for it, or copied to the window. With no effect at all and no anti-aliasing the cameras draw
// straight into the window and none of these buffers exist.
// With a software renderer the bloom's glow is read back small and blurred by the CPU, and the
// picture is copied to the window with the glow added only where it lies.
class GlPostProcess {
public:
    GlPostProcess();
    ~GlPostProcess();
    GlPostProcess(const GlPostProcess&) = delete;
    GlPostProcess& operator=(const GlPostProcess&) = delete;

    bool Valid() const { return valid_; }
    // Sizes the buffers for this frame's size, anti-aliasing and effects.
    void Prepare(const FramePlan& plan);
    // The framebuffer that screen cameras draw into (0: the window itself).
    GLuint SceneFramebuffer() const { return direct_ ? 0 : samples_ > 1 ? msFbo_ : sceneFbo_; }
    // The samples per pixel that screen cameras draw with (0: one).
    int Samples() const { return direct_ ? 0 : samples_; }
    // The share of a colour that the scene framebuffer stores (1 for the window itself).
    float SceneScale() const { return direct_ ? 1.0f : kSceneScale; }
    // Resolve, bloom, blur, then the window. `sameScene`: the scene framebuffer was not drawn
    // into since the last Finish, which was of the same plan; with PictureKept, what the
    // effects made of it then is copied into the window again and nothing else is drawn.
    // `part` (its boxes x0, y0, x1, y1 in pixels), with PictureKept: only that part of the
    // scene framebuffer was drawn into since the last Finish, of a plan with the same effects.
    // Only that part is resolved, and the effects' buffers are drawn again only where what they
    // read lies in it (the glow's quarter-size picture round it, widened by what its taps reach);
    // the rest of each holds what the last Finish made, which this one would make again. What
    // reads the whole of a buffer before it (the glow's blur, the screen blur, the window) is
    // done whole, so that the window comes out to the bit as a Finish of the whole picture.
    void Finish(const FramePlan& plan, bool sameScene = false, const ScreenPart* part = nullptr);
    // A frame that draws only a part of the picture again (GlDevice::Draw) scissors its cameras
    // to it. A multisampling driver may still write samples of the pixels just outside the
    // scissor box, though its clear keeps to it: Mesa's software renderer (llvmpipe) draws
    // into half the samples of the column left of the box and of the row below it, over what
    // they held, so that a see-through thing is blended there twice. So with anti-aliasing the
    // one-pixel ring round the part is kept before the cameras draw (KeepRing) and put back
    // after (RestoreRing): those pixels stay the last frame's, as if the box held, and nothing
    // that moved comes near them. CanKeepRing: whether the driver can copy multisampled
    // buffers so (OpenGL 4.3 or ARB_copy_image); where it cannot, such a frame draws the whole
    // picture. One sample per pixel, at its centre, keeps to the box, and needs no ring.
    bool CanKeepRing() const { return samples_ <= 1 || direct_ || copyImage_; }
    // `part`: x0, y0, x1, y1 in pixels of the picture (one box of a ScreenPart: a part of several
    // boxes is drawn box by box, each between its KeepRing and RestoreRing).
    void KeepRing(const glm::ivec4& part);
    void RestoreRing();
    // Whether the buffers hold the picture and the effects of the last Finish: not while the
    // cameras draw straight into the window, nor once buffers were made anew or the glow's way
    // of blurring changed.
    bool PictureKept() const { return kept_ && !direct_; }
    // Draw calls of the last Finish.
    int DrawCalls() const { return drawCalls_; }
    // Whether the bloom's glow is blurred by the CPU rather than in a pass of its own (see
    // Finish). On by itself with a software renderer; tests switch it to compare the two.
    bool GlowOnCpu() const { return glowOnCpu_; }
    void SetGlowOnCpu(bool on) {
        kept_ = kept_ && glowOnCpu_ == on;
        quarterRead_ = quarterRead_ && glowOnCpu_ == on;
        glowOnCpu_ = on;
    }
    // The CPU's time on the last frame's glow (after its read-back), in milliseconds.
    double GlowCpuMs() const { return glowCpuMs_; }
    // Whether the driver draws with the CPU (Mesa's llvmpipe and the like).
    bool SoftwareRenderer() const { return softwareRenderer_; }

private:
    static constexpr float kSceneScale = 0.5f;
    struct ColorBuffer {
        GLuint fbo = 0, tex = 0;
        int width = 0, height = 0;
    };
    void MakeColor(ColorBuffer& b, int w, int h);
    // Makes the buffer at that size when it does not exist yet.
    void Need(ColorBuffer& b, int w, int h);
    void FreeColor(ColorBuffer& b);
    void Free();
    // The effects' programs, built the first time a frame needs them (GlProgram::Ready); false
    // when one does not build, and the effect is left out. `composite`: the glow goes into a
    // picture of its own (for the screen blur) rather than straight into the window.
    bool BloomReady(int quality, bool composite);
    bool BlurReady();
    void Pass(GlProgram& program, const ColorBuffer* out, int w, int h);
    // Reads the quarter-size picture back (only the boxes `texels` of it, x0, y0, x1, y1, when
    // the rest is as last read), keeps what lies above the threshold in each eighth-size pixel,
    // blurs that and hands it over in a texture of its own.
    GLuint BlurGlowOnCpu(const FramePlan& plan, const std::vector<glm::ivec4>* texels);
    // The quarter-size picture's texels whose taps read any pixel of `part` (x0, y0, x1, y1,
    // clamped to it).
    glm::ivec4 QuarterTexelsReading(const glm::ivec4& part) const;
    // The window's parts where that glow is not nothing, as quads for CopyAndAddGlow.
    void FindGlowSpots(int width, int height);
    // A picture of the window's size copied into it, its colours made whole.
    void CopyToWindow(GLuint source);
    // The picture copied into the window, and the glow added where it lies.
    void CopyAndAddGlow(GLuint glow, float intensity);
    void Blur(ColorBuffer& a, ColorBuffer& b, float spread, int iterations);
    // The ring's strips (bottom, top, left, right) between the multisampled buffers and the
    // ring's own: `keep` copies them out, otherwise back.
    void CopyRing(bool keep);

    bool valid_ = false;
    int drawCalls_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool direct_ = false;
    bool kept_ = false;  // see PictureKept
    bool windowHasDepth_ = false;
    GLuint sceneFbo_ = 0, sceneTex_ = 0, sceneDepth_ = 0;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    // The ring round a part drawn again (KeepRing), in multisampled buffers of its own: the
    // rows below and above it in `rows` (two rows of the picture's width and two more pixels),
    // the columns to its left and right in `columns`, colour then depth in each.
    GLuint ringRows_[2] = {0, 0}, ringColumns_[2] = {0, 0};
    glm::ivec4 ring_{0};  // the part it was kept round, clamped to the picture; empty: none
    bool copyImage_ = false;
    ColorBuffer full_, halfA_, halfB_, bloomA_, bloomB_;  // bloom: eighth size
    ColorBuffer quarter_;                                 // bloom on the CPU: what it reads back
    GLuint emptyVao_ = 0;
    GLuint unfiltered_ = 0;  // a sampler: nearest texels, clamped
    GlProgram bright_, quarterProgram_, blur_, composite_, copy_;
    GlProgram bloomBlur_[2];  // the low and the high bloom's kernel
    bool softwareRenderer_ = false;
    bool glowOnCpu_ = false;
    double glowCpuMs_ = 0.0;
    std::vector<std::uint8_t> glowPixels_;
    // The quarter-size picture as last read back, whole while `quarterRead_`.
    std::vector<std::uint8_t> quarterPixels_;
    bool quarterRead_ = false;
    std::vector<float> glowBright_;
    std::vector<glm::ivec4> drawn_, texels_;  // Finish's boxes of a part, in pixels and texels
    std::vector<std::uint16_t> glowSums_;
    GaussianBlur glowBlur_;
    // The CPU's glow goes into these in turn, so that an upload never waits for the frame
    // before, which may still read the other.
    GLuint glowTex_[2] = {0, 0};
    int glowTurn_ = 0;
    GlProgram glowSpots_;
    GLuint spotsVao_ = 0, spotsVbo_ = 0, spotsIbo_ = 0;
    std::vector<float> spotCorners_;  // x, y of each quad's corners, 0 to 1 across the window
    std::vector<std::uint32_t> spotIndices_;
    std::vector<std::uint8_t> spotCells_;
};

}  // namespace engine
