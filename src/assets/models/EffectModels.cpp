#include "assets/models/EffectModels.h"

#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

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

}  // namespace Korvane
