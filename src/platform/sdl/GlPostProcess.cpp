#include "platform/sdl/GlPostProcess.h"

#include "platform/render/FramePlan.h"
#include "platform/sdl/GlResources.h"
#include "platform/sdl/GlShaderSource.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {
// The bloom's glow: a Gaussian of `sigma` texels of its eighth-size buffer, cut off `radius`
// texels out. The low glow spreads about seven pixels of the window, the high one about fifteen
// (with the box of the bright pass and the filtered enlargement).
struct GlowKernel {
    float sigma;
    int radius;
};
constexpr GlowKernel kGlowKernels[2] = {{0.8f, 2}, {1.84f, 4}};  // low, high

const GlowKernel& GlowFor(int quality) {
    return kGlowKernels[quality >= 2 ? 1 : 0];
}

// The glow's kernel for a pass of its own, in filtered taps: the centre, then each pair of
// neighbouring texels read as one tap placed between them by their weights. As shader lines:
// TAPS, and the taps' kOffset and kWeight (the same along both directions; the weights sum to 1).
std::string BloomKernel(const GlowKernel& kernel) {
    const float sigma = kernel.sigma;
    const int pairs = kernel.radius / 2;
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

// Adds a row of 8-bit channels to running sums: over unaliased arrays and in runs of sixteen, so
// that the compiler makes vector code of it.
void AddRow(std::uint16_t* __restrict sums, const std::uint8_t* __restrict row, std::size_t n) {
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16)
        for (std::size_t k = 0; k < 16; ++k)
            sums[i + k] = static_cast<std::uint16_t>(sums[i + k] + row[i + k]);
    for (; i < n; ++i) sums[i] = static_cast<std::uint16_t>(sums[i] + row[i]);
}
}  // namespace

bool GlPostProcess::BloomReady(int quality, bool composite) {
    if (glowOnCpu_)
        return quarterProgram_.Ready("quarter", GlShaderSource::kScreenVertex,
                                     GlShaderSource::kQuarterFragment) &&
               glowSpots_.Ready("glow spots", GlShaderSource::kGlowSpotVertex,
                                GlShaderSource::kGlowSpotFragment) &&
               (!composite || composite_.Ready("composite", GlShaderSource::kScreenVertex,
                                               GlShaderSource::kCompositeFragment));
    return bright_.Ready("bright", GlShaderSource::kScreenVertex,
                         GlShaderSource::kBrightFragment) &&
           bloomBlur_[quality >= 2 ? 1 : 0].Ready("bloom blur", GlShaderSource::kScreenVertex,
                                                  [quality] {
                                                      return "#version 330 core\n" +
                                                             BloomKernel(GlowFor(quality)) +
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
    // A software renderer finishes every pass before one that reads it may start, at the cost
    // of waking all its threads: there the CPU blurs the small glow itself, one such wait less.
    // A graphics card keeps the blur, as reading back would stall it.
    std::string renderer;
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
        for (const char* c = name; *c; ++c)
            renderer += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "software"})
        if (renderer.find(soft) != std::string::npos) softwareRenderer_ = true;
    glowOnCpu_ = softwareRenderer_;
    copyImage_ = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
}

GlPostProcess::~GlPostProcess() {
    Free();
    if (spotsVao_) GlResources::DeleteVertexArray(spotsVao_, spotsVbo_, spotsIbo_);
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
    glDeleteRenderbuffers(2, ringRows_);
    glDeleteRenderbuffers(2, ringColumns_);
    ringRows_[0] = ringRows_[1] = ringColumns_[0] = ringColumns_[1] = 0;
    ring_ = glm::ivec4(0);
    FreeColor(full_);
    FreeColor(halfA_);
    FreeColor(halfB_);
    FreeColor(bloomA_);
    FreeColor(bloomB_);
    FreeColor(quarter_);
    glDeleteTextures(2, glowTex_);
    glowTex_[0] = glowTex_[1] = 0;
    quarterRead_ = false;
    width_ = height_ = samples_ = 0;
    kept_ = false;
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
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTex_, 0);
    // With anti-aliasing the cameras draw into the multisampled buffers and this one only takes
    // the resolved colour: it needs no depth of its own (a window's worth of memory).
    if (samples <= 1) {
        glGenRenderbuffers(1, &sceneDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  sceneDepth_);
    }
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

void GlPostProcess::KeepRing(const glm::ivec4& part) {
    ring_ = glm::ivec4(0);
    if (direct_ || samples_ <= 1 || !copyImage_) return;
    const glm::ivec4 box(std::max(0, part.x), std::max(0, part.y), std::min(width_, part.z),
                         std::min(height_, part.w));
    if (box.x >= box.z || box.y >= box.w) return;
    if (!ringRows_[0]) {
        const auto make = [this](GLuint(&names)[2], int w, int h) {
            glGenRenderbuffers(2, names);
            for (int i = 0; i < 2; ++i) {
                glBindRenderbuffer(GL_RENDERBUFFER, names[i]);
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_,
                                                 i == 0 ? GL_RGBA8 : GL_DEPTH_COMPONENT24, w, h);
            }
        };
        make(ringRows_, width_ + 2, 2);
        make(ringColumns_, 2, height_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    ring_ = box;
    CopyRing(true);
}

void GlPostProcess::RestoreRing() {
    if (ring_.x >= ring_.z) return;
    CopyRing(false);
    ring_ = glm::ivec4(0);
}

void GlPostProcess::CopyRing(bool keep) {
    // The strips within the picture: the rows from one pixel left of the part to one right of
    // it, the columns as tall as the part.
    const int x0 = std::max(0, ring_.x - 1), x1 = std::min(width_, ring_.z + 1);
    const auto copy = [keep](GLuint picture, GLuint strip, int px, int py, int sx, int sy, int w,
                             int h) {
        if (keep)
            glCopyImageSubData(picture, GL_RENDERBUFFER, 0, px, py, 0, strip, GL_RENDERBUFFER, 0,
                               sx, sy, 0, w, h, 1);
        else
            glCopyImageSubData(strip, GL_RENDERBUFFER, 0, sx, sy, 0, picture, GL_RENDERBUFFER, 0,
                               px, py, 0, w, h, 1);
    };
    const GLuint picture[2] = {msColor_, msDepth_};
    for (int i = 0; i < 2; ++i) {
        if (ring_.y > 0) copy(picture[i], ringRows_[i], x0, ring_.y - 1, 0, 0, x1 - x0, 1);
        if (ring_.w < height_) copy(picture[i], ringRows_[i], x0, ring_.w, 0, 1, x1 - x0, 1);
        if (ring_.x > 0)
            copy(picture[i], ringColumns_[i], ring_.x - 1, ring_.y, 0, 0, 1, ring_.w - ring_.y);
        if (ring_.z < width_)
            copy(picture[i], ringColumns_[i], ring_.z, ring_.y, 1, 0, 1, ring_.w - ring_.y);
    }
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

glm::ivec4 GlPostProcess::QuarterTexelsReading(const glm::ivec4& part) const {
    // Quarter texel i is centred on pixel (i + 0.5) * width / quarter width of the picture,
    // and its bilinear taps one pixel to each side read the pixels within two of that: a texel
    // whose centre lies within three pixels of the part reads it. One texel more each way
    // for rounding.
    const auto first = [](int pixel, int size, int quarter) {
        const float centre =
            static_cast<float>(pixel - 3) * static_cast<float>(quarter) / static_cast<float>(size) -
            0.5f;
        return std::clamp(static_cast<int>(std::floor(centre)) - 1, 0, quarter);
    };
    const auto last = [](int pixel, int size, int quarter) {
        const float centre =
            static_cast<float>(pixel + 3) * static_cast<float>(quarter) / static_cast<float>(size) -
            0.5f;
        return std::clamp(static_cast<int>(std::ceil(centre)) + 2, 0, quarter);
    };
    const int qw = quarter_.width, qh = quarter_.height;
    return {first(part.x, width_, qw), first(part.y, height_, qh), last(part.z, width_, qw),
            last(part.w, height_, qh)};
}

GLuint GlPostProcess::BlurGlowOnCpu(const FramePlan& plan, const std::vector<glm::ivec4>* texels) {
    const int qw = quarter_.width, qh = quarter_.height;
    const auto rowBytes = static_cast<std::size_t>(qw) * 4;
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(qh);
    // The rest of the picture was read back as it stands when only a part was drawn again.
    const bool some = texels && quarterRead_ && quarterPixels_.size() == bytes;
    const glm::ivec4 whole(0, 0, qw, qh);
    const glm::ivec4* first = some ? texels->data() : &whole;
    const std::size_t count = some ? texels->size() : 1;
    quarterPixels_.resize(bytes);
    quarterRead_ = true;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, quarter_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, qw);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::ivec4& read = first[i];
        if (read.x >= read.z || read.y >= read.w) continue;
        glReadPixels(read.x, read.y, read.z - read.x, read.w - read.y, GL_RGBA, GL_UNSIGNED_BYTE,
                     quarterPixels_.data() + (static_cast<std::size_t>(read.y) * qw + read.x) * 4);
    }
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const auto start = std::chrono::steady_clock::now();
    // Each eighth-size pixel: the mean of its 2 x 2 quarter-size ones (of 8 x 8 pixels of the
    // picture), and of that what lies above the threshold by its brightest channel.
    const int w = std::max(1, qw / 2), h = std::max(1, qh / 2);
    glowBright_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glowSums_.resize(rowBytes);
    const float toStored = 1.0f / (4.0f * 255.0f);
    for (int y = 0; y < h; ++y) {
        std::fill(glowSums_.begin(), glowSums_.end(), std::uint16_t{0});
        for (int r = 0; r < 2; ++r)
            AddRow(glowSums_.data(),
                   quarterPixels_.data() +
                       static_cast<std::size_t>(std::min(2 * y + r, qh - 1)) * rowBytes,
                   rowBytes);
        float* out =
            glowBright_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x, out += 4) {
            const std::uint16_t* left = glowSums_.data() + static_cast<std::size_t>(2 * x) * 4;
            const std::uint16_t* right =
                glowSums_.data() + static_cast<std::size_t>(std::min(2 * x + 1, qw - 1)) * 4;
            for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(left[i] + right[i]) * toStored;
            const float brightest = std::max(out[0], std::max(out[1], out[2])) / kSceneScale;
            const float keep =
                std::max(brightest - plan.bloomThreshold, 0.0f) / std::max(brightest, 1e-4f);
            for (int i = 0; i < 3; ++i) out[i] *= keep;
            out[3] = 0.0f;  // unused: left dark, so that the blur skips the rows without glow
        }
    }
    const GlowKernel& kernel = GlowFor(plan.bloomQuality);
    glowPixels_.resize(glowBright_.size());
    glowBlur_.Apply(glowBright_.data(), w, h, kernel.sigma, kernel.radius, glowPixels_.data());
    glowTurn_ ^= 1;
    GLuint& tex = glowTex_[glowTurn_];
    if (!tex) tex = GlResources::NewTexture(GL_RGBA8, w, h, GL_RGBA, GL_UNSIGNED_BYTE);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, glowPixels_.data());
    FindGlowSpots(w, h);
    glowCpuMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return tex;
}

void GlPostProcess::FindGlowSpots(int w, int h) {
    // A window pixel reads the 2 x 2 glow texels around it: a texel with light reaches into the
    // cells beside it, so the lit cells grow by one each way. Each row's runs become quads.
    spotCells_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = glowPixels_.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            if (!(p[0] | p[1] | p[2])) continue;
            for (int dy = std::max(0, y - 1); dy <= std::min(h - 1, y + 1); ++dy)
                for (int dx = std::max(0, x - 1); dx <= std::min(w - 1, x + 1); ++dx)
                    spotCells_[static_cast<std::size_t>(dy) * w + dx] = 1;
        }
    spotCorners_.clear();
    spotIndices_.clear();
    const float cw = 1.0f / static_cast<float>(w), ch = 1.0f / static_cast<float>(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            if (!spotCells_[static_cast<std::size_t>(y) * w + x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w && spotCells_[static_cast<std::size_t>(y) * w + x]) ++x;
            const auto first = static_cast<std::uint32_t>(spotCorners_.size() / 2);
            const float x0 = static_cast<float>(start) * cw, x1 = static_cast<float>(x) * cw;
            const float y0 = static_cast<float>(y) * ch, y1 = static_cast<float>(y + 1) * ch;
            spotCorners_.insert(spotCorners_.end(), {x0, y0, x1, y0, x1, y1, x0, y1});
            spotIndices_.insert(spotIndices_.end(),
                                {first, first + 1, first + 2, first, first + 2, first + 3});
        }
}

void GlPostProcess::CopyToWindow(GLuint source) {
    copy_.Use();
    copy_.Set("uSource", 0);
    copy_.Set("uScale", kSceneScale);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindSampler(0, unfiltered_);
    Pass(copy_, nullptr, width_, height_);
    glBindSampler(0, 0);
}

void GlPostProcess::CopyAndAddGlow(GLuint glow, float intensity) {
    CopyToWindow(sceneTex_);
    if (spotIndices_.empty()) return;
    if (!spotsVao_) {
        GlResources::NewVertexArray(spotsVao_, spotsVbo_, spotsIbo_);
        GlResources::Attribute(0, 2, static_cast<GLsizei>(2 * sizeof(float)), 0);
    }
    glBindVertexArray(spotsVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spotsVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spotCorners_.size() * sizeof(float)),
                 spotCorners_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(spotIndices_.size() * sizeof(std::uint32_t)),
                 spotIndices_.data(), GL_STREAM_DRAW);
    glowSpots_.Use();
    glowSpots_.Set("uBloom", 0);
    glowSpots_.Set("uIntensity", intensity);
    glowSpots_.Set("uScale", kSceneScale);
    glBindTexture(GL_TEXTURE_2D, glow);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(spotIndices_.size()), GL_UNSIGNED_INT,
                   nullptr);
    ++drawCalls_;
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlPostProcess::Finish(const FramePlan& plan, bool sameScene, const ScreenPart* part) {
    drawCalls_ = 0;
    glowCpuMs_ = 0.0;
    if (direct_) return;
    // Again: every buffer below but the window holds what this frame would draw into it.
    const bool again = sameScene && kept_;
    // Some: they hold it but where what they read lies in the boxes `drawn_` (none: nowhere).
    const bool some = !again && part && kept_;
    drawn_.clear();
    if (some) {
        for (const glm::ivec4& b : part->Boxes()) {
            const glm::ivec4 in(std::max(0, b.x), std::max(0, b.y), std::min(width_, b.z),
                                std::min(height_, b.w));
            if (in.x < in.z && in.y < in.w) drawn_.push_back(in);
        }
    } else {
        drawn_.emplace_back(0, 0, width_, height_);
    }
    const bool nothingDrawn = drawn_.empty();
    kept_ = true;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (samples_ > 1 && !again && !nothingDrawn) {
        // Each pixel resolves from its own samples alone.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
        for (const glm::ivec4& d : drawn_)
            glBlitFramebuffer(d.x, d.y, d.z, d.w, d.x, d.y, d.z, d.w, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
    }
    glActiveTexture(GL_TEXTURE0);
    const bool blur = plan.blurSize > 0.0f && BlurReady();
    GLuint source = sceneTex_;
    if (plan.bloom && plan.bloomIntensity > 0.0f && BloomReady(plan.bloomQuality, blur)) {
        // Bloom is wide and soft: an eighth of the size is plenty, and cheap. Each pass reads
        // what the one before drew, which the software renderer must finish first, so a pass
        // costs about as much as it waits: the glow is blurred in both directions at once, by
        // the CPU where the renderer is one.
        const glm::vec2 texel(1.0f / static_cast<float>(width_),
                              1.0f / static_cast<float>(height_));
        GLuint glow = 0;
        if (glowOnCpu_) {
            if (again) {
                glow = glowTex_[glowTurn_];
            } else {
                // A quarter of the size has enough tiles to keep all the renderer's threads
                // busy. (A new texture binds where the source goes.)
                Need(quarter_, width_ / 4, height_ / 4);
                glBindTexture(GL_TEXTURE_2D, sceneTex_);
                quarterProgram_.Use();
                quarterProgram_.Set("uSource", 0);
                quarterProgram_.Set("uTexel", texel);
                // After a part of the picture, only the texels that read it: a texel's
                // value hangs on its taps alone, so the scissor leaves the others as they
                // were drawn from the same pixels.
                // Boxes whose texels overlap are drawn and read as one: the texels of both,
                // and few more, once.
                ScreenPart texels(ScreenPart::kBoxCost / 16);
                for (const glm::ivec4& d : drawn_)
                    texels.Add(some ? QuarterTexelsReading(d)
                                    : glm::ivec4(0, 0, quarter_.width, quarter_.height));
                texels_ = texels.Boxes();
                if (some) glEnable(GL_SCISSOR_TEST);
                for (const glm::ivec4& t : texels_) {
                    if (some) glScissor(t.x, t.y, t.z - t.x, t.w - t.y);
                    Pass(quarterProgram_, &quarter_, quarter_.width, quarter_.height);
                }
                glDisable(GL_SCISSOR_TEST);
                glow = BlurGlowOnCpu(plan, some ? &texels_ : nullptr);
            }
            if (!blur) {
                // The glow is known here, and it lies in few places: a plain copy of the
                // picture, and the glow added only there.
                CopyAndAddGlow(glow, plan.bloomIntensity);
                return;
            }
        } else if (again) {
            glow = bloomB_.tex;
        } else {
            Need(bloomA_, width_ / 8, height_ / 8);
            Need(bloomB_, width_ / 8, height_ / 8);
            glBindTexture(GL_TEXTURE_2D, sceneTex_);
            bright_.Use();
            bright_.Set("uSource", 0);
            bright_.Set("uThreshold", plan.bloomThreshold);
            bright_.Set("uScale", kSceneScale);
            bright_.Set("uTexel", texel);
            Pass(bright_, &bloomA_, bloomA_.width, bloomA_.height);
            GlProgram& bloomBlur = bloomBlur_[plan.bloomQuality >= 2 ? 1 : 0];
            bloomBlur.Use();
            bloomBlur.Set("uSource", 0);
            bloomBlur.Set("uTexel", glm::vec2(1.0f / static_cast<float>(bloomA_.width),
                                              1.0f / static_cast<float>(bloomA_.height)));
            glBindTexture(GL_TEXTURE_2D, bloomA_.tex);
            Pass(bloomBlur, &bloomB_, bloomB_.width, bloomB_.height);
            glow = bloomB_.tex;
        }
        // The blur's source is made before the textures are bound: a new texture binds where
        // the picture goes.
        if (blur) Need(full_, width_, height_);
        composite_.Use();
        composite_.Set("uSource", 0);
        composite_.Set("uBloom", 1);
        composite_.Set("uIntensity", plan.bloomIntensity);
        // Into the window the colours come out whole; into the blur's source they stay halved.
        composite_.Set("uScale", blur ? 1.0f : kSceneScale);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, glow);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneTex_);
        glBindSampler(0, unfiltered_);
        if (!blur) {
            Pass(composite_, nullptr, width_, height_);  // straight to the window
            glBindSampler(0, 0);
            return;
        }
        if (!again) Pass(composite_, &full_, full_.width, full_.height);
        glBindSampler(0, 0);
        source = full_.tex;
    }
    if (blur) {
        // The screen blur: down to half size, widened passes, back up while copying.
        if (!again) {
            Need(halfA_, width_ / 2, height_ / 2);
            Need(halfB_, width_ / 2, height_ / 2);
            copy_.Use();
            copy_.Set("uSource", 0);
            copy_.Set("uScale", 1.0f);
            glBindTexture(GL_TEXTURE_2D, source);
            Pass(copy_, &halfA_, halfA_.width, halfA_.height);
            Blur(halfA_, halfB_, plan.blurSize, 3);
        }
        glBindTexture(GL_TEXTURE_2D, halfA_.tex);
        copy_.Use();
        copy_.Set("uScale", kSceneScale);
        Pass(copy_, nullptr, width_, height_);
        return;
    }
    CopyToWindow(source);
}

}  // namespace engine
