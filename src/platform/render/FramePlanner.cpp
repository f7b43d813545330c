#include "platform/render/FramePlan.h"

#include "platform/Digest.h"
#include "platform/Object.h"
#include "platform/render/BloomEffect.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxLights = 4;

// The six planes of a view volume, each as (normal, distance) with the inside positive.
struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool Overlaps(const Bounds& b) const {
        const glm::vec3 c = b.Center();
        const glm::vec3 e = (b.max - b.min) * 0.5f;
        for (const glm::vec4& p : planes) {
            const float r = glm::dot(e, glm::abs(glm::vec3(p)));
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        }
        return true;
    }
};

void SortLists(DrawList& list) {
    std::stable_sort(list.opaque.begin(), list.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) {
                         if (a.material->renderQueue != b.material->renderQueue)
                             return a.material->renderQueue < b.material->renderQueue;
                         return a.viewDepth < b.viewDepth;
                     });
    std::stable_sort(list.transparent.begin(), list.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) {
                         if (a.material->renderQueue != b.material->renderQueue)
                             return a.material->renderQueue < b.material->renderQueue;
                         return a.viewDepth > b.viewDepth;
                     });
}

// Fits the shadow map of a light around what the camera sees of the shadow receivers where a
// caster can darken them (across the light, a caster's shadow covers just its own outline),
// reaching back toward the light far enough to take in every caster in front of them. A wide
// ground under a few units gets its texels where the shadows fall; the map's border reads as
// "nothing in shadow" for the rest.
void PlanShadows(CameraPass& pass, const LightData& light, const Light& source,
                 const std::vector<Bounds>& casterBounds) {
    Bounds receivers;
    for (const DrawItem& item : pass.list.opaque) {
        if (!item.receiveShadows || !item.mesh) continue;
        const Bounds b = item.mesh->LocalBounds().Transformed(item.model);
        if (glm::distance(b.Center(), pass.position) > FramePlanner::kShadowDistance) continue;
        receivers.Encapsulate(b);
    }
    if (receivers.Empty()) return;
    const glm::vec3 dir = glm::normalize(light.direction);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 center = receivers.Center();
    const glm::mat4 lightView = glm::lookAt(center - dir, center, up);
    Bounds ls = receivers.Transformed(lightView);
    float nearest = ls.max.z;  // view space looks down -Z: larger z is nearer the light
    Bounds outline;            // across the light, where the casters' shadows can fall
    for (const Bounds& b : casterBounds) {
        const Bounds lb = b.Transformed(lightView);
        if (lb.max.x < ls.min.x || lb.min.x > ls.max.x || lb.max.y < ls.min.y ||
            lb.min.y > ls.max.y)
            continue;
        nearest = std::max(nearest, lb.max.z);
        outline.Encapsulate(lb);
    }
    if (outline.Empty()) return;  // no caster over what is seen
    ls.min.x = std::max(ls.min.x, outline.min.x);
    ls.min.y = std::max(ls.min.y, outline.min.y);
    ls.max.x = std::min(ls.max.x, outline.max.x);
    ls.max.y = std::min(ls.max.y, outline.max.y);
    const float pad = 0.5f;
    const glm::mat4 lightProj = glm::ortho(ls.min.x - pad, ls.max.x + pad, ls.min.y - pad,
                                           ls.max.y + pad, -nearest - pad, -ls.min.z + pad);
    pass.shadows = true;
    pass.shadowMode = source.shadows;
    pass.shadowStrength = glm::clamp(source.shadowStrength, 0.0f, 1.0f);
    pass.shadowViewProj = lightProj * lightView;
    // Casters wholly outside the map's volume would leave nothing in it: they are not drawn.
    const Frustum volume(pass.shadowViewProj);
    std::erase_if(pass.shadowCasters, [&](const DrawItem& item) {
        return !volume.Overlaps(item.mesh->LocalBounds().Transformed(item.model));
    });
}

}  // namespace

void FramePlanner::CollectCamera(Camera& camera, CameraPass& pass) {
    pass.camera = &camera;
    pass.target = camera.targetTexture.get();
    pass.pixelRect = camera.PixelRect();
    pass.view = camera.ViewMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.clear = camera.clearFlags;
    pass.background = camera.backgroundColor;
    const Transform& t = camera.GetTransform();
    pass.position = t.Position();
    DrawList& list = pass.list;
    list.Clear();
    list.cameraPosition = pass.position;
    list.cameraForward = t.Forward();
    list.cameraUp = t.Up();
    list.cameraRight = t.Right();
    list.orthographic = camera.projection == Camera::Projection::Orthographic;

    const Frustum frustum(pass.projection * pass.view);
    std::vector<Bounds> casterBounds;
    pass.shadowCasters.clear();
    for (Renderer* r : Renderer::All()) {
        if (!camera.DrawsLayer(r->GetObject().Layer()) || !r->IsActiveAndEnabled()) continue;
        const Bounds b = r->WorldBounds();
        if (b.Empty()) continue;
        const std::size_t opaqueBefore = list.opaque.size();
        if (frustum.Overlaps(b)) {
            r->Collect(list);
        } else if (r->castShadows) {
            // Out of view, but its shadow may still fall into view.
            DrawList offscreen;
            r->Collect(offscreen);
            for (const DrawItem& item : offscreen.opaque)
                if (item.mesh && item.castShadows) pass.shadowCasters.push_back(item);
            casterBounds.push_back(b);
            continue;
        }
        for (std::size_t i = opaqueBefore; i < list.opaque.size(); ++i)
            if (list.opaque[i].mesh && list.opaque[i].castShadows) {
                pass.shadowCasters.push_back(list.opaque[i]);
                casterBounds.push_back(b);
            }
    }
    SortLists(list);

    pass.lights.clear();
    pass.shadows = false;
    const Light* shadowSource = nullptr;
    for (Light* l : Light::ActiveLights()) {
        if (static_cast<int>(pass.lights.size()) == kMaxLights) break;
        LightData d;
        d.direction = l->Direction();
        d.color = glm::vec3(l->color) * l->intensity;
        d.cullingMask = l->cullingMask;
        if (!shadowSource && l->shadows != Light::Shadows::None) {
            shadowSource = l;
            d.castsShadows = true;
        }
        pass.lights.push_back(d);
    }
    if (shadowSource && !pass.shadowCasters.empty())
        for (const LightData& d : pass.lights)
            if (d.castsShadows) PlanShadows(pass, d, *shadowSource, casterBounds);
    if (!pass.shadows)
        for (LightData& d : pass.lights) d.castsShadows = false;

    const BloomEffect* bloom = camera.GetComponent<BloomEffect>();
    pass.bloom = bloom && bloom->IsEnabled() && !pass.target;
    if (pass.bloom) {
        pass.bloomThreshold = bloom->threshold;
        pass.bloomIntensity = bloom->intensity;
    }
}

void FramePlanner::Build(FramePlan& plan, bool drawLists) {
    plan.ambient = RenderSettings::AmbientColor();
    plan.width = Screen::Width();
    plan.height = Screen::Height();
    plan.antiAliasing = QualitySettings::AntiAliasing();
    plan.textureLimit = QualitySettings::TextureLimit();
    plan.shadowResolution = QualitySettings::ShadowResolution();
    const std::vector<Camera*> cameras = Camera::ActiveCameras();
    plan.passes.resize(cameras.size());
    plan.bloom = false;
    plan.bloomQuality = QualitySettings::BloomQuality();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (!drawLists) {
            CameraPass& pass = plan.passes[i];
            pass = CameraPass{};
            pass.camera = cameras[i];
            pass.target = cameras[i]->targetTexture.get();
            pass.pixelRect = cameras[i]->PixelRect();
            pass.clear = cameras[i]->clearFlags;
            pass.background = cameras[i]->backgroundColor;
            continue;
        }
        CollectCamera(*cameras[i], plan.passes[i]);
        const CameraPass& pass = plan.passes[i];
        if (pass.bloom && plan.bloomQuality > 0) {
            plan.bloom = true;
            plan.bloomThreshold = pass.bloomThreshold;
            plan.bloomIntensity = pass.bloomIntensity;
        }
    }
    const BlurEffect* blur = BlurEffect::Current();
    plan.blurSize = blur ? std::max(0.0f, blur->size) : 0.0f;
}

namespace {
void AddItem(Digest& d, const DrawItem& item) {
    d.Add(item.material);
    if (!item.material) return;
    const Material& m = *item.material;
    d.Add(m.Stamp());
    d.Add(m.shader);
    d.Add(m.blend);
    d.Add(m.cullBackFaces);
    d.Add(m.depthWrite);
    d.Add(item.renderer);
    d.Add(item.renderer ? item.renderer->GetObject().Layer() : 0);
    d.Add(item.mesh ? item.mesh->Id() : 0);
    d.Add(item.mesh ? item.mesh->Version() : 0);
    if (const Texture* t = item.texture ? item.texture : m.MainTexture().get())
        t->AddTo(d);
    else
        d.Add(std::uint64_t{0});
    d.Add(item.firstIndex);
    d.Add(item.indexCount);
    d.Add(item.castShadows);
    d.Add(item.receiveShadows);
}
}  // namespace

std::optional<std::uint64_t> FramePlanner::PlanDigest(const FramePlan& plan, bool screenOnly) {
    Digest d;
    d.Add(plan.ambient);
    d.Add(plan.width);
    d.Add(plan.height);
    d.Add(plan.antiAliasing);
    d.Add(plan.textureLimit);
    d.Add(plan.shadowResolution);
    d.Add(plan.bloom);
    d.Add(plan.bloomQuality);
    d.Add(plan.bloomThreshold);
    d.Add(plan.bloomIntensity);
    d.Add(plan.blurSize);
    bool screenCleared = false;
    for (const CameraPass& pass : plan.passes) {
        if (screenOnly && pass.target) continue;
        // A target is drawn whole only from a cleared colour; the screen once its first
        // camera cleared it (the cameras after it may draw over that).
        const bool cleared = pass.clear == Camera::Clear::Color;
        if (!cleared && (pass.target || !screenCleared)) return std::nullopt;
        if (!pass.target) screenCleared = true;
        d.Add(pass.camera);
        d.Add(pass.target);
        d.Add(pass.pixelRect);
        d.Add(pass.clear);
        d.Add(pass.background);
        d.Add(pass.lights.size());
        for (const LightData& l : pass.lights) {
            d.Add(l.direction);
            d.Add(l.color);
            d.Add(l.cullingMask);
            d.Add(l.castsShadows);
        }
        d.Add(pass.shadows);
        d.Add(pass.shadowMode);
        d.Add(pass.shadowStrength);
        d.Add(pass.shadowCasters.size());
        for (const DrawItem& item : pass.shadowCasters) AddItem(d, item);
        d.Add(pass.bloom);
        d.Add(pass.bloomThreshold);
        d.Add(pass.bloomIntensity);
        // The items in any order: a pass sorts them by depth, and a move of under a pixel can
        // swap two at nearly one depth (PlacedAlike says whether their order is the same).
        for (const auto* items : {&pass.list.opaque, &pass.list.transparent}) {
            d.Add(items->size());
            std::uint64_t all = 0;
            for (const DrawItem& item : *items) {
                Digest one;
                AddItem(one, item);
                all += one.value;
            }
            d.Add(all);
        }
        d.Add(pass.list.vertices.size());
        for (const DynamicVertex& v : pass.list.vertices) {
            d.Add(v.uv);
            d.Add(v.color);
        }
        d.Add(pass.list.indices.size());
        d.Bytes(pass.list.indices.data(), pass.list.indices.size() * sizeof(std::uint32_t));
    }
    return d.value;
}

namespace {
// Where a local point lands in a view of `size` pixels, or none when it lies at or behind the
// eye (where a small move can land anywhere).
std::optional<glm::vec2> OnScreen(const glm::mat4& m, const glm::vec3& p, const glm::vec2& size) {
    const glm::vec4 c = m * glm::vec4(p, 1.0f);
    if (!(c.w > 1e-4f)) return std::nullopt;
    return (glm::vec2(c) / c.w * 0.5f + 0.5f) * size;
}

enum class Drift { Within, Beyond, Unseen };

// How far a point moved on the screen between two matrices: within `pixels`, beyond, or
// unseen (off the view both times on one side, or behind the eye both times, where its move
// shows nothing but through the points of its box that are in view).
Drift PointDrift(const glm::mat4& a, const glm::vec3& pointA, const glm::mat4& b,
                 const glm::vec3& pointB, const glm::vec2& size, float pixels) {
    const std::optional<glm::vec2> pa = OnScreen(a, pointA, size);
    const std::optional<glm::vec2> pb = OnScreen(b, pointB, size);
    if (!pa && !pb) return Drift::Unseen;
    if (!pa || !pb) return Drift::Beyond;
    if (glm::all(glm::lessThanEqual(glm::abs(*pa - *pb), glm::vec2(pixels)))) return Drift::Within;
    for (int k = 0; k < 2; ++k)
        if (((*pa)[k] < -pixels && (*pb)[k] < -pixels) ||
            ((*pa)[k] > size[k] + pixels && (*pb)[k] > size[k] + pixels))
            return Drift::Unseen;
    return Drift::Beyond;
}

// Where the line through two local points first meets a box, as a fraction of the way from
// the first to the second, or none when it misses the box between them.
std::optional<float> EntryOnBox(const glm::vec3& from, const glm::vec3& to, const Bounds& box) {
    const glm::vec3 d = to - from;
    float enter = 0.0f, leave = 1.0f;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-12f) {
            if (from[k] < box.min[k] || from[k] > box.max[k]) return std::nullopt;
            continue;
        }
        float t0 = (box.min[k] - from[k]) / d[k];
        float t1 = (box.max[k] - from[k]) / d[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

// A box none of whose sample points is in view may still fill the view (a backdrop far wider
// than the screen): judged at the points of it that lie under nine points of the view (its
// corners, edge middles and centre), where the first matrix put them. Within when every such
// point stayed within `pixels`; not seen when no view point lies over the box.
Drift ViewOverBoxDrift(const glm::mat4& a, const glm::mat4& b, const Bounds& box,
                       const glm::vec2& size, float pixels) {
    const glm::mat4 back = glm::inverse(a);
    bool seen = false;
    for (int i = 0; i < 9; ++i) {
        const float x = static_cast<float>(i % 3) - 1.0f, y = static_cast<float>(i / 3) - 1.0f;
        const glm::vec4 nearH = back * glm::vec4(x, y, -1.0f, 1.0f);
        const glm::vec4 farH = back * glm::vec4(x, y, 1.0f, 1.0f);
        if (std::abs(nearH.w) < 1e-12f || std::abs(farH.w) < 1e-12f) continue;
        const glm::vec3 from = glm::vec3(nearH) / nearH.w, to = glm::vec3(farH) / farH.w;
        const std::optional<float> t = EntryOnBox(from, to, box);
        if (!t) continue;
        const glm::vec3 p = from + (to - from) * *t;
        const Drift d = PointDrift(a, p, b, p, size, pixels);
        if (d == Drift::Beyond) return Drift::Beyond;
        seen = seen || d == Drift::Within;
    }
    return seen ? Drift::Within : Drift::Unseen;
}

// Whether a box drifted by no more than `pixels` between two matrices, judged at the corners,
// edge middles, face middles and centre of the box (27 points) as far as they are in view,
// and, where none of them is, at the points of it under the view's own; a box with no such
// point either must not have moved at all.
bool BoxNear(const glm::mat4& a, const glm::mat4& b, const Bounds& box, const glm::vec2& size,
             float pixels) {
    if (a == b) return true;
    bool seen = false;
    const glm::vec3 mid = box.Center();
    for (int i = 0; i < 27; ++i) {
        const int ix = i % 3, iy = (i / 3) % 3, iz = i / 9;
        const glm::vec3 p(ix == 0   ? box.min.x
                          : ix == 1 ? mid.x
                                    : box.max.x,
                          iy == 0   ? box.min.y
                          : iy == 1 ? mid.y
                                    : box.max.y,
                          iz == 0   ? box.min.z
                          : iz == 1 ? mid.z
                                    : box.max.z);
        const Drift d = PointDrift(a, p, b, p, size, pixels);
        if (d == Drift::Beyond) return false;
        seen = seen || d == Drift::Within;
    }
    return seen || ViewOverBoxDrift(a, b, box, size, pixels) == Drift::Within;
}

// What an item draws, but where: the same renderer's same part with the same material.
auto ItemKey(const DrawItem& item) {
    const auto at = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p); };
    return std::make_tuple(at(item.renderer), at(item.material), at(item.mesh), at(item.texture),
                           item.firstIndex, item.indexCount);
}

// The indices of a list's items in the order of their keys (items of one key as listed).
std::vector<std::size_t> ByKey(const std::vector<DrawItem>& items) {
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return ItemKey(items[x]) < ItemKey(items[y]);
    });
    return order;
}

// Whether the items of two lists of one length are the same ones (in their order, or in any
// with FramePlanner::Order::Any) and each one's box drifted by no more than `pixels`.
bool ItemsNear(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b,
               const glm::mat4& viewProjA, const glm::mat4& viewProjB, const glm::vec2& size,
               float pixels, FramePlanner::Order order) {
    const auto near = [&](const DrawItem& x, const DrawItem& y) {
        if (ItemKey(x) != ItemKey(y)) return false;
        // Dynamic geometry: its vertices are looked at apart.
        return !y.mesh || BoxNear(viewProjA * x.model, viewProjB * y.model, y.mesh->LocalBounds(),
                                  size, pixels);
    };
    std::size_t i = 0;
    while (i < b.size() && ItemKey(a[i]) == ItemKey(b[i])) {
        if (!near(a[i], b[i])) return false;
        ++i;
    }
    if (i == b.size()) return true;
    if (order == FramePlanner::Order::Same) return false;
    const std::vector<std::size_t> inA = ByKey(a), inB = ByKey(b);
    for (std::size_t k = 0; k < inB.size(); ++k)
        if (!near(a[inA[k]], b[inB[k]])) return false;
    return true;
}
}  // namespace

bool FramePlanner::PlacedAlike(const FramePlan& drawn, const FramePlan& now, float pixels,
                               Order order) {
    if (drawn.passes.size() != now.passes.size()) return false;
    for (std::size_t p = 0; p < now.passes.size(); ++p) {
        const CameraPass& a = drawn.passes[p];
        const CameraPass& b = now.passes[p];
        if (a.list.opaque.size() != b.list.opaque.size() ||
            a.list.transparent.size() != b.list.transparent.size() ||
            a.list.vertices.size() != b.list.vertices.size() ||
            a.shadowCasters.size() != b.shadowCasters.size())
            return false;
        const glm::vec2 size(b.pixelRect.z, b.pixelRect.w);
        const glm::mat4 viewProjA = a.projection * a.view;
        const glm::mat4 viewProjB = b.projection * b.view;
        if (!ItemsNear(a.list.opaque, b.list.opaque, viewProjA, viewProjB, size, pixels, order) ||
            !ItemsNear(a.list.transparent, b.list.transparent, viewProjA, viewProjB, size, pixels,
                       order))
            return false;
        for (std::size_t i = 0; i < b.list.vertices.size(); ++i)
            if (PointDrift(viewProjA, a.list.vertices[i].position, viewProjB,
                           b.list.vertices[i].position, size, pixels) == Drift::Beyond)
                return false;
        // The shadow map's texels stand in for the screen's pixels: a caster whose shadow
        // moved less than that across the map casts the same shadow.
        if (b.shadows) {
            const glm::vec2 map(static_cast<float>(now.shadowResolution));
            if (!ItemsNear(a.shadowCasters, b.shadowCasters, a.shadowViewProj, b.shadowViewProj,
                           map, pixels, order))
                return false;
        }
    }
    return true;
}

}  // namespace engine
