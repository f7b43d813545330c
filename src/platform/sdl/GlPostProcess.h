#pragma once

#include "platform/sdl/GlProgram.h"

#include <epoxy/gl.h>

namespace engine {

struct FramePlan;

// The screen picture on its way to the window: screen cameras draw into an 8-bit buffer
// (multisampled when anti-aliasing is on) that keeps half of each colour, so that sparks up to
// twice white keep their glow while the buffer costs what an 8-bit one costs (the software
// renderer reads and blends floating-point pixels several times slower); then the buffer is
// resolved, given bloom (composited straight into the window), blurred when the screen blur asks
// for it, or copied to the window. With no effect at all and no anti-aliasing the cameras draw
// straight into the window and none of these buffers exist.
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
    // Resolve, bloom, blur, then the window.
    void Finish(const FramePlan& plan);
    // Draw calls of the last Finish.
    int DrawCalls() const { return drawCalls_; }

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
    // when one does not build, and the effect is left out.
    bool BloomReady(int quality);
    bool BlurReady();
    void Pass(GlProgram& program, const ColorBuffer* out, int w, int h);
    void Blur(ColorBuffer& a, ColorBuffer& b, float spread, int iterations);

    bool valid_ = false;
    int drawCalls_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool direct_ = false;
    bool windowHasDepth_ = false;
    GLuint sceneFbo_ = 0, sceneTex_ = 0, sceneDepth_ = 0;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    ColorBuffer full_, halfA_, halfB_, bloomA_, bloomB_;  // bloom: eighth size
    GLuint emptyVao_ = 0;
    GLuint unfiltered_ = 0;  // a sampler: nearest texels, clamped
    GlProgram bright_, blur_, composite_, copy_;
    GlProgram bloomBlur_[2];  // the low and the high bloom's kernel
};

}  // namespace engine
