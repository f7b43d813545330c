#include "platform/sdl/GlPostProcess.h"

#include "platform/render/FramePlan.h"
#include "platform/sdl/GlResources.h"
#include "platform/sdl/GlShaderSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {
// The bloom's glow: a Gaussian of `sigma` texels of its eighth-size buffer, cut off 2 * `pairs`
// texels out, in filtered taps: the centre, then each pair of neighbouring texels read as one
// tap placed between them by their weights. As shader lines: TAPS, and the taps' kOffset and
// kWeight (the same along both directions; the weights sum to 1).
std::string BloomKernel(float sigma, int pairs) {
    auto gauss = [sigma](float x) { return std::exp(-x * x / (2.0f * sigma * sigma)); };
    std::vector<float> offset(static_cast<std::size_t>(2 * pairs + 1), 0.0f);
    std::vector<float> weight(offset.size(), gauss(0.0f));
    float total = weight[static_cast<std::size_t>(pairs)];
    for (int k = 1; k <= pairs; ++k) {
        const float inner = static_cast<float>(2 * k - 1), outer = static_cast<float>(2 * k);
        const float w = gauss(inner) + gauss(outer);
        const float at = (inner * gauss(inner) + outer * gauss(outer)) / w;
        for (int side : {-1, 1}) {
            const auto i = static_cast<std::size_t>(pairs + side * k);
            offset[i] = static_cast<float>(side) * at;
            weight[i] = w;
        }
        total += 2.0f * w;
    }
    auto list = [](const std::vector<float>& v, float scale) {
        std::string out;
        for (std::size_t i = 0; i < v.size(); ++i)
            out += (i ? ", " : "") + std::to_string(v[i] * scale);
        return out;
    };
    const std::string n = std::to_string(offset.size());
    return "#define TAPS " + n + "\nconst float kOffset[" + n + "] = float[](" +
           list(offset, 1.0f) + ");\nconst float kWeight[" + n + "] = float[](" +
           list(weight, 1.0f / total) + ");\n";
}
}  // namespace

bool GlPostProcess::BloomReady(int quality) {
    // The low glow spreads about seven pixels of the window, the high one about fifteen (with
    // the box of the bright pass and the filtered enlargement).
    const bool high = quality >= 2;
    return bright_.Ready("bright", GlShaderSource::kScreenVertex,
                         GlShaderSource::kBrightFragment) &&
           bloomBlur_[high ? 1 : 0].Ready(
               "bloom blur", GlShaderSource::kScreenVertex,
               [high] {
                   return "#version 330 core\n" +
                          (high ? BloomKernel(1.84f, 2) : BloomKernel(0.8f, 1)) +
                          GlShaderSource::kBloomBlurFragment;
               }) &&
           composite_.Ready("composite", GlShaderSource::kScreenVertex,
                            GlShaderSource::kCompositeFragment);
}

bool GlPostProcess::BlurReady() {
    return blur_.Ready("blur", GlShaderSource::kScreenVertex, GlShaderSource::kBlurFragment);
}

GlPostProcess::GlPostProcess() {
    // The copy now, so that a driver that cannot build these fails here; the effects' programs
    // as they are first needed.
    valid_ = copy_.Build("copy", GlShaderSource::kScreenVertex, GlShaderSource::kCopyFragment);
    glGenVertexArrays(1, &emptyVao_);
    // A picture of the window's size is read through this, one texel to a pixel: the software
    // renderer samples it unfiltered faster than it fetches texels by their index.
    glGenSamplers(1, &unfiltered_);
    glSamplerParameteri(unfiltered_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(unfiltered_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(unfiltered_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(unfiltered_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
    glDeleteSamplers(1, &unfiltered_);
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
    FreeColor(bloomA_);
    FreeColor(bloomB_);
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
    // Smoothing needs edges: while the screen's cameras only clear it (the menus), the picture
    // is the same at one sample, and the multisampled buffers are not kept.
    const bool geometry =
        std::any_of(plan.passes.begin(), plan.passes.end(), [](const CameraPass& p) {
            return !p.target && (!p.list.opaque.empty() || !p.list.transparent.empty());
        });
    if (samples < 2 || !geometry) samples = 0;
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
    const bool blur = plan.blurSize > 0.0f && BlurReady();
    GLuint source = sceneTex_;
    if (plan.bloom && plan.bloomIntensity > 0.0f && BloomReady(plan.bloomQuality)) {
        // Bloom is wide and soft: an eighth of the size is plenty, and cheap. Each pass reads
        // what the one before drew, which the software renderer must finish first, so a pass
        // costs about as much as it waits: the glow is blurred in both directions at once.
        Need(bloomA_, width_ / 8, height_ / 8);
        Need(bloomB_, width_ / 8, height_ / 8);
        glBindTexture(GL_TEXTURE_2D, sceneTex_);
        bright_.Use();
        bright_.Set("uSource", 0);
        bright_.Set("uThreshold", plan.bloomThreshold);
        bright_.Set("uScale", kSceneScale);
        bright_.Set("uTexel", glm::vec2(1.0f / static_cast<float>(width_),
                                        1.0f / static_cast<float>(height_)));
        Pass(bright_, &bloomA_, bloomA_.width, bloomA_.height);
        GlProgram& bloomBlur = bloomBlur_[plan.bloomQuality >= 2 ? 1 : 0];
        bloomBlur.Use();
        bloomBlur.Set("uSource", 0);
        bloomBlur.Set("uTexel", glm::vec2(1.0f / static_cast<float>(bloomA_.width),
                                          1.0f / static_cast<float>(bloomA_.height)));
        glBindTexture(GL_TEXTURE_2D, bloomA_.tex);
        Pass(bloomBlur, &bloomB_, bloomB_.width, bloomB_.height);
        composite_.Use();
        composite_.Set("uSource", 0);
        composite_.Set("uBloom", 1);
        composite_.Set("uIntensity", plan.bloomIntensity);
        // Into the window the colours come out whole; into the blur's source they stay halved.
        composite_.Set("uScale", blur ? 1.0f : kSceneScale);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, bloomB_.tex);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneTex_);
        glBindSampler(0, unfiltered_);
        if (!blur) {
            Pass(composite_, nullptr, width_, height_);  // straight to the window
            glBindSampler(0, 0);
            return;
        }
        Need(full_, width_, height_);
        Pass(composite_, &full_, full_.width, full_.height);
        glBindSampler(0, 0);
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
    copy_.Use();
    copy_.Set("uSource", 0);
    copy_.Set("uScale", kSceneScale);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindSampler(0, unfiltered_);
    Pass(copy_, nullptr, width_, height_);
    glBindSampler(0, 0);
}

}  // namespace engine
