/*
 * Builds the blueprints for shots, impacts, muzzle flashes, shield effects and ability visuals,
 * and writes them into the battle, mech, effect and ability registries. Small helpers in the
 * unnamed namespace make one visual piece each; MakeShot and AbilityFx combine them inside build
 * functions that run when a blueprint is instantiated. The weapon family table drives the nine
 * weapon shots, and its row order is the index by which they are looked up. Templates without
 * parameters are function-local statics, made on first use and returned by reference. Fill ties it
 * together, assigning a blueprint or icon to each slot it names.
 */
#include "assets/models/ShotModels.h"

#include "assets/RegistrySprites.h"
#include "assets/models/EffectModels.h"
#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "assets/models/ModelTextures.h"
#include "core/MechDB.h"
#include "presentation/SOHitScatterEffect.h"
#include "tactics/battle/BattleObjectDB.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/Blink_MGMuzzle.h"
#include "tactics/units/EffectDB.h"
#include "tactics/units/LaserFade.h"
#include "tactics/units/ShootObject.h"
#include "tactics/units/UnitShieldControl.h"

#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>

namespace Korvane {

namespace {

using engine::Object;
using T = _ShootObjectType;

// An additive unlit glow in a colour.
// Soft-edged (textured) for lines, trails and flat rings; flat for solid glowing meshes.
std::shared_ptr<engine::Material> Glow(const std::string& name, const glm::vec4& color,
                                       bool soft = true) {
    // Each call makes a new material, so changing the colour of one part's glow does not reach a
    // part that got its own from another call. Depth writing is off so that a glow does not hide
    // what is drawn behind it, and back faces stay visible so that flat rings show from both
    // sides.
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, name);
    m->blend = engine::BlendMode::Additive;
    m->depthWrite = false;
    m->cullBackFaces = false;
    m->SetColor("_Color", color);
    if (soft) m->SetMainTexture(ModelTextures::SoftDot());
    return m;
}

// A bright core with a coloured halo, stretched along the flight.
void Bolt(Object& root, const glm::vec4& color, float length, float width) {
    // Core and halo use one mesh under one cache key, and their different looks come from scale
    // and material alone. With length 0.55 and width 0.12 the core is scaled to 0.06 across and
    // 0.33 along z, the halo to 0.192 across and 0.55 along, so the halo encloses the core.
    auto core =
        ModelCache::Mesh("fx.bolt", [] { return MeshBuilder().Sphere(0.5f, 6, 10).Build("Bolt"); });
    auto& inner = ModelKit::Part(root, "Core", core,
                                 Glow("BoltCore", glm::vec4(1.0f, 1.0f, 0.95f, 1.0f), false));
    inner.GetTransform().SetLocalScale({width * 0.5f, width * 0.5f, length * 0.6f});
    // Multiplying the whole vec4 dims the alpha as well as the colour: an opaque tint enters the
    // halo with alpha 0.8.
    auto& halo = ModelKit::Part(root, "Halo", core, Glow("BoltHalo", color * 0.8f, false));
    halo.GetTransform().SetLocalScale({width * 1.6f, width * 1.6f, length});
    inner.castShadows = halo.castShadows = false;
}

engine::TrailRenderer& Trail(Object& root, const glm::vec4& color, float time, float width) {
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    // Time sets how far the streak reaches behind the shot, so its length also depends on speed:
    // 0.12 seconds at speed 30 leaves about 3.6 units, 0.35 seconds at speed 8 about 2.8.
    trail.time = time;
    trail.startWidth = width;
    trail.endWidth = 0.0f;
    trail.startColor = color;
    // The tail keeps the head's colour and loses its alpha, so the streak thins out without
    // changing hue.
    trail.endColor = glm::vec4(color.r, color.g, color.b, 0.0f);
    trail.minVertexDistance = 0.05f;
    // The material stays white because the tint is already in the start and end colours; colouring
    // it too would apply the tint twice.
    trail.SetSharedMaterial(Glow("Trail", glm::vec4(1.0f)));
    return trail;
}

// Quick, tight sparks that fade to a pale white: impacts, shield shards, ability rings.
engine::ParticleSystem& Sparks(Object& parent, const std::string& name, const glm::vec4& color,
                               int count, float speed, float size) {
    // These settings are a starting point: the system is returned by reference so that callers can
    // override the lifetime, shape or radius afterwards. The overrides must follow this call,
    // since it assigns those fields itself. A count of 0 is used by carried ability effects, which
    // emit by rate instead of in a burst.
    auto& ps = ModelKit::Burst(parent, name, count, speed, size, color);
    ps.duration = 0.5f;
    ps.shapeRadius = 0.05f;
    ps.startLifetime = {0.2f, 0.5f};
    ps.startColorAlt = glm::vec4(1.0f, 1.0f, 0.9f, 1.0f);
    ps.endSize = 0.3f;
    return ps;
}

// The beam: an outer coloured line and a white core, each fading as it is shown.
void Beam(Object& root, const glm::vec4& color, float width) {
    // Both lines come from one width, so the white core keeps to 35 percent of the coloured line:
    // a beam of width 0.2 gets a core of 0.07.
    const struct {
        const char* name;
        glm::vec4 tint;
        float w;
    } lines[] = {{"BeamOuter", color * 2.0f, width}, {"BeamCore", glm::vec4(2.0f), width * 0.35f}};
    for (const auto& l : lines) {
        // Each line gets a child object of its own, because each needs its own renderer, material
        // and LaserFade.
        Object& o = Object::Create(l.name, &root.GetTransform());
        auto& line = o.AddComponent<engine::LineRenderer>();
        // Two points, a start and an end. Their positions are not set here, so the template has no
        // length of its own.
        line.SetPositionCount(2);
        line.startWidth = line.endWidth = l.w;
        line.SetSharedMaterial(Glow(l.name, l.tint));
        line.castShadows = false;
        o.AddComponent<LaserFade>();
    }
}

// What every weapon family fires: its flight mode, speed and colour. A missile curves out
// wide before it homes in and takes about three times its straight flight, so it flies fast:
// aim, flight and the pause after a kill stay inside the battle lock's fail-safe.
const std::vector<ShotModels::Family>& FamilyTable() {
    // Row order matters: WeaponShot indexes the shots made from these rows, and Fill lists its
    // slots in the same order, so a row moved or added here must be matched there. The names
    // matter too, since "SO_" plus the name becomes the blueprint's name and MakeShot picks the
    // scatter impact by comparing it. Beams have speed 0 because they are shown as a line and not
    // flown.
    static const std::vector<ShotModels::Family> table = {
        {"Laser", T::Beam, 0.0f, {1.0f, 0.25f, 0.2f, 1.0f}},
        {"PulseLaser", T::Simple, 16.0f, {1.0f, 0.3f, 0.5f, 1.0f}},
        {"EMBlaster", T::Simple, 12.0f, {0.4f, 0.7f, 1.0f, 1.0f}},
        {"AutoCannon", T::Simple, 22.0f, {1.0f, 0.8f, 0.35f, 1.0f}},
        {"GaussCannon", T::Simple, 30.0f, {0.6f, 0.95f, 1.0f, 1.0f}},
        {"ScatterCannon", T::Projectile, 9.0f, {1.0f, 0.6f, 0.2f, 1.0f}},
        {"Missile", T::Missile, 14.0f, {1.0f, 0.55f, 0.25f, 1.0f}},
        {"ParticleCannon", T::Beam, 0.0f, {0.55f, 0.45f, 1.0f, 1.0f}},
        {"PlasmaCannon", T::Projectile, 8.0f, {0.45f, 1.0f, 0.55f, 1.0f}},
    };
    return table;
}

// The impact of a scatter shell: the common impact and a ring of pooled sparks around it.
engine::Blueprint ScatterImpact(const std::string& name, const glm::vec4& color, float size) {
    // The impact is made once here and copied into the build function, which runs after this
    // function has returned. It is built first, and the scatter component then goes on the same
    // root.
    const engine::Blueprint impact = ShotModels::Impact(name, color, size);
    return {name, [impact](Object& root) {
                impact.build(root);
                root.AddComponent<SOHitScatterEffect>().scatterObj = EffectModels::ScatterSpark();
            }};
}

// A shot of a flight mode in a colour; `size` scales its look and its impact.
engine::Blueprint MakeShot(const std::string& name, T type, float speed, const glm::vec4& color,
                           float size = 1.0f) {
    // Everything is captured by value: the build function outlives this call, and the name and
    // colour arrive as references that may be temporaries, as in WeaponShot.
    return {name, [name, type, speed, color, size](Object& root) {
                auto& so = root.AddComponent<ShootObject>();
                so.type = type;
                so.speed = speed;
                // The common impact is the default, replaced below for two shots. That choice goes
                // by name and not by flight mode, because the two differ in mode: SO_ScatterCannon
                // is a Projectile and SO_ScatterShot a Simple shot. Renaming either would silently
                // give it the common impact.
                so.hitEffect = ShotModels::Impact(name + "_Hit", color, size);
                // A scatter shell bursts into a ring of sparks around its hit.
                if (name == "SO_ScatterCannon" || name == "SO_ScatterShot")
                    so.hitEffect = ScatterImpact(name + "_Hit", color, size);
                // Longer than the longest spark of the common impact, which lives 0.5 seconds, so
                // the sparks have faded before the pool takes the effect back.
                so.hitEffectDuration = 0.6f;
                // Each mode adds its own visuals and sets just the fields it needs; what a case
                // leaves out keeps the ShootObject default. There is no default case, so a new
                // mode would get a component and an impact but nothing to see in flight.
                switch (type) {
                    case T::Beam:
                        Beam(root, color, 0.2f * size);
                        // Taken from the fade itself, so that the beam's duration and the fading
                        // of its two lines stay equal if the fade time changes.
                        so.beamDuration = LaserFade::kFadeTime;
                        so.devX = so.devZ = 0.4f;
                        so.devY = 0.3f;
                        break;
                    case T::Simple:
                        Bolt(root, color, 0.55f * size, 0.12f * size);
                        Trail(root, color, 0.12f, 0.08f * size);
                        so.devX = so.devZ = 0.5f;
                        so.devY = 0.4f;
                        // The delay must not be shorter than the trail's time, or the streak would
                        // vanish with its object before fading. Here it is 0.15 against 0.12
                        // seconds; the Projectile and Missile cases use equal values, 0.35 and
                        // 0.6. Change the two together.
                        so.delayBeforeDestroy = 0.15f;
                        break;
                    case T::Projectile: {
                        Bolt(root, color, 0.3f * size, 0.22f * size);
                        Trail(root, color, 0.35f, 0.14f * size);
                        so.maxShootAngle = 40.0f;
                        so.maxShootRange = 8.0f;
                        // Of these modes this is the one that sets a launch flash. The flash takes
                        // the shot's colour but not its size, so a shot of size 1.5 flashes like
                        // one of size 1.
                        so.shootEffect = ShotModels::MuzzleFlash(name + "_Flash", color);
                        so.devX = so.devZ = 0.6f;
                        so.devY = 0.2f;
                        so.delayBeforeDestroy = 0.35f;
                        break;
                    }
                    case T::Missile: {
                        // The body, flame and trail of a missile have fixed dimensions, so size
                        // reaches it through the impact alone. The 90 degree turn about x lays the
                        // cylinder along z, the axis on which Bolt stretches its glow.
                        auto body = ModelCache::Mesh("fx.missile", [] {
                            return MeshBuilder()
                                .Cylinder(0.08f, 0.08f, 0.5f, 8, true,
                                          MeshBuilder::Pose({0, 0, 0}, {90, 0, 0}))
                                .Build("Missile");
                        });
                        auto& b = ModelKit::Part(root, "Body", body, ModelMaterials::DarkMetal());
                        b.castShadows = false;
                        // A node behind the body carries both the flame and the trail, so the
                        // smoke starts at the tail and not in the middle of the missile.
                        Object& exhaust =
                            ModelKit::Node(root, "Exhaust", glm::vec3(0.0f, 0.0f, -0.3f));
                        Bolt(exhaust, color, 0.35f, 0.18f);
                        // Grey and partly transparent in place of the family colour, so it reads
                        // as smoke; the colour shows in the flame.
                        Trail(exhaust, glm::vec4(0.8f, 0.8f, 0.8f, 0.6f), 0.6f, 0.1f);
                        so.maxShootAngle = 55.0f;
                        so.shootAngleY = 20.0f;
                        so.delayBeforeDestroy = 0.6f;
                        break;
                    }
                    case T::Effect:
                        // No mesh, line or trail is added for this mode: the shot has nothing to
                        // show but its impact, and the delay stands in for a flight time.
                        so.effectHitDelay = 0.2f;
                        break;
                }
            }};
}

// An ability's visual: a ring on the ground and a column of particles in its colour. The
// carried ones keep going until their unit takes them away; the others end themselves.
engine::Blueprint AbilityFx(const std::string& name, const glm::vec4& color, bool carried) {
    // The name labels the blueprint and is not needed while building, so only the colour and the
    // carried flag are captured.
    return {name, [color, carried](Object& root) {
                auto ring = ModelCache::Mesh("fx.abilityring", [] {
                    return MeshBuilder().Ring(0.55f, 0.75f, 32).Build("AbilityRing");
                });
                auto& r = ModelKit::Part(root, "Ring", ring, Glow("AbilityRing", color));
                r.castShadows = false;
                // A one-shot effect releases its 40 particles in a burst. A carried one asks for
                // none and gets a steady rate below, so it does not begin with a puff.
                auto& ps = Sparks(root, "Rise", color, carried ? 0 : 40, 1.5f, 0.12f);
                ps.shape = engine::ParticleSystem::Shape::Circle;
                // Replaces the small radius set by Sparks, so that particles start across the
                // circle out to 0.6, where the ring lies between 0.55 and 0.75.
                ps.shapeRadius = 0.6f;
                // Negative gravity makes the particles drift upward, which forms the column.
                ps.gravityModifier = -0.15f;
                ps.startLifetime = {0.6f, 1.2f};
                if (carried) {
                    ps.loop = true;
                    // With lifetimes of 0.6 to 1.2 seconds, about 0.9 on average, 14 a second
                    // keeps roughly 13 particles in the air.
                    ps.rateOverTime = 14.0f;
                } else {
                    // The longest particle lives 1.2 seconds, so all have faded before the root
                    // goes at 2. A carried effect has no such timer: marking one as carried that
                    // no unit removes would leave it running.
                    Object::Destroy(&root, ShotModels::kAbilityEffectLifetime);
                }
            }};
}

}  // namespace

const std::vector<ShotModels::Family>& ShotModels::WeaponFamilies() {
    return FamilyTable();
}

// All family shots are built together on the first call and kept for the program's life, so the
// returned reference stays valid.
const engine::Blueprint& ShotModels::WeaponShot(int family) {
    static const std::vector<engine::Blueprint> shots = [] {
        std::vector<engine::Blueprint> out;
        for (const Family& f : FamilyTable())
            out.push_back(MakeShot("SO_" + f.name, f.type, f.speed, f.color));
        return out;
    }();
    // An index outside the table, such as -1 or 9, yields the placeholder instead of failing. The
    // negative test must come before the cast to an unsigned index below.
    if (family < 0 || family >= static_cast<int>(shots.size())) return PlaceHolderShot();
    return shots[static_cast<std::size_t>(family)];
}

const engine::Blueprint& ShotModels::PlaceHolderShot() {
    // A neutral grey Simple shot, kept out of the family table so that it does not take up a
    // family index.
    static const engine::Blueprint bp =
        MakeShot("SO_PlaceHolder", T::Simple, 12.0f, glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
    return bp;
}

engine::Blueprint ShotModels::Impact(const std::string& name, const glm::vec4& color, float size) {
    // Pooled: its pool puts it away, so it never destroys itself.
    return {name, [color, size](Object& root) {
                // Speed and particle size grow with the impact while the count stays at 24: at
                // size 1.4 the sparks fly at 4.9 and measure 0.14.
                Sparks(root, "Sparks", color, 24, 3.5f * size, 0.1f * size);
                // Four large, slow particles form the flash at the centre. Their lifetime is cut
                // to at most 0.25 seconds, so the puff is gone while the sparks still fly.
                auto& puff = Sparks(root, "Puff", color, 4, 0.3f, 0.9f * size);
                puff.startLifetime = {0.12f, 0.25f};
            }};
}

engine::Blueprint ShotModels::MuzzleFlash(const std::string& name, const glm::vec4& color) {
    return {name, [color](Object& root) {
                // The mesh, its stretch and the blinking sit on a child, which leaves the root's
                // own scale untouched for whoever places the flash.
                Object& flash = Object::Create("Flash", &root.GetTransform());
                auto mesh = ModelCache::Mesh(
                    "fx.muzzle", [] { return MeshBuilder().Sphere(0.5f, 6, 10).Build("Muzzle"); });
                auto& r = ModelKit::Show(flash, mesh, Glow("MuzzleFlash", color * 1.5f));
                r.castShadows = false;
                flash.GetTransform().SetLocalScale({0.25f, 0.25f, 0.5f});
                flash.AddComponent<Blink_MGMuzzle>();
                // Timed on the root, so the child goes with it.
                Object::Destroy(&root, kFlashLifetime);
            }};
}

const engine::Blueprint& ShotModels::ShieldRipple() {
    static const engine::Blueprint bp{
        "ShieldRipple", [](Object& root) {
            auto ring = ModelCache::Mesh(
                "fx.ripple", [] { return MeshBuilder().Ring(0.05f, 0.35f, 24).Build("Ripple"); });
            auto& r = ModelKit::Part(root, "Ring", ring,
                                     Glow("ShieldRipple", glm::vec4(0.45f, 0.85f, 1.0f, 1.0f)));
            r.castShadows = false;
            // The ripple is made anew for each use and not pooled, so it has to remove itself.
            Object::Destroy(&root, kRippleLifetime);
        }};
    return bp;
}

const engine::Blueprint& ShotModels::ShieldCollapse() {
    static const engine::Blueprint bp{
        "ShieldCollapse", [](Object& root) {
            auto& shards =
                Sparks(root, "Shards", glm::vec4(0.45f, 0.85f, 1.0f, 1.0f), 60, 4.0f, 0.12f);
            // Overrides the near-point source of Sparks: the shards start spread over a radius of
            // 0.8, as if the whole bubble broke up, and not from one spot.
            shards.shapeRadius = 0.8f;
            shards.startLifetime = {0.4f, 1.0f};
            // At 1.2 seconds this outlasts the longest shard, which lives 1.0, so none is cut off
            // while visible.
            Object::Destroy(&root, kCollapseLifetime);
        }};
    return bp;
}

const engine::Blueprint& ShotModels::UnitShield() {
    static const engine::Blueprint bp{"UnitShield", [](Object& root) {
                                          // The bubble is built straight into this root, so the
                                          // control added next shares its object. The control also
                                          // receives the ripple and collapse templates, which
                                          // makes this blueprint complete once built.
                                          EffectModels::ShieldBubble().build(root);
                                          auto& control = root.AddComponent<UnitShieldControl>();
                                          control.hitEffect = ShieldRipple();
                                          control.collapseEffect = ShieldCollapse();
                                      }};
    return bp;
}

void ShotModels::Fill(BattleObjectDB& objects, MechDB& mechs, EffectDB& effects,
                      AbilityEffectDB& abilities) {
    // Pointers to the slots, in the row order of the family table, so that position i here and
    // family i there name the same weapon. Swapping two entries would compile and give two weapons
    // each other's shots.
    engine::Blueprint BattleObjectDB::*families[] = {
        &BattleObjectDB::soLaser,        &BattleObjectDB::soPulseLaser,
        &BattleObjectDB::soEMBlaster,    &BattleObjectDB::soAutoCannon,
        &BattleObjectDB::soGaussCannon,  &BattleObjectDB::soScatterCannon,
        &BattleObjectDB::soMissile,      &BattleObjectDB::soParticleCannon,
        &BattleObjectDB::soPlasmaCannon,
    };
    // The count equals the length of both the slot list and the family table. If the table lost a
    // row, the last slot would receive the placeholder; a row added to it would have no slot until
    // the list and this count grow too.
    for (int i = 0; i < 9; ++i) objects.*families[i] = WeaponShot(i);
    objects.soPlaceHolder = PlaceHolderShot();
    mechs.unitShield = UnitShield();

    // Status icons: the registries' badge in the status colours.
    constexpr glm::vec3 kDown{1.0f, 0.42f, 0.36f}, kUp{0.45f, 0.95f, 0.55f},
        kMark{1.0f, 0.8f, 0.3f};
    // The badge colour carries the meaning: red for a harmful state, green for a helpful one,
    // amber for a mark or a stun. Defence down and defence up share the shield glyph and differ by
    // colour alone, so the colours must stay distinct.
    effects.AttackDIcon = RegistrySprites::Badge(U'\uf063', kDown);  // arrow-down
    effects.DefendDIcon = RegistrySprites::Badge(U'\uf132', kDown);  // shield
    effects.ShieldDIcon = RegistrySprites::Badge(U'\uf127', kDown);  // chain-broken
    effects.RShieldIcon = RegistrySprites::Badge(U'\uf0e4', kUp);    // dashboard
    effects.TaggedIcon = RegistrySprites::Badge(U'\uf02b', kMark);   // tag
    effects.StunIcon = RegistrySprites::Badge(U'\uf0e7', kMark);     // bolt
    effects.DotIcon = RegistrySprites::Badge(U'\uf06d', kDown);      // fire
    effects.DefendUpIcon = RegistrySprites::Badge(U'\uf132', kUp);   // shield
    effects.AttackUpIcon = RegistrySprites::Badge(U'\uf062', kUp);   // arrow-up
    effects.DamageUpIcon = RegistrySprites::Badge(U'\uf0aa', kUp);   // arrow-circle-up
    // The one visual in this group that is carried: it loops until its unit removes it, while
    // those below end after two seconds.
    effects.Stun = AbilityFx("Stunned", glm::vec4(1.0f, 0.85f, 0.3f, 1.0f), true);
    effects.AttackD = AbilityFx("AttackDown", glm::vec4(1.0f, 0.4f, 0.35f, 1.0f), false);
    effects.DefendD = AbilityFx("DefendDown", glm::vec4(1.0f, 0.4f, 0.35f, 1.0f), false);
    effects.ShieldD = AbilityFx("ShieldDown", glm::vec4(0.5f, 0.6f, 1.0f, 1.0f), false);
    effects.RShield = AbilityFx("ShieldRecharging", glm::vec4(0.4f, 0.85f, 1.0f, 1.0f), false);
    effects.Tagged = AbilityFx("Tagged", glm::vec4(1.0f, 0.8f, 0.3f, 1.0f), false);
    effects.Dot = AbilityFx("Burning", glm::vec4(1.0f, 0.5f, 0.15f, 1.0f), false);
    effects.DamageUp = AbilityFx("DamageUp", glm::vec4(0.45f, 0.95f, 0.55f, 1.0f), false);

    // One colour per kind of ability, used for the rows below and for the shots at the end, so an
    // ability's visual, its hit and its shot match: the cryogen bomb uses kIce in all three.
    const glm::vec4 kShieldBlue{0.4f, 0.8f, 1.0f, 1.0f}, kHack{0.7f, 0.45f, 1.0f, 1.0f},
        kFire{1.0f, 0.5f, 0.15f, 1.0f}, kIce{0.6f, 0.9f, 1.0f, 1.0f},
        kBuff{0.45f, 0.95f, 0.55f, 1.0f}, kWarn{1.0f, 0.8f, 0.3f, 1.0f},
        kStrike{1.0f, 0.35f, 0.3f, 1.0f};
    using DB = AbilityEffectDB;
    // Each row binds a registry slot to the arguments of AbilityFx, and a member pointer lets one
    // loop fill every slot. The bulwark's row is overwritten right after that loop, so that
    // assignment has to stay below it or the stance would be lost.
    struct Row {
        engine::Blueprint DB::*field;
        const char* name;
        glm::vec4 color;
        bool carried;
    };
    // clang-format off
    const Row rows[] = {
        {&DB::TestEffect, "TestEffect", glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), false},
        {&DB::Reload, "Reload", kBuff, false}, {&DB::Overwatch, "Overwatch", kWarn, false},
        {&DB::AuxShield, "AuxShield", kShieldBlue, false}, {&DB::Bulwark, "Bulwark", kShieldBlue, true},
        {&DB::Shockwave, "Shockwave", kStrike, false}, {&DB::TargetTag, "TargetTag", kWarn, false},
        {&DB::ChargeShot, "ChargeShot", kWarn, false}, {&DB::DamageBoost, "DamageBoost", kBuff, false},
        {&DB::DrawFire, "DrawFire", kStrike, true}, {&DB::HackDefend, "HackDefend", kHack, false},
        {&DB::HackWeapon, "HackWeapon", kHack, false}, {&DB::SuppressionField, "SuppressionField", kHack, true},
        {&DB::SystemReboot, "SystemReboot", kBuff, false}, {&DB::ShieldUp, "ShieldUp", kShieldBlue, false},
        {&DB::RechargeShield, "RechargeShield", kShieldBlue, false}, {&DB::StasisField, "StasisField", kIce, false},
        {&DB::Overdrive, "Overdrive", kFire, true}, {&DB::LongShot, "LongShot", kWarn, false},
        {&DB::CryogenBomb, "CryogenBomb", kIce, false}, {&DB::IonBomb, "IonBomb", kHack, false},
        {&DB::IonizedShot, "IonizedShot", kHack, false}, {&DB::StickyBot, "StickyBot", kBuff, false},
        {&DB::OverloadShield, "OverloadShield", kShieldBlue, false}, {&DB::EMRound, "EMRound", kHack, false},
        {&DB::RapidFire, "RapidFire", kWarn, false}, {&DB::AimShot, "AimShot", kWarn, false},
        {&DB::ScatterShot, "ScatterShot", kWarn, false}, {&DB::IncendiaryRound, "IncendiaryRound", kFire, false},
        {&DB::ClusterBomb, "ClusterBomb", kFire, false}, {&DB::SystemShock, "SystemShock", kHack, false},
        {&DB::EMPCharge, "EMPCharge", kHack, false}, {&DB::SpawnDrone, "SpawnDrone", kBuff, false},
        {&DB::SignalLink, "SignalLink", kBuff, false},
        {&DB::ShockwaveHit, "ShockwaveHit", kStrike, false}, {&DB::TargetTagHit, "TargetTagHit", kWarn, true},
        {&DB::HackDefendHit, "HackDefendHit", kHack, false}, {&DB::HackWeaponHit, "HackWeaponHit", kHack, false},
        {&DB::SystemRebootHit, "SystemRebootHit", kBuff, false}, {&DB::ShieldUpHit, "ShieldUpHit", kShieldBlue, false},
        {&DB::RechargeShieldHit, "RechargeShieldHit", kShieldBlue, false}, {&DB::StasisFieldHit, "StasisFieldHit", kIce, false},
        {&DB::OverdriveHit, "OverdriveHit", kFire, false}, {&DB::CryogenBombHit, "CryogenBombHit", kIce, false},
        {&DB::IonBombHit, "IonBombHit", kHack, false}, {&DB::IonizedShotHit, "IonizedShotHit", kHack, false},
        {&DB::StickyBotHit, "StickyBotHit", kBuff, false}, {&DB::OverloadShieldHit, "OverloadShieldHit", kShieldBlue, false},
        {&DB::EMRoundHit, "EMRoundHit", kHack, false}, {&DB::IncendiaryRoundHit, "IncendiaryRoundHit", kFire, false},
        {&DB::ClusterBombHit, "ClusterBombHit", kFire, false}, {&DB::SystemShockHit, "SystemShockHit", kHack, false},
        {&DB::EMPChargeHit, "EMPChargeHit", kHack, false}, {&DB::SignalLinkHit, "SignalLinkHit", kBuff, false},
    };
    // clang-format on
    for (const Row& r : rows) abilities.*r.field = AbilityFx(r.name, r.color, r.carried);
    // The bulwark's carried visual is the pulsing defensive stance.
    abilities.Bulwark = EffectModels::DefensiveStance();

    // The seven abilities that fire a shot of their own.
    abilities.SO_SystemShock = MakeShot("SO_SystemShock", T::Effect, 0.0f, kHack);
    abilities.SO_IncendiaryRound = MakeShot("SO_IncendiaryRound", T::Projectile, 9.0f, kFire);
    // Faster to the eye through its impact: as a Missile it keeps the common body, and the 1.4
    // widens just the burst.
    abilities.SO_CryogenBomb = MakeShot("SO_CryogenBomb", T::Missile, 10.0f, kIce, 1.4f);
    abilities.SO_IonBomb = MakeShot("SO_IonBomb", T::Missile, 10.0f, kHack, 1.4f);
    abilities.SO_StickyBot = MakeShot("SO_StickyBot", T::Projectile, 7.0f, kBuff);
    // Flies as a Simple bolt, yet its name still selects the scatter impact in MakeShot.
    abilities.SO_ScatterShot = MakeShot("SO_ScatterShot", T::Simple, 18.0f, kWarn);
    // As a Projectile it scales in flight as well: at 1.5 the bolt's length goes from 0.3 to 0.45
    // and the trail's width from 0.14 to 0.21.
    abilities.SO_ClusterBomb = MakeShot("SO_ClusterBomb", T::Projectile, 7.0f, kFire, 1.5f);
}

}  // namespace Korvane
