/*
 * Builds the battle's effects as blueprints, each a name paired with a function that fills a bare
 * root object with meshes, particle systems and components. The blueprints are function-local
 * statics, made on the first call and returned by reference, so later calls hand back the same
 * one. Effects nest: an explosion instantiates Smoke and a shield recharge instantiates
 * ShieldBubble, then both adjust their own copy, so edits to those two blueprints reach further
 * than their own effect. AttachDamageEffect stands apart, as it adds emitters to a model that
 * already exists.
 */
#include "assets/models/EffectModels.h"

#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/DefensiveStance.h"
#include "presentation/MechDamageEffect.h"
#include "presentation/VisualEffectStopper.h"

#include <string>

namespace Korvane {

// The mesh comes from the cache under its key, while the material is made anew for each bubble, so
// one bubble's colour and powers can change without touching another's.
const engine::Blueprint& EffectModels::ShieldBubble() {
    static const engine::Blueprint bp{
        "ShieldBubble", [](engine::Object& root) {
            auto mesh = ModelCache::Mesh(
                "fx.shield", [] { return MeshBuilder().Sphere(0.85f, 12, 24).Build("Shield"); });
            auto& r = ModelKit::Show(root, mesh, ModelMaterials::NewShield());
            // A see-through shell that cast a shadow would darken the very unit it surrounds.
            r.castShadows = false;
            r.receiveShadows = false;
            // The collider repeats the mesh radius of 0.85. Change both together, or contacts
            // would no longer match the surface that is drawn.
            root.AddComponent<engine::SphereCollider>(0.85f);
        }};
    return bp;
}

// A one-shot burst: the steady rate is 0 and all 40 particles leave at time 0. The longest lives
// 0.7 s, so the last is gone before the 1 s duration ends.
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

// Emits 12 particles a second that live 1.5 to 2.5 s, so about 12 x 2 = 24 are in the air once the
// column has settled. BuildExplosion replaces the emission and speed on its copy, but the
// lifetime, size and colours set here show in explosions as well.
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

// Adds three emitters under the torso and one MechDamageEffect on the model, then hands the
// emitters to it. Positions and the width of the smoke are fractions of torsoSize, so one routine
// fits mechs of different build: a torso 1.0 wide and 2.0 high gets its smoke 1.6 above the
// torso's origin, with a shape radius of 0.2. Each call adds another full set, so call it once per
// model.
void EffectModels::AttachDamageEffect(engine::Object& model, engine::Object& torso,
                                      const glm::vec3& torsoSize) {
    // Smoke rises from the top of the torso and drifts behind a mech on the move.
    engine::Object& smokeObj = engine::Object::Create("DamageSmoke", &torso.GetTransform());
    smokeObj.GetTransform().SetLocalPosition({0.0f, torsoSize.y * 0.8f, -torsoSize.z * 0.2f});
    smokeObj.GetTransform().SetLocalEulerAngles({-90, 0, 0});  // the cone points up
    auto& smoke = smokeObj.AddComponent<engine::ParticleSystem>();
    smoke.shape = engine::ParticleSystem::Shape::Cone;
    smoke.coneAngle = 15.0f;
    smoke.shapeRadius = torsoSize.x * 0.2f;
    smoke.rateOverTime = 0.0f;  // the damage effect sets it from the hull
    // World space leaves smoke where it was emitted when the torso moves on; in local space the
    // whole column would travel with the mech.
    smoke.simulationSpace = engine::ParticleSystem::Space::World;
    smoke.startLifetime = {2.0f, 3.0f};
    smoke.startSpeed = {0.6f, 1.0f};
    smoke.startSize = {0.35f, 0.55f};
    smoke.startRotation = {0.0f, 360.0f};
    smoke.startColor = {0.08f, 0.08f, 0.09f, 0.9f};
    smoke.startColorAlt = {0.22f, 0.2f, 0.19f, 0.8f};
    smoke.endSize = 2.6f;
    smoke.SetSharedMaterial(ModelMaterials::Smoke());

    // Sparks burst from the front and the back of the torso at the damage effect's call.
    const auto sparks = [&](const char* name, float z) -> engine::ParticleSystem& {
        engine::Object& o = engine::Object::Create(name, &torso.GetTransform());
        o.GetTransform().SetLocalPosition({torsoSize.x * 0.2f, torsoSize.y * 0.55f, z});
        auto& ps = o.AddComponent<engine::ParticleSystem>();
        ps.shape = engine::ParticleSystem::Shape::Hemisphere;
        ps.shapeRadius = 0.08f;
        // With a rate of 0 and no burst set here, the emitter gives off nothing by itself.
        ps.rateOverTime = 0.0f;
        ps.simulationSpace = engine::ParticleSystem::Space::World;
        ps.startLifetime = {0.35f, 0.8f};
        ps.startSpeed = {2.0f, 4.5f};
        ps.startSize = {0.08f, 0.16f};
        ps.startColor = {1.0f, 0.95f, 0.65f, 1.0f};
        ps.startColorAlt = {1.0f, 0.6f, 0.2f, 1.0f};
        ps.gravityModifier = 0.8f;
        ps.endSize = 0.35f;
        ps.SetSharedMaterial(ModelMaterials::Sparks());
        return ps;
    };
    auto& front = sparks("DamageSparkF", torsoSize.z * 0.5f);
    auto& back = sparks("DamageSparkB", -torsoSize.z * 0.5f);
    // A half turn about y aims the rear hemisphere away from the torso's back; without it these
    // sparks would fly forward through the body. Its position is unaffected, being set in the
    // torso's space.
    back.GetTransform().SetLocalEulerAngles({0, 180, 0});

    auto& effect = model.AddComponent<MechDamageEffect>();
    // The effect is given the addresses of these three emitters, so removing or rebuilding one
    // later would leave it with an outdated pointer.
    effect.Smoke = &smoke;
    effect.SparkF = &front;
    effect.SparkB = &back;
}

// A smaller and shorter burst than Sparks: 14 particles, the longest living 0.5 s of the 0.6 s
// duration. It sets no timed destroy, because the object is pooled and must survive to be played
// again.
const engine::Blueprint& EffectModels::ScatterSpark() {
    static const engine::Blueprint bp{"ScatterSpark", [](engine::Object& root) {
                                          auto& ps = root.AddComponent<engine::ParticleSystem>();
                                          ps.loop = false;
                                          ps.duration = 0.6f;
                                          ps.shape = engine::ParticleSystem::Shape::Sphere;
                                          ps.shapeRadius = 0.05f;
                                          ps.rateOverTime = 0.0f;
                                          ps.bursts = {{0.0f, 14}};
                                          ps.startLifetime = {0.2f, 0.5f};
                                          ps.startSpeed = {0.8f, 2.5f};
                                          ps.startSize = {0.06f, 0.16f};
                                          ps.startColor = {1.0f, 0.85f, 0.45f, 1.0f};
                                          ps.startColorAlt = {1.0f, 0.5f, 0.15f, 1.0f};
                                          ps.gravityModifier = 0.5f;
                                          ps.endSize = 0.2f;
                                          ps.SetSharedMaterial(ModelMaterials::Sparks());
                                      }};
    return bp;
}

// Builds each visible part and registers it with the stance component: shells in renList, motes in
// pStar, the glow in pLight. A new part must be put on the matching list as well, or the stance is
// not told of it.
const engine::Blueprint& EffectModels::DefensiveStance() {
    static const engine::Blueprint bp{
        "DefensiveStance", [](engine::Object& root) {
            // Two shells, an outer one and a tighter inner one, pulse as one stance.
            auto mesh = ModelCache::Mesh(
                "fx.stance", [] { return MeshBuilder().Sphere(1.0f, 12, 24).Build("Stance"); });
            // The namespace is spelled out because, inside this class, the plain name finds the
            // method DefensiveStance and not the component type.
            auto& stance = root.AddComponent<Korvane::DefensiveStance>();
            const struct {
                const char* name;
                float radius;
                float height;
            } shells[] = {{"StanceOuter", 1.05f, 0.75f}, {"StanceInner", 0.8f, 0.7f}};
            for (const auto& s : shells) {
                engine::Object& o = engine::Object::Create(s.name, &root.GetTransform());
                o.GetTransform().SetLocalPosition({0.0f, s.height, 0.0f});
                // The mesh has radius 1, so the scale is the size. The outer shell is 1.05 x 0.9 =
                // 0.945 high from its centre at 0.75 and the inner one 0.72 from 0.7, so both dip
                // slightly below the root's origin and leave no gap at the feet.
                o.GetTransform().SetLocalScale({s.radius, s.radius * 0.9f, s.radius});
                // A faint shell: the shield light scales its glow by the colour's alpha, and the
                // stance's inner power (0.55 at the start of its fade-out) would otherwise
                // white it out.
                auto material = ModelMaterials::NewShield();
                // These values go on a material made for this shell alone, so the low alpha does
                // not spread to other shields.
                material->SetColor({0.35f, 0.85f, 1.0f, 0.16f});
                material->SetFloat("_AllPower", 0.0f);
                material->SetFloat("_InnerColorPower", 0.55f);
                auto& r = ModelKit::Show(o, mesh, material);
                r.castShadows = false;
                r.receiveShadows = false;
                stance.renList.emplace_back(&r);
            }
            // Motes that rise around the unit, and a soft glow at its feet.
            engine::Object& motes = engine::Object::Create("StanceStars", &root.GetTransform());
            // The same turn as for the smoke cone, so that the emitter faces up.
            motes.GetTransform().SetLocalEulerAngles({-90, 0, 0});
            auto& stars = motes.AddComponent<engine::ParticleSystem>();
            stars.shape = engine::ParticleSystem::Shape::Circle;
            stars.shapeRadius = 0.9f;
            stars.rateOverTime = 10.0f;
            stars.startLifetime = {0.8f, 1.4f};
            stars.startSpeed = {0.4f, 0.9f};
            stars.startSize = {0.05f, 0.1f};
            stars.startColor = {0.6f, 0.95f, 1.0f, 1.0f};
            stars.startColorAlt = {0.3f, 0.7f, 1.0f, 1.0f};
            stars.SetSharedMaterial(ModelMaterials::Sparks());
            stance.pStar.emplace_back(&stars);
            engine::Object& glowObj = engine::Object::Create("StanceLight", &root.GetTransform());
            glowObj.GetTransform().SetLocalPosition({0.0f, 0.1f, 0.0f});
            auto& glow = glowObj.AddComponent<engine::ParticleSystem>();
            glow.shape = engine::ParticleSystem::Shape::Sphere;
            glow.shapeRadius = 0.1f;
            // Three a second, each living about 0.9 s, keeps two or three large sprites
            // overlapping, which reads as a steady glow and not as separate puffs.
            glow.rateOverTime = 3.0f;
            glow.startLifetime = {0.8f, 1.0f};
            glow.startSpeed = {0.0f, 0.05f};
            glow.startSize = {1.6f, 1.9f};
            glow.startColor = {0.3f, 0.7f, 1.0f, 0.35f};
            glow.startColorAlt = {0.3f, 0.7f, 1.0f, 0.35f};
            glow.SetSharedMaterial(ModelMaterials::Sparks());
            stance.pLight.emplace_back(&glow);
            root.AddComponent<VisualEffectStopper>();
        }};
    return bp;
}

namespace {

// Shared by the four explosion blueprints. A drone's blast is scaled by 0.6 and has about half the
// particles: its flash size is 1.6 x 0.6 = 0.96, and its 30 sparks fly at 6 x 0.6 = 3.6. Gravity
// decides whether sparks fall and whether there is debris at all.
void BuildExplosion(engine::Object& root, bool drone, bool gravity) {
    const float scale = drone ? 0.6f : 1.0f;
    // The flash: few large, short-lived particles.
    auto& flash = ModelKit::Burst(root, "Flash", 6, 0.5f, 1.6f * scale, {1.0f, 0.95f, 0.8f, 1.0f});
    // Set after Burst returns, so it replaces the lifetime the helper left on the system.
    flash.startLifetime = {0.15f, 0.3f};
    auto& sparks = ModelKit::Burst(root, "Sparks", drone ? 30 : 60, 6.0f * scale, 0.14f,
                                   {1.0f, 0.8f, 0.4f, 1.0f});
    sparks.gravityModifier = gravity ? 0.9f : 0.0f;
    if (gravity) {
        auto& debris = ModelKit::Burst(root, "Debris", drone ? 8 : 16, 4.0f * scale, 0.12f,
                                       {0.25f, 0.22f, 0.2f, 1.0f});
        debris.gravityModifier = 1.0f;
        // The chips are dark grey, which an additive material would hardly show, so they borrow
        // the see-through one of the smoke.
        debris.SetSharedMaterial(ModelMaterials::Smoke());
    }
    engine::Object& smoke =
        engine::Object::Instantiate(EffectModels::Smoke(), &root.GetTransform());
    auto* puff = smoke.GetComponent<engine::ParticleSystem>();
    // Turns this copy of the endless column into a single puff: no loop, no steady rate, one burst
    // at time 0. Smoke keeps its particle system on the root, which is where this lookup finds it.
    puff->loop = false;
    puff->duration = 1.0f;
    puff->rateOverTime = 0.0f;
    puff->bursts = {{0.0f, drone ? 6 : 12}};
    puff->startSpeed = gravity ? glm::vec2(0.4f, 1.0f) : glm::vec2(0.2f, 0.6f);
    // The smoke's longest particle lives 2.5 s, well within the lifetime, so it is not cut off in
    // view. Raise the constant if the smoke is made to last longer.
    engine::Object::Destroy(&root, EffectModels::kExplosionLifetime);
}

}  // namespace

// The two flags form the table index: drone adds 1 and gravity adds 2, so a drone on the ground
// gives 1 + 2 = 3, the last entry. The order of the entries must keep to this sum.
const engine::Blueprint& EffectModels::Explosion(bool drone, bool gravity) {
    static const engine::Blueprint bps[4] = {
        {"Explosion", [](engine::Object& root) { BuildExplosion(root, false, false); }},
        {"Explosion_Drone", [](engine::Object& root) { BuildExplosion(root, true, false); }},
        {"Explosion_Gravity", [](engine::Object& root) { BuildExplosion(root, false, true); }},
        {"Explosion_Drone_Gravity", [](engine::Object& root) { BuildExplosion(root, true, true); }},
    };
    return bps[(drone ? 1 : 0) + (gravity ? 2 : 0)];
}

// Sets no timed destroy, unlike the explosions: one would delete a copy that its pool still means
// to reuse.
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
            // Negative gravity speeds the particles upwards instead of pulling them down.
            rise.gravityModifier = -0.4f;
        }};
    return bp;
}

// Wraps a whole ShieldBubble as a child, so the shell brings its collider along for as long as the
// effect lasts.
const engine::Blueprint& EffectModels::ShieldRecharge() {
    static const engine::Blueprint bp{
        "ShieldRecharge", [](engine::Object& root) {
            engine::Object& shell =
                engine::Object::Instantiate(ShieldBubble(), &root.GetTransform());
            // The shell is drawn at 0.85 x 1.15 = 0.9775, just outside a bubble of normal size, so
            // the two surfaces do not coincide.
            shell.GetTransform().SetLocalScale(glm::vec3(1.15f));
            ModelKit::Burst(root, "Flare", 24, 1.5f, 0.1f, {0.45f, 0.85f, 1.0f, 1.0f});
            engine::Object::Destroy(&root, kShieldRechargeLifetime);
        }};
    return bp;
}

}  // namespace Korvane
