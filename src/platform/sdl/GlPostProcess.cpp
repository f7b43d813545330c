#include "platform/sdl/GlPostProcess.h"

#include "platform/render/FramePlan.h"
#include "platform/sdl/GlResources.h"
#include "platform/sdl/GlShaderSource.h"

#include <algorithm>

namespace engine {

GlPostProcess::GlPostProcess() {
    valid_ =
        bright_.Build("bright", GlShaderSource::kScreenVertex, GlShaderSource::kBrightFragment) &&
        blur_.Build("blur", GlShaderSource::kScreenVertex, GlShaderSource::kBlurFragment) &&
        composite_.Build("composite", GlShaderSource::kScreenVertex,
                         GlShaderSource::kCompositeFragment) &&
        copy_.Build("copy", GlShaderSource::kScreenVertex, GlShaderSource::kCopyFragment);
    glGenVertexArrays(1, &emptyVao_);
}

GlPostProcess::~GlPostProcess() {
    Free();
    glDeleteVertexArrays(1, &emptyVao_);
}

void GlPostProcess::MakeColor(ColorBuffer& b, int w, int h) {
    b.width = w;
    b.height = h;
    b.tex = GlResources::NewTexture(GL_RGBA16F, w, h, GL_RGBA, GL_HALF_FLOAT);
    glGenFramebuffers(1, &b.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.tex, 0);
}

void GlPostProcess::FreeColor(ColorBuffer& b) {
    glDeleteFramebuffers(1, &b.fbo);
    glDeleteTextures(1, &b.tex);
    b = ColorBuffer{};
}

void GlPostProcess::Free() {
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteTextures(1, &sceneTex_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    glDeleteFramebuffers(1, &msFbo_);
    glDeleteRenderbuffers(1, &msColor_);
    glDeleteRenderbuffers(1, &msDepth_);
    sceneFbo_ = sceneTex_ = sceneDepth_ = msFbo_ = msColor_ = msDepth_ = 0;
    FreeColor(full_);
    FreeColor(halfA_);
    FreeColor(halfB_);
    FreeColor(quarterA_);
    FreeColor(quarterB_);
    width_ = height_ = samples_ = 0;
}

void GlPostProcess::Prepare(int width, int height, int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::min(samples, static_cast<int>(maxSamples));
    if (samples < 2) samples = 0;
    if (width == width_ && height == height_ && samples == samples_ && sceneFbo_) return;
    Free();
    width_ = width;
    height_ = height;
    samples_ = samples;
    sceneTex_ = GlResources::NewTexture(GL_RGBA16F, width, height, GL_RGBA, GL_HALF_FLOAT);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    if (samples_ > 1) {
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA16F, width, height);
        glGenRenderbuffers(1, &msDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                         height);
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    }
    MakeColor(full_, width, height);
    MakeColor(halfA_, std::max(1, width / 2), std::max(1, height / 2));
    MakeColor(halfB_, std::max(1, width / 2), std::max(1, height / 2));
    MakeColor(quarterA_, std::max(1, width / 4), std::max(1, height / 4));
    MakeColor(quarterB_, std::max(1, width / 4), std::max(1, height / 4));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlPostProcess::Pass(GlProgram& program, const ColorBuffer* out, int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, out ? out->fbo : 0);
    glViewport(0, 0, w, h);
    program.Use();
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
}

void GlPostProcess::Blur(ColorBuffer& a, ColorBuffer& b, float spread, int iterations) {
    // Ping-pong between the two half-size buffers; the result ends in `a`.
    blur_.Use();
    blur_.Set("uSource", 0);
    glActiveTexture(GL_TEXTURE0);
    for (int i = 0; i < iterations; ++i) {
        const float s = spread * (1.0f + static_cast<float>(i));
        glBindTexture(GL_TEXTURE_2D, a.tex);
        blur_.Use();
        blur_.Set("uStep", glm::vec2(s / static_cast<float>(a.width), 0.0f));
        Pass(blur_, &b, b.width, b.height);
        glBindTexture(GL_TEXTURE_2D, b.tex);
        blur_.Use();
        blur_.Set("uStep", glm::vec2(0.0f, s / static_cast<float>(b.height)));
        Pass(blur_, &a, a.width, a.height);
    }
}

void GlPostProcess::Finish(const FramePlan& plan) {
    drawCalls_ = 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (samples_ > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glActiveTexture(GL_TEXTURE0);
    GLuint source = sceneTex_;
    if (plan.bloom && plan.bloomIntensity > 0.0f) {
        glBindTexture(GL_TEXTURE_2D, sceneTex_);
        bright_.Use();
        bright_.Set("uSource", 0);
        bright_.Set("uThreshold", plan.bloomThreshold);
        bright_.Set("uTexel", glm::vec2(1.0f / static_cast<float>(width_),
                                        1.0f / static_cast<float>(height_)));
        // Bloom is wide and soft: a quarter of the size is plenty, and cheap.
        Pass(bright_, &quarterA_, quarterA_.width, quarterA_.height);
        Blur(quarterA_, quarterB_, 1.0f, 2);
        composite_.Use();
        composite_.Set("uSource", 0);
        composite_.Set("uBloom", 1);
        composite_.Set("uIntensity", plan.bloomIntensity);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, quarterA_.tex);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneTex_);
        Pass(composite_, &full_, full_.width, full_.height);
        source = full_.tex;
    }
    copy_.Use();
    copy_.Set("uSource", 0);
    if (plan.blurSize > 0.0f) {
        // The screen blur: down to half size, widened passes, back up while copying.
        glBindTexture(GL_TEXTURE_2D, source);
        Pass(copy_, &halfA_, halfA_.width, halfA_.height);
        Blur(halfA_, halfB_, plan.blurSize, 3);
        source = halfA_.tex;
    }
    glBindTexture(GL_TEXTURE_2D, source);
    copy_.Use();
    Pass(copy_, nullptr, width_, height_);
}

}  // namespace engine
