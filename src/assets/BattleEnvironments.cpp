/*
 * Builds the nine battle environments from one table, kLooks. OfKind picks the rows of a kind and
 * Environment wraps each in a blueprint, so objects, lights and meshes are made only when that
 * blueprint is built. The builder fills in the KVBattleEnvInfo first, then adds the sun, the
 * terrain and the scenery of the kind under the same root. Scenery is placed by hashes of an
 * item's index and a salt, not by engine::Random, and the row's variant shifts the salts. Meshes
 * go through ModelCache under string keys, so a key must name everything its shape depends on.
 */
#include "assets/BattleEnvironments.h"

#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "assets/models/ModelTextures.h"
#include "assets/models/ObstacleModels.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/KVBattleEnvInfo.h"

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Korvane {
namespace {

// Buildings is ground with buildings added: it takes the ground obstacles and the ground rocks as
// well.
enum class Kind { Space, Ground, Buildings };

// One environment's look.
struct Look {
    const char* name;
    Kind kind;
    glm::vec4 ambient;
    glm::vec4 sunColor;
    glm::vec3 sunAngles;  // degrees
    float sunIntensity;
    float bloomThreshold;
    float bloomIntensity;
    // Handed to the battle as obstacleRotationSpacing, in degrees: 90 among buildings keeps
    // obstacles on right angles, 30 in the nebula allows twelve headings.
    float rotationSpacing;
    glm::vec4 gridColor;
    glm::vec4 terrainColor;
    int terrainNoise;  // texture variant
    // Runs 0 to 2 within each kind. It shifts the placement salts, picks the planet and its
    // position, raises the buildings of variant 1 and is part of the building mesh keys.
    int variant;       // scenery variant
};

// clang-format off
const Look kLooks[] = {
    {"Env_Space_Nebula",   Kind::Space,     {0.20f, 0.22f, 0.32f, 1}, {1.00f, 0.92f, 0.85f, 1}, {55, -30, 0}, 1.15f, 0.55f, 0.8f, 30, {0.35f, 0.75f, 1.00f, 0.55f}, {0.10f, 0.12f, 0.22f, 1}, 3, 0},
    {"Env_Space_Belt",     Kind::Space,     {0.24f, 0.20f, 0.18f, 1}, {1.00f, 0.85f, 0.65f, 1}, {40,  25, 0}, 1.20f, 0.50f, 0.7f, 45, {1.00f, 0.70f, 0.35f, 0.55f}, {0.14f, 0.11f, 0.10f, 1}, 5, 1},
    {"Env_Space_Deep",     Kind::Space,     {0.14f, 0.18f, 0.24f, 1}, {0.80f, 0.90f, 1.00f, 1}, {65, 120, 0}, 1.10f, 0.45f, 0.9f, 60, {0.55f, 1.00f, 0.80f, 0.55f}, {0.06f, 0.09f, 0.12f, 1}, 6, 2},
    {"Env_Ground_Desert",  Kind::Ground,    {0.42f, 0.38f, 0.32f, 1}, {1.00f, 0.93f, 0.80f, 1}, {50, -35, 0}, 1.10f, 0.80f, 0.5f, 60, {0.10f, 0.08f, 0.05f, 0.55f}, {0.70f, 0.58f, 0.40f, 1}, 0, 0},
    {"Env_Ground_Tundra",  Kind::Ground,    {0.40f, 0.44f, 0.50f, 1}, {0.90f, 0.95f, 1.00f, 1}, {35,  40, 0}, 1.00f, 0.85f, 0.4f, 60, {0.05f, 0.10f, 0.18f, 0.55f}, {0.62f, 0.66f, 0.68f, 1}, 1, 1},
    {"Env_Ground_Basalt",  Kind::Ground,    {0.36f, 0.30f, 0.28f, 1}, {1.00f, 0.80f, 0.62f, 1}, {30, 150, 0}, 1.15f, 0.70f, 0.6f, 60, {1.00f, 0.55f, 0.25f, 0.50f}, {0.30f, 0.26f, 0.25f, 1}, 2, 2},
    {"Env_City_Outpost",   Kind::Buildings, {0.40f, 0.38f, 0.36f, 1}, {1.00f, 0.94f, 0.84f, 1}, {50, -40, 0}, 1.10f, 0.75f, 0.5f, 90, {0.08f, 0.08f, 0.08f, 0.55f}, {0.52f, 0.48f, 0.42f, 1}, 0, 0},
    {"Env_City_Foundry",   Kind::Buildings, {0.38f, 0.34f, 0.30f, 1}, {1.00f, 0.82f, 0.60f, 1}, {38,  30, 0}, 1.15f, 0.65f, 0.7f, 90, {1.00f, 0.60f, 0.20f, 0.50f}, {0.36f, 0.33f, 0.30f, 1}, 2, 1},
    {"Env_City_Colony",    Kind::Buildings, {0.38f, 0.42f, 0.46f, 1}, {0.92f, 0.96f, 1.00f, 1}, {60, 110, 0}, 1.00f, 0.70f, 0.6f, 90, {0.10f, 0.35f, 0.60f, 0.55f}, {0.50f, 0.53f, 0.55f, 1}, 1, 2},
};
// clang-format on

// The grid spans about 15 x 11 units around the origin; scenery stays outside this.
constexpr float kClearX = 9.5f;
constexpr float kClearZ = 7.5f;

// Callers use the result as a fraction from 0 to 1. The fixed seed ties a layout to index and salt
// alone, so changing a salt moves the scenery.
float Hash(int i, int salt) {
    return ModelTextures::Hash(i, salt, 0x5eedu);
}

// A point outside the grid: on a ring from the clear area outwards.
glm::vec3 OutsidePoint(int i, int salt, float reach) {
    // Uses two draws, salt for the angle and salt + 1 for the distance.
    const float angle = Hash(i, salt) * 6.2831853f;
    // The least distance of 1 matters: the bare 9.5 by 7.5 ellipse leaves the grid corner (7.5,
    // 5.5) outside, while at 10.5 by 8.5 the corner is inside, 0.51 + 0.42 = 0.93. Only the centre
    // point is kept clear, not the size of what stands there.
    const float dist = 1.0f + Hash(i, salt + 1) * reach;
    const glm::vec2 dir(std::cos(angle), std::sin(angle));
    // Scale the unit circle onto the clear ellipse, then go out by dist.
    return {dir.x * (kClearX + dist), 0.0f, dir.y * (kClearZ + dist)};
}

void Terrain(engine::Object& root, const Look& look) {
    engine::Object& t = engine::Object::Create("Terrain", &root.GetTransform());
    // Just below the tiles, which lie 0.1 above the environment's root.
    t.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    // The material is made for each environment because colour and noise differ; the mesh below
    // has one fixed size, so a single key serves them all.
    auto mat = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "Terrain");
    mat->SetColor(look.terrainColor);
    mat->SetMainTexture(ModelTextures::Noise(look.terrainNoise));
    mat->SetMainTextureScale({30.0f, 30.0f});
    auto mesh = ModelCache::Mesh("env.terrain", [] {
        return MeshBuilder().Quad({240.0f, 240.0f}).Build("Terrain");
    });
    auto& r = t.AddComponent<engine::MeshRenderer>(mesh, mat);
    r.castShadows = false;
    t.SetLayer(Dravik::GetLayerTerrain());
}

// Scenery takes no part in cover, line of sight or picking: plain layer, no colliders counted.
void Scenery(engine::Object& o) {
    // The blueprints that fill the obstacle lists also furnish the scenery, so each copy has its
    // layer overwritten after it is made, children included.
    o.SetLayerRecursively(0);
}

void SpaceScenery(engine::Object& root, const Look& look) {
    const auto& rocks = ObstacleModels::Space();
    for (int i = 0; i < 22; ++i) {
        // Cycles through the kinds in order; the list must not be empty, or the remainder divides
        // by zero.
        const engine::Blueprint& kind = rocks[static_cast<std::size_t>(i) % rocks.size()];
        glm::vec3 p = OutsidePoint(i, 10 + look.variant * 7, 14.0f);
        p.y = 0.1f + Hash(i, 40) * 2.5f;
        engine::Object& o = engine::Object::Instantiate(
            kind, p,
            glm::quat(glm::radians(glm::vec3(Hash(i, 41), Hash(i, 42), Hash(i, 43)) * 360.0f)),
            &root.GetTransform());
        o.GetTransform().SetLocalScale(glm::vec3(1.2f + Hash(i, 44) * 2.5f));
        Scenery(o);
    }
    // A planet low on the horizon and a few stars that read as distant lights.
    engine::Object& planet = engine::Object::Create("Planet", &root.GetTransform());
    // Variants 0, 1 and 2 put it at x = -30, -5 and 20, on the far side from the battle camera.
    planet.GetTransform().SetLocalPosition({-30.0f + look.variant * 25.0f, -14.0f, 55.0f});
    auto sphere = ModelCache::Mesh(
        "env.planet", [] { return MeshBuilder().Sphere(1.0f, 24, 48).Build("Planet"); });
    planet.GetTransform().SetLocalScale(glm::vec3(26.0f));
    planet.AddComponent<engine::MeshRenderer>(sphere, ModelMaterials::Planet(look.variant))
        .castShadows = false;
    // One coarse sphere is shared by all 160 stars, which are too small to show its facets.
    auto star =
        ModelCache::Mesh("env.star", [] { return MeshBuilder().Sphere(1.0f, 4, 6).Build("Star"); });
    for (int i = 0; i < 160; ++i) {
        engine::Object& s = engine::Object::Create("Star", &root.GetTransform());
        glm::vec3 p = OutsidePoint(i, 90 + look.variant, 60.0f);
        // Between the terrain at 0.05 and the tiles at 0.1, so the terrain does not cover the star
        // centres.
        p.y = 0.08f;
        s.GetTransform().SetLocalPosition(p);
        s.GetTransform().SetLocalScale(glm::vec3(0.05f + Hash(i, 91) * 0.12f));
        s.AddComponent<engine::MeshRenderer>(star, ModelMaterials::Star()).castShadows = false;
    }
}

void GroundScenery(engine::Object& root, const Look& look) {
    const auto& rocks = ObstacleModels::Ground();
    for (int i = 0; i < 26; ++i) {
        // Rocks and rubble only (the first three kinds and the last).
        const int pick = i % 4 == 3 ? static_cast<int>(rocks.size()) - 1 : i % 3;
        // The pick goes by position: i = 3 takes the last kind, i = 4 kind 1, i = 5 kind 2, i = 6
        // kind 0. Reordering ObstacleModels::Ground changes what appears here, and the list needs
        // at least three entries.
        engine::Object& o = engine::Object::Instantiate(
            rocks[static_cast<std::size_t>(pick)], OutsidePoint(i, 20 + look.variant * 5, 16.0f),
            glm::angleAxis(glm::radians(Hash(i, 21) * 360.0f), glm::vec3(0, 1, 0)),
            &root.GetTransform());
        o.GetTransform().SetLocalScale(glm::vec3(1.0f + Hash(i, 22) * 2.2f));
        Scenery(o);
    }
}

void Buildings(engine::Object& root, const Look& look) {
    // One glow material for all the windows of this environment.
    auto windows = ModelMaterials::NewGlow({1.0f, 0.85f, 0.55f, 1.0f});
    for (int i = 0; i < 18; ++i) {
        glm::vec3 p = OutsidePoint(i, 60 + look.variant * 3, 9.0f);
        const float w = 2.0f + Hash(i, 61) * 2.5f;
        const float d = 2.0f + Hash(i, 62) * 2.5f;
        float h = 2.5f + Hash(i, 63) * (look.variant == 1 ? 7.0f : 5.0f);
        // The battle camera looks from the near side (-z): buildings there stand behind it or
        // stay low, so that none hides the grid.
        if (p.z < -kClearZ * 0.5f) p.z -= 14.0f;
        // Must follow the shift above, so that moved buildings are lowered too. As h starts at 2.5
        // or more, each building this catches ends at exactly 2: one at z = -5 goes to z = -19
        // with height 2, one at z = 0 stays in place with height 2.
        if (p.z < 2.0f) h = std::min(h, 2.0f);
        engine::Object& b = engine::Object::Create("Building", &root.GetTransform());
        b.GetTransform().SetLocalPosition(p);
        // Buildings face the grid, on the environment's right angles.
        const float yaw = std::round(std::atan2(p.x, p.z) * 57.29578f / 90.0f) * 90.0f;
        // The front is local -z, so the yaw turns +z away from the grid. At (12, 3) the angle is
        // 76 degrees, 0.84 of a right angle, which rounds to 90, and the front looks along -x.
        b.GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
        // Variant and index together settle the position and so w, d and h. If the size comes to
        // depend on anything else, the key must include it, or a cached mesh of the wrong size is
        // used.
        const std::string key =
            "env.building." + std::to_string(look.variant) + "." + std::to_string(i);
        auto body = ModelCache::Mesh(key, [w, d, h] {
            return MeshBuilder()
                .BevelBox({w, h, d}, 0.08f, MeshBuilder::Pose({0, h * 0.5f, 0}))
                .Box({w * 0.6f, 0.4f, d * 0.6f}, MeshBuilder::Pose({0, h + 0.2f, 0}))
                .Build("Building");
        });
        b.AddComponent<engine::MeshRenderer>(body, ModelMaterials::Concrete());
        // A lit window band facing the grid.
        engine::Object& band = engine::Object::Create("Windows", &b.GetTransform());
        auto strip = ModelCache::Mesh(key + ".w", [w, h] {
            MeshBuilder mb;
            // The lowest height, 2, still gives one strip, at 1.2; a height of 5 gives three, at
            // 1.2, 2.6 and 4.0.
            for (float y = 1.2f; y < h - 0.5f; y += 1.4f)
                mb.Box({w * 0.8f, 0.25f, 0.05f}, MeshBuilder::Pose({0, y, 0}));
            return mb.Build("Windows");
        });
        // The strips are 0.05 thick, so they stand 0.045 out from the wall and sink 0.005 into it,
        // which avoids flicker between coplanar faces.
        band.GetTransform().SetLocalPosition({0.0f, 0.0f, -d * 0.5f - 0.02f});
        band.AddComponent<engine::MeshRenderer>(strip, windows).castShadows = false;
    }
}

// The builder captures its own copy of the row, so it does not rely on the caller's reference when
// it runs later.
engine::Blueprint Environment(const Look& look) {
    return engine::Blueprint{
        look.name, [look](engine::Object& root) {
            auto& info = root.AddComponent<KVBattleEnvInfo>();
            info.hasBuildings = look.kind == Kind::Buildings;
            info.ambientLightColor = look.ambient;
            info.ambientIntensity = 1.0f;
            info.bloomThreshold = look.bloomThreshold;
            info.bloomIntensity = look.bloomIntensity;
            info.obstacleRotationSpacing = look.rotationSpacing;
            info.gridColor = look.gridColor;
            const auto& obstacles =
                look.kind == Kind::Space ? ObstacleModels::Space() : ObstacleModels::Ground();
            // Kind 0 holds every obstacle of the environment; the other kinds the low ones.
            info.obstacle1List = obstacles;
            // Matches by exact name, over the names of both ground and space; those foreign to
            // this kind find nothing. A renamed obstacle drops out of the low list without any
            // error.
            for (const char* low : {"Rock_Low", "Crates", "Rubble", "Asteroid_Small", "Debris"})
                for (const engine::Blueprint& b : obstacles)
                    if (b.name == low) info.obstacle2List.push_back(b);

            engine::Object& sun = engine::Object::Create("DirLight", &root.GetTransform());
            sun.GetTransform().SetLocalEulerAngles(look.sunAngles);
            auto& light = sun.AddComponent<engine::Light>();
            light.color = look.sunColor;
            light.intensity = look.sunIntensity;
            light.shadows = engine::Light::Shadows::Soft;
            info.dirLightSrc = &light;

            Terrain(root, look);
            if (look.kind == Kind::Space)
                SpaceScenery(root, look);
            else
                GroundScenery(root, look);
            if (look.kind == Kind::Buildings) Buildings(root, look);
        }};
}

// Keeps the table's order within the kind.
std::vector<engine::Blueprint> OfKind(Kind kind) {
    std::vector<engine::Blueprint> out;
    for (const Look& look : kLooks)
        if (look.kind == kind) out.push_back(Environment(look));
    return out;
}

}  // namespace

// The list is made on the first call and lives until the program ends, so callers may keep the
// reference. The other two lists work the same way.
const std::vector<engine::Blueprint>& BattleEnvironments::Space() {
    static const std::vector<engine::Blueprint> list = OfKind(Kind::Space);
    return list;
}

const std::vector<engine::Blueprint>& BattleEnvironments::Ground() {
    static const std::vector<engine::Blueprint> list = OfKind(Kind::Ground);
    return list;
}

// Follows the table row by row, so the order space, ground, buildings holds only while the rows
// stay grouped by kind. Each call returns a new vector.
std::vector<glm::vec4> BattleEnvironments::TerrainColors() {
    std::vector<glm::vec4> out;
    for (const Look& look : kLooks) out.push_back(look.terrainColor);
    return out;
}

const std::vector<engine::Blueprint>& BattleEnvironments::GroundWithBuildings() {
    static const std::vector<engine::Blueprint> list = OfKind(Kind::Buildings);
    return list;
}

}  // namespace Korvane
