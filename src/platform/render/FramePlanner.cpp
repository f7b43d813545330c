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

void FramePlanner::Build(FramePlan& plan) {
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
    d.Add(item.model);
    d.Add(item.firstIndex);
    d.Add(item.indexCount);
    d.Add(item.castShadows);
    d.Add(item.receiveShadows);
}
}  // namespace

std::optional<std::uint64_t> FramePlanner::PlanDigest(const FramePlan& plan) {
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
        // A target is drawn whole only from a cleared colour; the screen once its first
        // camera cleared it (the cameras after it may draw over that).
        const bool cleared = pass.clear == Camera::Clear::Color;
        if (!cleared && (pass.target || !screenCleared)) return std::nullopt;
        if (!pass.target) screenCleared = true;
        d.Add(pass.camera);
        d.Add(pass.target);
        d.Add(pass.pixelRect);
        d.Add(pass.view);
        d.Add(pass.projection);
        d.Add(pass.position);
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
        d.Add(pass.shadowViewProj);
        d.Add(pass.shadowCasters.size());
        for (const DrawItem& item : pass.shadowCasters) AddItem(d, item);
        d.Add(pass.bloom);
        d.Add(pass.bloomThreshold);
        d.Add(pass.bloomIntensity);
        for (const auto* items : {&pass.list.opaque, &pass.list.transparent}) {
            d.Add(items->size());
            for (const DrawItem& item : *items) AddItem(d, item);
        }
        d.Add(pass.list.vertices.size());
        d.Bytes(pass.list.vertices.data(), pass.list.vertices.size() * sizeof(DynamicVertex));
        d.Add(pass.list.indices.size());
        d.Bytes(pass.list.indices.data(), pass.list.indices.size() * sizeof(std::uint32_t));
    }
    return d.value;
}

}  // namespace engine
