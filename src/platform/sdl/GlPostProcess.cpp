#include "platform/sdl/GlPostProcess.h"

#include "platform/render/FramePlan.h"
#include "platform/sdl/GlResources.h"
#include "platform/sdl/GlShaderSource.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {
// The bloom's Gaussian, nine taps one texel apart (the centre, then each side).
constexpr std::array<float, 5> kGauss = {0.2270270f, 0.1945946f, 0.1216216f, 0.0540541f,
                                         0.0162162f};

// The one-direction kernel of the low bloom (the Gaussian once) or of the high one (the
// Gaussian, then again with its taps two texels apart): blurring twice along a direction is
// one blur with the two kernels folded together, so the wide glow costs two passes, not four.
// As shader lines: TAPS and the centre-then-side weights kWeight.
std::string BloomKernel(bool wide) {
    std::vector<float> side(kGauss.begin(), kGauss.end());
    if (wide) {
        side.assign(13, 0.0f);  // offsets 0 to 4 + 2 * 4
        for (int i = -4; i <= 4; ++i)
            for (int j = -4; j <= 4; ++j)
                if (i + 2 * j >= 0)
                    side[static_cast<std::size_t>(i + 2 * j)] +=
                        kGauss[static_cast<std::size_t>(std::abs(i))] *
                        kGauss[static_cast<std::size_t>(std::abs(j))];
    }
    std::string out = "#define TAPS " + std::to_string(side.size() - 1) + "\nconst float kWeight[" +
                      std::to_string(side.size()) + "] = float[](";
    for (std::size_t i = 0; i < side.size(); ++i) out += (i ? ", " : "") + std::to_string(side[i]);
    return out + ");\n";
}
}  // namespace

GlPostProcess::GlPostProcess() {
    auto body = [](const char* defines, const char* source) {
        return std::string("#version 330 core\n") + defines + source;
    };
    using S = GlShaderSource;
    valid_ =
        bright_.Build("bright", S::kScreenVertex, S::kBrightFragment) &&
        blur_.Build("blur", S::kScreenVertex,
                    body("#define FETCH 0\n", S::kBlurFragment).c_str()) &&
        bloomBlur_[0].Build(
            "bloom blur", S::kScreenVertex,
            body(("#define FETCH 1\n" + BloomKernel(false)).c_str(), S::kBlurFragment).c_str()) &&
        bloomBlur_[1].Build(
            "bloom blur", S::kScreenVertex,
            body(("#define FETCH 1\n" + BloomKernel(true)).c_str(), S::kBlurFragment).c_str()) &&
        composite_.Build("composite", S::kScreenVertex, S::kCompositeFragment) &&
        copy_.Build("copy", S::kScreenVertex,
                    body("#define FETCH 0\n", S::kCopyFragment).c_str()) &&
        fetchCopy_.Build("copy", S::kScreenVertex,
                         body("#define FETCH 1\n", S::kCopyFragment).c_str());
    glGenVertexArrays(1, &emptyVao_);
    // Whether the window has a depth buffer of its own, so that cameras may draw straight in.
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    windowHasDepth_ = glGetError() == GL_NO_ERROR && depthBits >= 16;
}

GlPostProcess::~GlPostProcess() {
    Free();
    glDeleteVertexArrays(1, &emptyVao_);
}

void GlPostProcess::MakeColor(ColorBuffer& b, int w, int h) {
    b.width = w;
    b.height = h;
    b.tex = GlResources::NewTexture(GL_RGBA8, w, h, GL_RGBA, GL_UNSIGNED_BYTE);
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

void GlPostProcess::Need(ColorBuffer& b, int w, int h) {
    if (!b.tex) MakeColor(b, std::max(1, w), std::max(1, h));
}

void GlPostProcess::Prepare(const FramePlan& plan) {
    const int width = std::max(1, plan.width), height = std::max(1, plan.height);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    int samples = std::min(plan.antiAliasing, static_cast<int>(maxSamples));
    if (samples < 2) samples = 0;
    const bool direct = windowHasDepth_ && samples == 0 && !plan.bloom && plan.blurSize <= 0.0f;
    if (direct) {
        // Nothing to do after the cameras: they draw into the window, and the buffers go.
        if (!direct_) Free();
        direct_ = true;
        width_ = width;
        height_ = height;
        return;
    }
    if (!direct_ && width == width_ && height == height_ && samples == samples_ && sceneFbo_)
        return;
    Free();
    direct_ = false;
    width_ = width;
    height_ = height;
    samples_ = samples;
    sceneTex_ = GlResources::NewTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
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
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &msDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                         height);
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    }
    // The effects' buffers are made when an effect first needs them.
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
    // Ping-pong between the two buffers; the result ends in `a`.
    glActiveTexture(GL_TEXTURE0);
    for (int i = 0; i < iterations; ++i) {
        const float s = spread * (1.0f + static_cast<float>(i));
        blur_.Use();
        blur_.Set("uSource", 0);
        glBindTexture(GL_TEXTURE_2D, a.tex);
        blur_.Set("uStep", glm::vec2(s / static_cast<float>(a.width), 0.0f));
        Pass(blur_, &b, b.width, b.height);
        glBindTexture(GL_TEXTURE_2D, b.tex);
        blur_.Set("uStep", glm::vec2(0.0f, s / static_cast<float>(b.height)));
        Pass(blur_, &a, a.width, a.height);
    }
}

void GlPostProcess::Finish(const FramePlan& plan) {
    drawCalls_ = 0;
    if (direct_) return;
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
    const bool blur = plan.blurSize > 0.0f;
    GLuint source = sceneTex_;
    if (plan.bloom && plan.bloomIntensity > 0.0f) {
        // Bloom is wide and soft: a quarter of the size is plenty, and cheap.
        Need(quarterA_, width_ / 4, height_ / 4);
        Need(quarterB_, width_ / 4, height_ / 4);
        glBindTexture(GL_TEXTURE_2D, sceneTex_);
        bright_.Use();
        bright_.Set("uSource", 0);
        bright_.Set("uThreshold", plan.bloomThreshold);
        bright_.Set("uScale", kSceneScale);
        bright_.Set("uTexel", glm::vec2(1.0f / static_cast<float>(width_),
                                        1.0f / static_cast<float>(height_)));
        Pass(bright_, &quarterA_, quarterA_.width, quarterA_.height);
        // Across, then down, in whole-texel steps; the high quality's kernel reaches further.
        // Each pass reads what the one before drew, which the software renderer must finish
        // first: fewer, wider passes cost less than more, narrower ones.
        GlProgram& bloomBlur = bloomBlur_[plan.bloomQuality >= 2 ? 1 : 0];
        bloomBlur.Use();
        bloomBlur.Set("uSource", 0);
        glBindTexture(GL_TEXTURE_2D, quarterA_.tex);
        bloomBlur.Set("uTexelStep", glm::ivec2(1, 0));
        Pass(bloomBlur, &quarterB_, quarterB_.width, quarterB_.height);
        glBindTexture(GL_TEXTURE_2D, quarterB_.tex);
        bloomBlur.Set("uTexelStep", glm::ivec2(0, 1));
        Pass(bloomBlur, &quarterA_, quarterA_.width, quarterA_.height);
        composite_.Use();
        composite_.Set("uSource", 0);
        composite_.Set("uBloom", 1);
        composite_.Set("uIntensity", plan.bloomIntensity);
        // Into the window the colours come out whole; into the blur's source they stay halved.
        composite_.Set("uScale", blur ? 1.0f : kSceneScale);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, quarterA_.tex);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneTex_);
        if (!blur) {
            Pass(composite_, nullptr, width_, height_);  // straight to the window
            return;
        }
        Need(full_, width_, height_);
        Pass(composite_, &full_, full_.width, full_.height);
        source = full_.tex;
    }
    if (blur) {
        // The screen blur: down to half size, widened passes, back up while copying.
        Need(halfA_, width_ / 2, height_ / 2);
        Need(halfB_, width_ / 2, height_ / 2);
        copy_.Use();
        copy_.Set("uSource", 0);
        copy_.Set("uScale", 1.0f);
        glBindTexture(GL_TEXTURE_2D, source);
        Pass(copy_, &halfA_, halfA_.width, halfA_.height);
        Blur(halfA_, halfB_, plan.blurSize, 3);
        glBindTexture(GL_TEXTURE_2D, halfA_.tex);
        copy_.Use();
        copy_.Set("uScale", kSceneScale);
        Pass(copy_, nullptr, width_, height_);
        return;
    }
    fetchCopy_.Use();
    fetchCopy_.Set("uSource", 0);
    fetchCopy_.Set("uScale", kSceneScale);
    glBindTexture(GL_TEXTURE_2D, source);
    Pass(fetchCopy_, nullptr, width_, height_);
}

}  // namespace engine
