#include "assets/models/EffectModels.h"

#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include <string>

namespace Korvane {

const engine::Blueprint& EffectModels::ShieldBubble() {
    static const engine::Blueprint bp{
        "ShieldBubble", [](engine::Object& root) {
            auto mesh = ModelCache::Mesh(
                "fx.shield", [] { return MeshBuilder().Sphere(0.85f, 12, 24).Build("Shield"); });
            auto& r = ModelKit::Show(root, mesh, ModelMaterials::NewShield());
            r.castShadows = false;
            r.receiveShadows = false;
            root.AddComponent<engine::SphereCollider>(0.85f);
        }};
    return bp;
}

const engine::Blueprint& EffectModels::Sparks() {
    static const engine::Blueprint bp{"Sparks", [](engine::Object& root) {
                                          auto& ps = root.AddComponent<engine::ParticleSystem>();
                                          ps.loop = false;
                                          ps.duration = 1.0f;
                                          ps.shape = engine::ParticleSystem::Shape::Sphere;
                                          ps.shapeRadius = 0.1f;
                                          ps.rateOverTime = 0.0f;
                                          ps.bursts = {{0.0f, 40}};
                                          ps.startLifetime = {0.3f, 0.7f};
                                          ps.startSpeed = {1.5f, 4.0f};
                                          ps.startSize = {0.05f, 0.12f};
                                          ps.startColor = {1.0f, 0.85f, 0.5f, 1.0f};
                                          ps.startColorAlt = {1.0f, 0.5f, 0.2f, 1.0f};
                                          ps.gravityModifier = 0.6f;
                                          ps.endSize = 0.3f;
                                          ps.SetSharedMaterial(ModelMaterials::Sparks());
                                      }};
    return bp;
}

const engine::Blueprint& EffectModels::Smoke() {
    static const engine::Blueprint bp{
        "Smoke", [](engine::Object& root) {
            root.GetTransform().SetLocalEulerAngles({-90, 0, 0});  // the cone points up
            auto& ps = root.AddComponent<engine::ParticleSystem>();
            ps.shape = engine::ParticleSystem::Shape::Cone;
            ps.coneAngle = 12.0f;
            ps.shapeRadius = 0.15f;
            ps.rateOverTime = 12.0f;
            ps.startLifetime = {1.5f, 2.5f};
            ps.startSpeed = {0.4f, 0.8f};
            ps.startSize = {0.25f, 0.4f};
            ps.startRotation = {0.0f, 360.0f};
            ps.startColor = {0.3f, 0.3f, 0.3f, 0.7f};
            ps.startColorAlt = {0.45f, 0.42f, 0.4f, 0.6f};
            ps.endSize = 2.2f;
            ps.SetSharedMaterial(ModelMaterials::Smoke());
        }};
    return bp;
}

namespace {

void BuildExplosion(engine::Object& root, bool drone, bool gravity) {
    const float scale = drone ? 0.6f : 1.0f;
    // The flash: few large, short-lived particles.
    auto& flash = ModelKit::Burst(root, "Flash", 6, 0.5f, 1.6f * scale, {1.0f, 0.95f, 0.8f, 1.0f});
    flash.startLifetime = {0.15f, 0.3f};
    auto& sparks = ModelKit::Burst(root, "Sparks", drone ? 30 : 60, 6.0f * scale, 0.14f,
                                   {1.0f, 0.8f, 0.4f, 1.0f});
    sparks.gravityModifier = gravity ? 0.9f : 0.0f;
    if (gravity) {
        auto& debris = ModelKit::Burst(root, "Debris", drone ? 8 : 16, 4.0f * scale, 0.12f,
                                       {0.25f, 0.22f, 0.2f, 1.0f});
        debris.gravityModifier = 1.0f;
        debris.SetSharedMaterial(ModelMaterials::Smoke());
    }
    engine::Object& smoke =
        engine::Object::Instantiate(EffectModels::Smoke(), &root.GetTransform());
    auto* puff = smoke.GetComponent<engine::ParticleSystem>();
    puff->loop = false;
    puff->duration = 1.0f;
    puff->rateOverTime = 0.0f;
    puff->bursts = {{0.0f, drone ? 6 : 12}};
    puff->startSpeed = gravity ? glm::vec2(0.4f, 1.0f) : glm::vec2(0.2f, 0.6f);
    engine::Object::Destroy(&root, EffectModels::kExplosionLifetime);
}

}  // namespace

const engine::Blueprint& EffectModels::Explosion(bool drone, bool gravity) {
    static const engine::Blueprint bps[4] = {
        {"Explosion", [](engine::Object& root) { BuildExplosion(root, false, false); }},
        {"Explosion_Drone", [](engine::Object& root) { BuildExplosion(root, true, false); }},
        {"Explosion_Gravity", [](engine::Object& root) { BuildExplosion(root, false, true); }},
        {"Explosion_Drone_Gravity", [](engine::Object& root) { BuildExplosion(root, true, true); }},
    };
    return bps[(drone ? 1 : 0) + (gravity ? 2 : 0)];
}

const engine::Blueprint& EffectModels::Retreat() {
    static const engine::Blueprint bp{
        "Retreat", [](engine::Object& root) {
            auto mesh = ModelCache::Mesh("fx.retreat", [] {
                return MeshBuilder().Cylinder(0.45f, 0.3f, 6.0f, 16).Build("RetreatBeam");
            });
            auto& beam =
                ModelKit::Show(root, mesh, ModelMaterials::NewGlow({0.5f, 0.8f, 1.0f, 1.0f}));
            beam.castShadows = false;
            auto& rise = ModelKit::Burst(root, "Rise", 40, 3.0f, 0.12f, {0.6f, 0.9f, 1.0f, 1.0f});
            rise.gravityModifier = -0.4f;
        }};
    return bp;
}

const engine::Blueprint& EffectModels::ShieldRecharge() {
    static const engine::Blueprint bp{
        "ShieldRecharge", [](engine::Object& root) {
            engine::Object& shell =
                engine::Object::Instantiate(ShieldBubble(), &root.GetTransform());
            shell.GetTransform().SetLocalScale(glm::vec3(1.15f));
            ModelKit::Burst(root, "Flare", 24, 1.5f, 0.1f, {0.45f, 0.85f, 1.0f, 1.0f});
            engine::Object::Destroy(&root, kShieldRechargeLifetime);
        }};
    return bp;
}

}  // namespace Korvane
