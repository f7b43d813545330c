#include "platform/sdl/GlDevice.h"

#include "platform/Application.h"
#include "platform/Digest.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/sdl/GlShaderSource.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace engine {
namespace {
double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The highlight's strength: "_Specular" when the material sets it, else what its kind has
// always had. Plain surfaces (the ground) set 0 and skip the highlight's cost.
float SpecularOf(const Material& mat) {
    if (mat.HasFloat("_Specular")) return std::max(0.0f, mat.GetFloat("_Specular"));
    return mat.shader == ShaderKind::Painted ? 0.35f : 0.15f;
}
}  // namespace

std::unique_ptr<GlDevice> GlDevice::Create() {
    std::unique_ptr<GlDevice> device(new GlDevice());
    if (!device->Init()) return nullptr;
    return device;
}

GlDevice* GlDevice::Current() {
    return dynamic_cast<GlDevice*>(&Graphics::Device());
}

namespace {
std::string Surface(const char* defines, const char* body) {
    return std::string("#version 330 core\n") + defines + GlShaderSource::kSurfaceInputs + body;
}
}  // namespace

GlDevice::Program* GlDevice::Lit(int variant) {
    Program& program = lit_[variant];
    return program.gl.Ready("lit", GlShaderSource::kSurfaceVertex,
                            [variant] {
                                const int one = variant / 12, painted = variant / 6 % 2,
                                          specular = variant / 3 % 2;
                                const std::string defines =
                                    "#define PAINTED " + std::to_string(painted) +
                                    "\n#define SPECULAR " + std::to_string(specular) +
                                    "\n#define SHADOWS " + std::to_string(variant % 3) +
                                    "\n#define ONE_LIGHT " + std::to_string(one) + "\n";
                                return Surface(defines.c_str(), GlShaderSource::kLitFragment);
                            })
               ? &program
               : nullptr;
}

GlDevice::Program* GlDevice::Unlit() {
    return unlit_.gl.Ready("unlit", GlShaderSource::kSurfaceVertex,
                           [] { return Surface("", GlShaderSource::kUnlitFragment); })
               ? &unlit_
               : nullptr;
}

GlDevice::Program* GlDevice::Shield() {
    return shield_.gl.Ready("shield", GlShaderSource::kSurfaceVertex,
                            [] { return Surface("", GlShaderSource::kShieldFragment); })
               ? &shield_
               : nullptr;
}

GlDevice::Program* GlDevice::Depth() {
    return depth_.gl.Ready("depth", GlShaderSource::kDepthVertex, GlShaderSource::kDepthFragment)
               ? &depth_
               : nullptr;
}

bool GlDevice::Init() {
    // One lit variant now, so that a driver that cannot build the surfaces fails here; the
    // other programs as they are first drawn.
    if (!Lit(LitVariant(false, false, 0, true))) return false;
    post_ = std::make_unique<GlPostProcess>();
    if (!post_->Valid()) return false;

    GlResources::NewVertexArray(dynVao_, dynVbo_, dynIbo_);
    const auto stride = static_cast<GLsizei>(sizeof(DynamicVertex));
    GlResources::Attribute(0, 3, stride, offsetof(DynamicVertex, position));
    GlResources::Attribute(2, 2, stride, offsetof(DynamicVertex, uv));
    GlResources::Attribute(3, 4, stride, offsetof(DynamicVertex, color));
    glBindVertexArray(0);

    // The shadow map starts as 1 x 1 "nothing in shadow", so the lit shader can always sample.
    const float far = 1.0f;
    shadowTex_ =
        GlResources::NewTexture(GL_DEPTH_COMPONENT24, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glGenFramebuffers(1, &shadowFbo_);
    shadowSize_ = 1;
    return true;
}

GlDevice::~GlDevice() {
    kept_.clear();  // the overlays' objects first: they may use the device's
    resources_.Clear();
    post_.reset();
    GlResources::DeleteVertexArray(dynVao_, dynVbo_, dynIbo_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTex_);
    glDeleteFramebuffers(1, &stillFbo_);
    glDeleteRenderbuffers(1, &stillDepth_);
}

GlContext::Resources& GlDevice::Kept(
    std::type_index type, const std::function<std::unique_ptr<GlContext::Resources>()>& make) {
    std::unique_ptr<GlContext::Resources>& slot = kept_[type];
    if (!slot) slot = make();
    return *slot;
}

GLuint GlDevice::TextureName(const Texture& texture) {
    return resources_.TextureFor(texture, 0);
}

void GlDevice::Mark(double& into) {
    if (!passTiming_) return;
    glFinish();
    const double now = NowMs();
    into += now - markTime_;
    markTime_ = now;
}

void GlDevice::Draw(const FramePlan& plan) {
    stats_ = FrameStats{};
    if (passTiming_) {
        glFinish();
        markTime_ = NowMs();
    }
    resources_.FlushReleased();
    const bool anyScreen = std::any_of(plan.passes.begin(), plan.passes.end(),
                                       [](const CameraPass& p) { return p.target == nullptr; });
    if (anyScreen) {
        post_->Prepare(plan);
        stats_.screenSamples = post_->Samples();
    }
    // A frame drawn again over an unchanged scene (the interface changed, or nothing did) has
    // the screen's picture in the buffers already: its cameras, shadows and effects are not
    // drawn again, only copied into the window. The cameras that draw into textures still draw.
    // A frame where only some things moved draws only the part of the picture round them
    // (where they were and are, and their shadows) over the last frame's, to the same bits;
    // with anti-aliasing, the pixels round that part that the driver may write although they
    // lie outside the scissor box are put back as they were (GlPostProcess::KeepRing).
    // The part is a few boxes, one round each cluster of what moved: each is drawn in turn,
    // its ring kept and put back round it alone, so that a pixel of one box's ring inside
    // another box is drawn again with that box.
    ScreenPart& part = part_;
    const ScreenChange change = ChangeSince(plan, part);
    const bool known = anyScreen && post_->PictureKept();
    const bool kept = known && change == ScreenChange::None;
    const bool inPart = known && change == ScreenChange::Part && post_->CanKeepRing();
    if (inPart && part.Boxes().size() > 1) {
        // A camera into a target that comes after a screen camera may change what a later
        // screen camera reads of its target: drawn once, it must stand between the two as
        // when the whole picture is drawn, which a single box keeps.
        bool screenSeen = false;
        for (const CameraPass& pass : plan.passes) {
            if (pass.target && screenSeen) {
                part.MakeOne();
                break;
            }
            screenSeen = screenSeen || !pass.target;
        }
    }
    stats_.screenKept = kept;
    stats_.screenPixelsDrawn = kept     ? 0
                               : inPart ? static_cast<int>(part.Pixels())
                                        : plan.width * plan.height;
    stats_.partBoxes = inPart ? static_cast<int>(part.Boxes().size()) : 0;
    glFrontFace(GL_CW);  // front faces run clockwise on screen
    if (inPart) {
        for (std::size_t i = 0; i < part.Boxes().size(); ++i) {
            const glm::ivec4& box = part.Boxes()[i];
            post_->KeepRing(box);
            for (const CameraPass& pass : plan.passes)
                if (!pass.target || i == 0) DrawPass(pass, plan, pass.target ? nullptr : &box);
            glDisable(GL_SCISSOR_TEST);
            post_->RestoreRing();
        }
    } else {
        for (const CameraPass& pass : plan.passes)
            if (!kept || pass.target) DrawPass(pass, plan, nullptr);
        glDisable(GL_SCISSOR_TEST);
    }
    if (anyScreen) {
        post_->Finish(plan, kept, inPart ? &part : nullptr);
        stats_.drawCalls += post_->DrawCalls();
        stats_.glowCpuMs = post_->GlowCpuMs();
        Mark(stats_.postMs);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, plan.width, plan.height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    TrimAfterChurn();
}

namespace {
bool SameKey(const DrawItem& x, const DrawItem& y) {
    return x.renderer == y.renderer && x.material == y.material && x.mesh == y.mesh &&
           x.texture == y.texture && x.firstIndex == y.firstIndex && x.indexCount == y.indexCount &&
           x.castShadows == y.castShadows && x.receiveShadows == y.receiveShadows;
}

// Corner i of a box: bit 0 picks its x, bit 1 its y, bit 2 its z.
glm::vec3 Corner(const glm::vec3& min, const glm::vec3& max, int i) {
    return {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
}

// Where points land in a view, as the box of their normalised device coordinates; `whole` once
// one lies at or behind the eye (where it may land anywhere).
struct ViewArea {
    glm::vec2 lo{std::numeric_limits<float>::max()};
    glm::vec2 hi{-std::numeric_limits<float>::max()};
    bool whole = false;

    // A six-sided body of eight corners (corner i and i ^ 1, i ^ 2, i ^ 4 share an edge):
    // only its part in front of the view's near plane, where anything is drawn.
    void AddHull(const glm::mat4& m, const glm::vec3 (&corners)[8]) {
        glm::vec4 clip[8];
        for (int i = 0; i < 8; ++i) clip[i] = m * glm::vec4(corners[i], 1.0f);
        const auto front = [](const glm::vec4& c) { return c.z + c.w; };
        const auto land = [this](const glm::vec4& c) {
            if (!(c.w > 1e-6f)) {
                whole = true;
                return;
            }
            const glm::vec2 at = glm::vec2(c) / c.w;
            lo = glm::min(lo, at);
            hi = glm::max(hi, at);
        };
        for (int i = 0; i < 8; ++i) {
            const float fi = front(clip[i]);
            if (fi >= 0.0f) land(clip[i]);
            for (int bit : {1, 2, 4}) {
                const int j = i ^ bit;
                if (j < i) continue;
                const float fj = front(clip[j]);
                // Where an edge crosses the near plane.
                if ((fi < 0.0f) != (fj < 0.0f))
                    land(clip[i] + (clip[j] - clip[i]) * (fi / (fi - fj)));
            }
        }
    }
    // A point in front of the near plane, in clip coordinates.
    void AddPoint(const glm::vec4& c) {
        const glm::vec2 at = glm::vec2(c) / c.w;
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
    }
    // The corners of a box.
    void AddBox(const glm::mat4& m, const glm::vec3& min, const glm::vec3& max) {
        glm::vec3 corners[8];
        for (int i = 0; i < 8; ++i) corners[i] = Corner(min, max, i);
        AddHull(m, corners);
    }
    bool Empty() const { return !whole && lo.x > hi.x; }
    // In pixels of a view of `rect` (x, y, width, height): x0, y0, x1, y1, widened by two
    // pixels each way for rounding, within the view.
    glm::ivec4 Pixels(const glm::vec4& rect) const {
        const glm::ivec4 r(rect);
        const glm::ivec4 all(r.x, r.y, r.x + r.z, r.y + r.w);
        if (whole) return all;
        if (lo.x > hi.x) return glm::ivec4(0);
        const auto at = [](float ndc, float offset, float size, bool up) {
            const float p = offset + (ndc * 0.5f + 0.5f) * size;
            if (!std::isfinite(p)) return up ? std::numeric_limits<int>::max() : 0;
            const float edge = up ? std::ceil(p) + 2.0f : std::floor(p) - 2.0f;
            return static_cast<int>(std::clamp(edge, -1.0f, 1e8f));
        };
        return {std::max(all.x, at(lo.x, rect.x, rect.z, false)),
                std::max(all.y, at(lo.y, rect.y, rect.w, false)),
                std::min(all.z, at(hi.x, rect.x, rect.z, true)),
                std::min(all.w, at(hi.y, rect.y, rect.w, true))};
    }
};

// The ends of the parts of a six-sided body's edges (eight corners, as ViewArea::AddHull) that
// lie within an axis-aligned box, added to `out`.
void ClipEdges(const glm::vec3 (&c)[8], const glm::vec3& lo, const glm::vec3& hi,
               std::vector<glm::vec3>& out) {
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4}) {
            const int j = i ^ bit;
            if (j < i) continue;
            const glm::vec3 a = c[i], d = c[j] - c[i];
            float t0 = 0.0f, t1 = 1.0f;
            for (int k = 0; k < 3 && t0 <= t1; ++k) {
                if (std::abs(d[k]) < 1e-12f) {
                    if (a[k] < lo[k] || a[k] > hi[k]) t0 = 2.0f;
                    continue;
                }
                float e0 = (lo[k] - a[k]) / d[k], e1 = (hi[k] - a[k]) / d[k];
                if (e0 > e1) std::swap(e0, e1);
                t0 = std::max(t0, e0);
                t1 = std::min(t1, e1);
            }
            if (t0 > t1) continue;
            out.push_back(a + d * t0);
            out.push_back(a + d * t1);
        }
}

bool LitItem(const DrawItem& item) {
    return item.material->shader == ShaderKind::Lit || item.material->shader == ShaderKind::Painted;
}
}  // namespace

GlDevice::ScreenChange GlDevice::ChangeSince(const FramePlan& plan, ScreenPart& part) {
    // The passes into targets are drawn again every frame, and the screen's picture reads
    // nothing of theirs: only the screen's passes decide what of it to draw again.
    const std::optional<std::uint64_t> digest = FramePlanner::PlanDigest(plan, true);
    ScreenChange change = ScreenChange::All;
    if (digest && lastDigest_ == digest) change = Compare(lastPlan_, plan, part);
    lastDigest_ = digest;
    if (change != ScreenChange::None) lastPlan_ = plan;
    return change;
}

GlDevice::ScreenChange GlDevice::Compare(const FramePlan& a, const FramePlan& b, ScreenPart& part) {
    // With one digest the plans draw the same things with the same properties; what may
    // differ is where. A pixel is drawn as last frame when no item that covers it moved and no
    // shadow that falls on it changed.
    // Only the screen's passes count (see ChangeSince), each against its own of the last plan.
    static thread_local std::vector<const CameraPass*> screensThen, screensNow;
    for (auto [plan, into] : {std::pair{&a, &screensThen}, std::pair{&b, &screensNow}}) {
        into->clear();
        for (const CameraPass& pass : plan->passes)
            if (!pass.target) into->push_back(&pass);
    }
    if (screensThen.size() != screensNow.size()) return ScreenChange::All;
    bool moved = false;
    part.Clear();
    static thread_local std::vector<const DrawItem*> casters;
    static thread_local std::vector<glm::vec3> shared;
    // The moved casters' texels of the shadow map, in boxes that join only where they overlap
    // much (each box costs a look at every receiver).
    static thread_local ScreenPart shadowTexels(0);
    for (std::size_t p = 0; p < screensNow.size(); ++p) {
        const CameraPass& x = *screensThen[p];
        const CameraPass& y = *screensNow[p];
        if (x.view != y.view || x.projection != y.projection || x.position != y.position ||
            x.shadowViewProj != y.shadowViewProj || x.list.opaque.size() != y.list.opaque.size() ||
            x.list.transparent.size() != y.list.transparent.size() ||
            x.shadowCasters.size() != y.shadowCasters.size() ||
            x.list.vertices.size() != y.list.vertices.size() || x.list.indices != y.list.indices)
            return ScreenChange::All;
        for (std::size_t i = 0; i < x.list.vertices.size(); ++i) {
            const DynamicVertex& u = x.list.vertices[i];
            const DynamicVertex& v = y.list.vertices[i];
            if (u.position != v.position || u.uv != v.uv || u.color != v.color)
                return ScreenChange::All;
        }
        // The items that moved: where they were and are. Another item in a place of the list
        // (the depth order changed) or a moved item of no mesh: anywhere.
        const glm::mat4 viewProj = y.projection * y.view;
        // Each thing's pixels go into the part on their own, so that things far apart give
        // boxes of their own. Whatever may land anywhere draws the whole picture.
        const auto take = [&part, &y](const ViewArea& area) {
            if (area.whole) return false;
            part.Add(area.Pixels(y.pixelRect));
            return true;
        };
        for (const auto* lists : {&x.list.opaque, &x.list.transparent}) {
            const std::vector<DrawItem>& now =
                lists == &x.list.opaque ? y.list.opaque : y.list.transparent;
            for (std::size_t i = 0; i < now.size(); ++i) {
                const DrawItem& was = (*lists)[i];
                const bool same = SameKey(was, now[i]);
                if (same && was.model == now[i].model) continue;
                moved = true;
                // An item that moved in the depth order: what stood in this place of the list
                // then is among this frame's items (one digest), which give its mesh.
                const DrawItem* then = &now[i];
                if (!same) {
                    const auto found = std::find_if(
                        now.begin(), now.end(), [&](const DrawItem& d) { return SameKey(d, was); });
                    if (found == now.end()) return ScreenChange::All;
                    then = &*found;
                }
                for (const auto& [item, model] :
                     {std::pair{then, &was.model}, std::pair{&now[i], &now[i].model}}) {
                    if (!item->mesh) return ScreenChange::All;
                    const Bounds& box = item->mesh->LocalBounds();
                    if (box.Empty()) continue;
                    ViewArea area;
                    area.AddBox(viewProj * *model, box.min, box.max);
                    if (!take(area)) return ScreenChange::All;
                }
            }
        }
        // The casters that moved: the shadow map's texels that may differ, and on screen the
        // shadow receivers' parts that read them. Each moved caster's texels go in on their
        // own, so that casters far apart give shadows of their own to look for, rather than
        // one box of the map round all of them and every receiver between.
        shadowTexels.Clear();
        for (std::size_t i = 0; i < y.shadowCasters.size(); ++i) {
            const DrawItem& was = x.shadowCasters[i];
            const DrawItem& now = y.shadowCasters[i];
            if (!SameKey(was, now)) return ScreenChange::All;
            if (was.model == now.model) continue;
            moved = true;
            if (!y.shadows) continue;
            casters.assign({&was, &now});
            shadowTexels.Add(CasterTexels(casters, y.shadowViewProj, b.shadowResolution));
        }
        const glm::mat4 back =
            shadowTexels.Empty() ? glm::mat4(1.0f) : glm::inverse(y.shadowViewProj);
        for (glm::ivec4 texels : shadowTexels.Boxes()) {
            const int size = b.shadowResolution;
            // A filtered tap of a soft shadow reads up to two texels from where it lands.
            texels += glm::ivec4(-3, -3, 3, 3);
            const glm::vec2 lo =
                glm::vec2(texels.x, texels.y) / static_cast<float>(size) * 2.0f - 1.0f;
            const glm::vec2 hi =
                glm::vec2(texels.z, texels.w) / static_cast<float>(size) * 2.0f - 1.0f;
            for (const auto* items : {&y.list.opaque, &y.list.transparent})
                for (const DrawItem& item : *items) {
                    if (!item.receiveShadows || !LitItem(item)) continue;
                    if (!item.mesh) return ScreenChange::All;
                    const Bounds& box = item.mesh->LocalBounds();
                    if (box.Empty()) continue;
                    // The receiver seen from the light, and the column of the light's view
                    // over those texels (as deep as the receiver reaches): the points they
                    // share span every point of the receiver that reads them.
                    const glm::mat4 m = y.shadowViewProj * item.model;
                    glm::vec3 receiver[8];
                    glm::vec3 lightLo(std::numeric_limits<float>::max());
                    glm::vec3 lightHi(-std::numeric_limits<float>::max());
                    bool behind = false;
                    for (int k = 0; k < 8; ++k) {
                        const glm::vec4 c = m * glm::vec4(Corner(box.min, box.max, k), 1.0f);
                        behind = behind || !(c.w > 1e-6f);
                        receiver[k] = glm::vec3(c) / c.w;
                        lightLo = glm::min(lightLo, receiver[k]);
                        lightHi = glm::max(lightHi, receiver[k]);
                    }
                    if (behind) {
                        ViewArea area;
                        area.AddBox(viewProj * item.model, box.min, box.max);
                        if (!take(area)) return ScreenChange::All;
                        continue;
                    }
                    const glm::vec3 from(glm::max(glm::vec2(lightLo), lo), lightLo.z);
                    const glm::vec3 to(glm::min(glm::vec2(lightHi), hi), lightHi.z);
                    if (from.x > to.x || from.y > to.y) continue;
                    glm::vec3 column[8];
                    const glm::mat4 toLocal = glm::inverse(m);
                    for (int k = 0; k < 8; ++k) {
                        const glm::vec4 l = toLocal * glm::vec4(Corner(from, to, k), 1.0f);
                        if (!(std::abs(l.w) > 1e-12f)) return ScreenChange::All;
                        column[k] = glm::vec3(l) / l.w;
                    }
                    // The receiver's edges within the column (in the light's view), the
                    // column's within the receiver (in the receiver's own space), each a
                    // little widened for rounding.
                    shared.clear();
                    ViewArea area;
                    const glm::vec3 pad = (to - from) * 1e-4f + 1e-6f;
                    ClipEdges(receiver, from - pad, to + pad, shared);
                    const std::size_t inLight = shared.size();
                    const glm::vec3 boxPad = box.Size() * 1e-4f + 1e-6f;
                    ClipEdges(column, box.min - boxPad, box.max + boxPad, shared);
                    for (std::size_t k = 0; k < shared.size(); ++k) {
                        const glm::vec4 world = k < inLight
                                                    ? back * glm::vec4(shared[k], 1.0f)
                                                    : item.model * glm::vec4(shared[k], 1.0f);
                        if (!(std::abs(world.w) > 1e-12f)) return ScreenChange::All;
                        const glm::vec4 c = viewProj * glm::vec4(glm::vec3(world) / world.w, 1.0f);
                        // Before the near plane: let the whole picture be drawn.
                        if (c.z + c.w < 0.0f || !(c.w > 1e-6f)) return ScreenChange::All;
                        area.AddPoint(c);
                    }
                    if (!take(area)) return ScreenChange::All;
                }
        }
    }
    if (!moved) return ScreenChange::None;
    return ScreenChange::Part;
}

void GlDevice::ReleaseUnused() {
    resources_.FlushReleased();
    TrimAfterChurn();
}

void GlDevice::TrimAfterChurn() {
    // After many megabytes of uploads or frees (a scene loaded or left), the freed upload
    // buffers and driver copies stay with the allocator's arenas unless handed back.
    churn_ += resources_.TakeChurn();
    if (churn_ < kTrimChurn) return;
    churn_ = 0;
    glFinish();  // the driver's threads let go of the frame's buffers first
    Application::ReturnFreedMemory();
}

void GlDevice::ForgetState() {
    program_ = vao_ = 0;
    textures_[0] = textures_[1] = 0;
    blend_ = culling_ = depthWrite_ = activeUnit_ = -1;
}

void GlDevice::UseProgram(const GlProgram& program) {
    if (program_ == program.Id()) return;
    program_ = program.Id();
    program.Use();
    ++stats_.stateChanges;
}

void GlDevice::SetBlend(BlendMode mode) {
    if (blend_ == static_cast<int>(mode)) return;
    blend_ = static_cast<int>(mode);
    ++stats_.stateChanges;
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Colour blends by alpha; the target's alpha gathers coverage (icons need it).
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

void GlDevice::SetCulling(bool on) {
    if (culling_ == static_cast<int>(on)) return;
    culling_ = on;
    ++stats_.stateChanges;
    if (on)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

void GlDevice::SetDepthWrite(bool on) {
    if (depthWrite_ == static_cast<int>(on)) return;
    depthWrite_ = on;
    ++stats_.stateChanges;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlDevice::BindTexture(int unit, GLuint texture) {
    if (textures_[unit] == texture) return;
    textures_[unit] = texture;
    ++stats_.stateChanges;
    if (activeUnit_ != unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        activeUnit_ = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlDevice::BindVertexArray(GLuint vao) {
    if (vao_ == vao) return;
    vao_ = vao;
    ++stats_.stateChanges;
    glBindVertexArray(vao);
}

void GlDevice::SizeShadowMaps(int size) {
    if (shadowSize_ != size) {
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_FLOAT, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowSize_ = size;
        textures_[0] = textures_[1] = 0;
    }
}

void GlDevice::DrawCasters(const CameraPass& pass, const std::vector<const DrawItem*>& casters) {
    Program* depth = Depth();
    if (!depth) return;
    GlProgram& program = depth->gl;
    UseProgram(program);
    program.Set("uLightViewProj", pass.shadowViewProj);
    for (const DrawItem* item : casters) {
        const GlResources::MeshBuffers& m = resources_.MeshFor(*item->mesh);
        if (m.indexCount == 0) continue;
        program.Set("uModel", item->model);
        BindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.shadowCasterDraws;
    }
}

glm::ivec4 GlDevice::CasterTexels(const std::vector<const DrawItem*>& casters,
                                  const glm::mat4& lightViewProj, int size) {
    const glm::ivec4 whole(0, 0, size, size);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const DrawItem* item : casters) {
        const Bounds& b = item->mesh->LocalBounds();
        if (b.Empty()) continue;
        const glm::mat4 m = lightViewProj * item->model;
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 clip = m * glm::vec4(Corner(b.min, b.max, i), 1.0f);
            // Behind a perspective light the corners say nothing of where the shadow falls.
            if (!(clip.w > 1e-6f)) return whole;
            const glm::vec2 at = glm::vec2(clip) / clip.w;
            lo = glm::min(lo, at);
            hi = glm::max(hi, at);
        }
    }
    if (lo.x > hi.x) return glm::ivec4(0);
    const auto texel = [size](float ndc, bool up) {
        const float t = (ndc * 0.5f + 0.5f) * static_cast<float>(size);
        if (!std::isfinite(t)) return up ? size : 0;
        const float edge = up ? std::ceil(t) + 1.0f : std::floor(t) - 1.0f;
        return static_cast<int>(std::clamp(edge, 0.0f, static_cast<float>(size)));
    };
    return {texel(lo.x, false), texel(lo.y, false), texel(hi.x, true), texel(hi.y, true)};
}

bool GlDevice::DrawShadowMap(const CameraPass& pass, int size) {
    // Nothing moved (the light's matrix, the casters, their meshes and matrices): the map
    // already holds this frame's shadows.
    Digest digest;
    digest.Add(size);
    digest.Add(pass.shadowViewProj);
    for (const DrawItem& item : pass.shadowCasters) {
        const std::uint64_t mesh[2] = {item.mesh->Id(), item.mesh->Version()};
        digest.Add(mesh);
        digest.Add(item.model);
    }
    if (shadowSize_ == size && shadowDigest_ == digest.value) return false;
    shadowDigest_ = digest.value;

    // Which casters stand as they stood last frame, under the same light matrix.
    const std::size_t n = pass.shadowCasters.size();
    const bool sameLight = shadowSize_ == size && lastShadowViewProj_ == pass.shadowViewProj &&
                           lastCasters_.size() == n;
    static thread_local std::vector<const DrawItem*> still, moving;
    still.clear();
    moving.clear();
    Digest stillDigest;
    stillDigest.Add(size);
    stillDigest.Add(pass.shadowViewProj);
    lastCasters_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const DrawItem& item = pass.shadowCasters[i];
        const CasterKey key{item.renderer, item.mesh->Id(), item.mesh->Version(), item.model};
        if (sameLight && lastCasters_[i] == key) {
            still.push_back(&item);
            stillDigest.Add(i);
            stillDigest.Add(key.mesh);
            stillDigest.Add(key.version);
            stillDigest.Add(key.model);
        } else {
            moving.push_back(&item);
        }
        lastCasters_[i] = key;
    }
    lastShadowViewProj_ = pass.shadowViewProj;
    SizeShadowMaps(size);

    SetDepthWrite(true);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    SetBlend(BlendMode::Opaque);
    SetCulling(false);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glViewport(0, 0, size, size);
    if (still.empty() || moving.empty()) {
        // Everything moved (or the light did), or nothing did since the map was last drawn
        // while something still moved: one drawing of them all.
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glClear(GL_DEPTH_BUFFER_BIT);
        moving.insert(moving.end(), still.begin(), still.end());
        DrawCasters(pass, moving);
        movedTexelsKnown_ = false;
    } else {
        if (stillSize_ != size) {
            if (!stillFbo_) {
                glGenFramebuffers(1, &stillFbo_);
                glGenRenderbuffers(1, &stillDepth_);
            }
            glBindRenderbuffer(GL_RENDERBUFFER, stillDepth_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
            glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      stillDepth_);
            glDrawBuffer(GL_NONE);
            glReadBuffer(GL_NONE);
            stillSize_ = size;
            stillDigest_ = 0;
        }
        if (stillDigest_ != stillDigest.value) {
            glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawCasters(pass, still);
            stillDigest_ = stillDigest.value;
            movedTexelsKnown_ = false;
        }
        // The map holds the layer with last frame's moving casters over it: only where those
        // stood and where the moving ones stand now is copied back (all of it otherwise).
        const glm::ivec4 now = CasterTexels(moving, pass.shadowViewProj, size);
        glm::ivec4 copy(0, 0, size, size);
        if (movedTexelsKnown_) {
            const glm::ivec4& was = movedTexels_;
            const bool wasEmpty = was.x >= was.z || was.y >= was.w;
            const bool nowEmpty = now.x >= now.z || now.y >= now.w;
            copy = wasEmpty   ? now
                   : nowEmpty ? was
                              : glm::ivec4(std::min(was.x, now.x), std::min(was.y, now.y),
                                           std::max(was.z, now.z), std::max(was.w, now.w));
        }
        if (copy.x < copy.z && copy.y < copy.w) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
            glBlitFramebuffer(copy.x, copy.y, copy.z, copy.w, copy.x, copy.y, copy.z, copy.w,
                              GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        DrawCasters(pass, moving);
        movedTexels_ = now;
        movedTexelsKnown_ = true;
        stats_.shadowLayerCopied = true;
        stats_.shadowTexelsCopied = (copy.z - copy.x) * (copy.w - copy.y);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats_.shadowMapDrawn = true;
    return true;
}

void GlDevice::UploadDynamic(const CameraPass& pass) {
    if (pass.list.indices.empty()) return;
    BindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(pass.list.vertices.size() * sizeof(DynamicVertex)),
                 pass.list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(pass.list.indices.size() * sizeof(std::uint32_t)),
                 pass.list.indices.data(), GL_STREAM_DRAW);
}

void GlDevice::PrepareProgram(Program& program, const CameraPass& pass, const FramePlan& plan,
                              bool lit) {
    UseProgram(program.gl);
    if (program.stamp == passStamp_) return;
    program.stamp = passStamp_;
    program.lights = -1;
    GlProgram& p = program.gl;
    p.Set("uViewProj", pass.projection * pass.view);
    p.Set("uCameraPos", pass.position);
    p.Set("uMainTex", 0);
    p.Set("uOutputScale", outputScale_);
    if (lit) {
        p.Set("uShadowMap", 1);
        p.Set("uAmbient", glm::vec3(plan.ambient));
        p.Set("uShadowViewProj", pass.shadowViewProj);
        p.Set("uShadowStrength", pass.shadowStrength);
        p.Set("uShadowTexel", 1.0f / static_cast<float>(std::max(1, shadowSize_)));
    }
}

int GlDevice::LightMask(const CameraPass& pass, int layer) {
    // Only the lights whose layer set holds this renderer's layer shine on it.
    int mask = 0;
    for (std::size_t i = 0; i < pass.lights.size(); ++i)
        if (LayerMask::Contains(pass.lights[i].cullingMask, layer)) mask |= 1 << i;
    return mask;
}

void GlDevice::ApplyLights(Program& program, const CameraPass& pass, int mask) {
    if (program.lights == mask) return;
    program.lights = mask;
    glm::vec3 dirs[4], colors[4];
    int count = 0;
    // The shadow light goes first: the shaders shadow light 0.
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < pass.lights.size(); ++i) {
            if (!(mask & (1 << i))) continue;
            const bool shadows = pass.lights[i].castsShadows && pass.shadows;
            if (shadows != (round == 0)) continue;
            dirs[count] = glm::normalize(pass.lights[i].direction);
            colors[count] = pass.lights[i].color;
            ++count;
        }
    program.gl.Set("uLightCount", count);
    if (count > 0) {
        program.gl.SetArray("uLightDir", dirs, count);
        program.gl.SetArray("uLightColor", colors, count);
    }
}

void GlDevice::DrawItemNow(const DrawItem& item, const CameraPass& pass, const FramePlan& plan) {
    const Material& mat = *item.material;
    const bool lit = mat.shader == ShaderKind::Lit || mat.shader == ShaderKind::Painted;
    const bool painted = mat.shader == ShaderKind::Painted;
    const float specular = lit ? SpecularOf(mat) : 0.0f;
    Program* program = nullptr;
    if (lit) {
        // Which lights shine on it decides the variant (shadows only from the shadow light).
        const int mask = LightMask(pass, item.renderer->GetObject().Layer());
        bool shadowLight = false;
        int count = 0;
        for (std::size_t i = 0; i < pass.lights.size(); ++i) {
            if (!(mask & (1 << i))) continue;
            ++count;
            if (pass.lights[i].castsShadows && pass.shadows) shadowLight = true;
        }
        // A soft shadow from a small map (512, the default, fitted to where the casters
        // stand) needs no extra taps: its filtered texels are wide enough to blur the edge.
        const bool fourTaps = pass.shadowMode != Light::Shadows::Hard && shadowSize_ > 512;
        const int shadows = shadowLight && item.receiveShadows ? (fourTaps ? 2 : 1) : 0;
        program = Lit(LitVariant(painted, specular > 0.0f, shadows, count == 1));
        if (!program) return;
        PrepareProgram(*program, pass, plan, true);
        ApplyLights(*program, pass, mask);
    } else {
        program = mat.shader == ShaderKind::Unlit ? Unlit() : Shield();
        if (!program) return;
        PrepareProgram(*program, pass, plan, false);
    }
    GlProgram& p = program->gl;
    SetBlend(mat.blend);
    SetDepthWrite(mat.blend == BlendMode::Opaque || mat.depthWrite);
    SetCulling(mat.cullBackFaces);

    p.Set("uModel", item.model);
    p.Set("uNormalMat", glm::inverseTranspose(glm::mat3(item.model)));
    const glm::vec2 scale = mat.MainTextureScale();
    const glm::vec2 offset = mat.MainTextureOffset();
    p.Set("uUVTransform", glm::vec4(scale, offset));
    p.Set("uColor", mat.Color());
    if (lit) {
        if (specular > 0.0f) p.Set("uSpecular", specular);
        p.Set("uEmission",
              mat.HasColor("_EmissionColor") ? mat.GetColor("_EmissionColor") : glm::vec4(0.0f));
        if (painted) {
            p.Set("uColor1", mat.GetColor("_Color1"));
            p.Set("uColor2", mat.GetColor("_Color2"));
        }
        BindTexture(1, shadowTex_);
    } else if (mat.shader == ShaderKind::Unlit) {
        p.Set("uTint", mat.GetColor("_TintColor"));
    } else {
        p.Set("uAllPower", mat.GetFloat("_AllPower"));
        p.Set("uInnerPower", mat.GetFloat("_InnerColorPower"));
    }
    const Texture* tex = item.texture ? item.texture : mat.MainTexture().get();
    // An upload binds on the active unit: let that be unit 0, where the texture goes anyway.
    if (activeUnit_ != 0) {
        glActiveTexture(GL_TEXTURE0);
        activeUnit_ = 0;
    }
    BindTexture(0, tex ? resources_.TextureFor(*tex, plan.textureLimit)
                       : resources_.WhiteTexture(plan.textureLimit));

    if (item.mesh) {
        const GlResources::MeshBuffers& m = resources_.MeshFor(*item.mesh);
        if (m.indexCount == 0) return;
        BindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        BindVertexArray(dynVao_);
        glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(item.firstIndex) *
                                               sizeof(std::uint32_t)));
    }
    ++stats_.drawCalls;
}

void GlDevice::DrawPass(const CameraPass& pass, const FramePlan& plan, const glm::ivec4* part) {
    ++passStamp_;
    const GlResources::Target* target = pass.target ? &resources_.TargetFor(*pass.target) : nullptr;
    const GLuint fbo = target ? target->DrawFbo() : post_->SceneFramebuffer();
    outputScale_ = pass.target ? 1.0f : post_->SceneScale();
    // Whatever ran before (a new target, the post effects, the interface) may have changed
    // any state.
    ForgetState();
    if (pass.shadows) {
        const bool drawn = DrawShadowMap(pass, plan.shadowResolution);
        // A software renderer that finds the map still being drawn where the pass first
        // samples it flushes there, in the middle of the pass, which then goes out in two parts
        // (each tile of the picture stored and loaded once more). Waiting for the map's few
        // draws before the pass begins costs less: measured, a frame with a moving caster is
        // about a tenth cheaper so. A graphics card orders the two itself and is not made to
        // wait.
        if (drawn && post_->SoftwareRenderer()) {
            glFinish();
            stats_.shadowMapWaited = true;
        }
        Mark(stats_.shadowMs);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const glm::ivec4 r(pass.pixelRect);
    glViewport(r.x, r.y, r.z, r.w);
    // The scissor box of a part drawn again (x0, y0, x1, y1); empty when the whole view is.
    glm::ivec4 box(0);
    if (part && !pass.target) {
        // Only the part is cleared and drawn: every pixel in it comes out as drawing the
        // whole picture gives it, and the rest holds that already.
        const int x0 = std::max(r.x, part->x), y0 = std::max(r.y, part->y);
        const int x1 = std::min(r.x + r.z, part->z), y1 = std::min(r.y + r.w, part->w);
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        box = glm::ivec4(x0, y0, x1, y1);
    } else {
        glScissor(r.x, r.y, r.z, r.w);
    }
    glEnable(GL_SCISSOR_TEST);
    SetDepthWrite(true);
    if (pass.clear == Camera::Clear::Color) {
        const glm::vec3 bg = glm::vec3(pass.background) * outputScale_;
        glClearColor(bg.r, bg.g, bg.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == Camera::Clear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    UploadDynamic(pass);
    // Within a part, a mesh whose bounds land wholly outside it gives the part no fragment:
    // it is not drawn, which spares the renderer its vertices and triangles. (The part itself
    // is found from the same bounds, see ChangeSince.)
    const bool skipOutside = box.x < box.z && box.y < box.w;
    const glm::mat4 viewProj = pass.projection * pass.view;
    const auto outside = [&](const DrawItem& item) {
        if (!skipOutside || !item.mesh) return false;
        const Bounds& b = item.mesh->LocalBounds();
        if (b.Empty()) return false;
        ViewArea area;
        area.AddBox(viewProj * item.model, b.min, b.max);
        if (area.Empty()) return false;
        const glm::ivec4 at = area.Pixels(pass.pixelRect);
        return at.z <= box.x || at.x >= box.z || at.w <= box.y || at.y >= box.w;
    };
    for (const auto* items : {&pass.list.opaque, &pass.list.transparent})
        for (const DrawItem& item : *items) {
            if (outside(item)) {
                ++stats_.itemsOutsidePart;
                continue;
            }
            DrawItemNow(item, pass, plan);
        }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (target) GlResources::Resolve(*target);
    ForgetState();
    Mark(stats_.sceneMs);
}

void GlDevice::BeginOverlay() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::Width(), Screen::Height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(0);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

void GlDevice::EndOverlay() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    glBindVertexArray(0);
}

std::vector<std::uint8_t> GlDevice::ReadPixels(const RenderTexture* target, int x, int y, int width,
                                               int height) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(0, width)) *
                                      static_cast<std::size_t>(std::max(0, height)) * 4,
                                  0);
    if (width <= 0 || height <= 0) return out;
    int tw = 0, th = 0;
    if (target) {
        const GlResources::Target* t = resources_.FindTarget(target->Id());
        if (!t) return out;  // never drawn into: transparent black
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
        tw = t->width;
        th = t->height;
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        tw = Screen::Width();
        th = Screen::Height();
    }
    // Only the part of the rectangle inside the target is read.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(tw, x + width), y1 = std::min(th, y + height);
    if (x1 > x0 && y1 > y0) {
        std::vector<std::uint8_t> part(static_cast<std::size_t>(x1 - x0) * (y1 - y0) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, part.data());
        for (int row = y0; row < y1; ++row)
            std::copy_n(
                part.begin() + static_cast<std::ptrdiff_t>((row - y0) * (x1 - x0) * 4),
                (x1 - x0) * 4,
                out.begin() + static_cast<std::ptrdiff_t>(((row - y) * width + (x0 - x)) * 4));
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return out;
}

}  // namespace engine
