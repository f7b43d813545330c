/*
 * Builds the obstacles from functions that each fill a given root object: they add parts with
 * cached meshes and shared materials, then call Finish for the collider and the cover layer.
 * Finish comes last because it sets the layer on the parts already attached. Ground and Space pair
 * these functions with names as blueprints, and Find searches both lists. A mesh's cache key must
 * change whenever its shape parameters differ, or the mesh cached first is handed out again.
 */
#include "assets/models/ObstacleModels.h"

#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "assets/models/ModelTextures.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"

#include <functional>

namespace Korvane {
namespace {
using engine::Object;
using MB = MeshBuilder;

// Roughens a mesh: each vertex moves along its direction from the centre by a hashed amount.
// Vertices at one place move alike, so seams stay closed.
std::shared_ptr<engine::Mesh> Roughen(std::shared_ptr<engine::Mesh> mesh, float amount,
                                      std::uint32_t seed) {
    for (glm::vec3& p : mesh->positions) {
        // Snaps the position to a grid of 1/97 unit before hashing, so that copies of a vertex
        // along a seam get the same integers despite tiny rounding differences: 0.3 and 0.3001
        // both become 29.
        const glm::ivec3 q(glm::round(p * 97.0f));
        // The hash takes two integers, so x and z are folded into one. Subtracting 0.5 moves the
        // value into [-0.5, 0.5), which lets vertices go inwards as well as outwards.
        const float h = ModelTextures::Hash(q.x * 31 + q.z, q.y, seed) - 0.5f;
        const float len = glm::length(p);
        // A vertex at the centre has no direction to move along, and dividing by its length would
        // give invalid numbers.
        if (len > 1e-4f) p += p / len * (h * amount);
    }
    // The old normals belong to the smooth shape, so they are worked out again once all vertices
    // have moved, and only then is the mesh marked as changed.
    mesh->RecalculateNormals();
    mesh->Changed();
    return mesh;
}

// Only the key selects the cached mesh; radius, squash and seed matter just on the first call with
// it. The roughening scales with the radius: for 0.5 the amount is 0.225, and a vertex moves by at
// most half of that, 0.1125.
std::shared_ptr<engine::Mesh> Boulder(const std::string& key, float radius, glm::vec3 squash,
                                      std::uint32_t seed) {
    return ModelCache::Mesh(key, [=] {
        MB b;
        b.Sphere(radius, 5, 8, false, MB::Pose({0, 0, 0}, {0, 0, 0}, squash));
        return Roughen(b.Build(key), radius * 0.45f, seed);
    });
}

void Finish(Object& root, float height, int layer) {
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = glm::vec3(1.0f, height + 0.1f, 1.0f);
    box.center = glm::vec3(0.0f, (height - 0.1f) * 0.5f, 0.0f);
    // The layer tells full from half cover, so the parts must carry it as well as the root.
    root.SetLayerRecursively(layer);
}

void RockA(Object& root) {
    // The largest boulder is 0.5 * 1.2 = 0.6 tall from its centre at 0.55, so it dips slightly
    // below the ground and tops out near 1.15; roughening adds at most 0.1125, which stays under
    // the collider's 1.3.
    ModelKit::Part(root, "Boulder1", Boulder("rockA.1", 0.5f, {1.0f, 1.2f, 0.9f}, 1u),
                   ModelMaterials::Rock(0), {0.05f, 0.55f, 0.0f}, {0, 20, 0});
    ModelKit::Part(root, "Boulder2", Boulder("rockA.2", 0.3f, {1.0f, 0.8f, 1.1f}, 2u),
                   ModelMaterials::Rock(0), {-0.28f, 0.2f, 0.25f}, {10, 70, 0});
    ModelKit::Part(root, "Boulder3", Boulder("rockA.3", 0.22f, {1.2f, 0.7f, 1.0f}, 3u),
                   ModelMaterials::Rock(1), {0.3f, 0.12f, -0.3f}, {0, 140, 5});
    Finish(root, 1.3f, ObstacleModels::kFullCoverLayer);
}

void RockB(Object& root) {
    // Stretched to a half height of 0.36 * 2.4 = 0.864 around 0.8, the spire's foot sits about
    // 0.06 under the ground, so the tilt opens no gap there.
    ModelKit::Part(root, "Spire", Boulder("rockB.1", 0.36f, {1.0f, 2.4f, 0.9f}, 4u),
                   ModelMaterials::Rock(2), {0.0f, 0.8f, 0.0f}, {4, 0, -6});
    ModelKit::Part(root, "Foot", Boulder("rockB.2", 0.3f, {1.4f, 0.6f, 1.2f}, 5u),
                   ModelMaterials::Rock(2), {0.15f, 0.12f, 0.15f}, {0, 40, 0});
    Finish(root, 1.6f, ObstacleModels::kFullCoverLayer);
}

void RockLow(Object& root) {
    // Flattened to a half height of 0.4 * 0.55 = 0.22, the slab reaches about 0.42 before
    // roughening, low enough for half cover.
    ModelKit::Part(root, "Slab1", Boulder("rockLow.1", 0.4f, {1.2f, 0.55f, 1.0f}, 6u),
                   ModelMaterials::Rock(1), {-0.1f, 0.2f, 0.05f}, {0, 10, 0});
    ModelKit::Part(root, "Slab2", Boulder("rockLow.2", 0.25f, {1.0f, 0.7f, 1.3f}, 7u),
                   ModelMaterials::Rock(1), {0.28f, 0.15f, -0.2f}, {0, 80, 0});
    Finish(root, 0.6f, ObstacleModels::kHalfCoverLayer);
}

std::shared_ptr<engine::Mesh> CrateMesh(float side) {
    // The side is part of the key, so each size has its own mesh while equal sizes share one:
    // Crates and CratesStack both use the 0.55 crate. The bevel grows with the side, 0.033 for
    // that size.
    return ModelCache::Mesh("crate." + std::to_string(side), [side] {
        return MB().BevelBox(glm::vec3(side), side * 0.06f).Build("Crate");
    });
}

// A crate's centre is half its side above what it stands on: 0.275 for the 0.55 crate on the
// ground, and 0.45 + 0.15 = 0.6 for the 0.3 crate on top of the second. Its top, 0.75, is also the
// collider's height, so resizing a crate means updating these numbers together.
void Crates(Object& root) {
    ModelKit::Part(root, "Crate1", CrateMesh(0.55f), ModelMaterials::CrateWood(),
                   {-0.18f, 0.275f, 0.1f}, {0, 12, 0});
    ModelKit::Part(root, "Crate2", CrateMesh(0.45f), ModelMaterials::CrateWood(),
                   {0.3f, 0.225f, -0.15f}, {0, -25, 0});
    ModelKit::Part(root, "Crate3", CrateMesh(0.3f), ModelMaterials::CrateWood(),
                   {0.25f, 0.6f, -0.12f}, {0, 40, 0});
    Finish(root, 0.75f, ObstacleModels::kHalfCoverLayer);
}

void CratesStack(Object& root) {
    ModelKit::Part(root, "Crate1", CrateMesh(0.6f), ModelMaterials::CrateWood(),
                   {0.0f, 0.3f, 0.0f});
    // Stands on the first crate: 0.6 + 0.55 / 2 = 0.875.
    ModelKit::Part(root, "Crate2", CrateMesh(0.55f), ModelMaterials::CrateWood(),
                   {0.03f, 0.875f, 0.02f}, {0, 18, 0});
    ModelKit::Part(root, "Crate3", CrateMesh(0.35f), ModelMaterials::CrateWood(),
                   {-0.3f, 0.175f, 0.3f}, {0, -30, 0});
    Finish(root, 1.4f, ObstacleModels::kFullCoverLayer);
}

void RuinWall(Object& root) {
    auto mesh = ModelCache::Mesh("ruin.wall", [] {
        // All pieces go into one mesh, so the ruin is a single part with a single material. The
        // base spans 0 to 0.9 and the upper block 0.9 to 1.5, the collider's height; the wedge
        // starts a little lower, at 0.875, to overlap the base. The two small blocks are centred
        // at half their height to lie on the ground.
        MB b;
        b.BevelBox({1.0f, 0.9f, 0.22f}, 0.03f, MB::Pose({0, 0.45f, 0}));
        b.BevelBox({0.5f, 0.6f, 0.22f}, 0.03f, MB::Pose({-0.25f, 1.2f, 0}));
        b.Wedge({0.3f, 0.35f, 0.22f}, MB::Pose({0.1f, 1.05f, 0}, {0, 90, 0}));
        b.BevelBox({0.28f, 0.18f, 0.24f}, 0.03f, MB::Pose({0.3f, 0.09f, 0.3f}, {0, 30, 8}));
        b.BevelBox({0.2f, 0.14f, 0.2f}, 0.03f, MB::Pose({-0.35f, 0.07f, -0.3f}, {0, -20, 0}));
        return b.Build("RuinWall");
    });
    ModelKit::Part(root, "Wall", mesh, ModelMaterials::Concrete(), {0, 0, 0}, {0, 8, 0});
    Finish(root, 1.5f, ObstacleModels::kFullCoverLayer);
}

void RuinPillars(Object& root) {
    auto mesh = ModelCache::Mesh("ruin.pillars", [] {
        MB b;
        b.Cylinder(0.14f, 0.13f, 1.45f, 10, true, MB::Pose({-0.3f, 0.725f, 0.1f}));
        b.Cylinder(0.14f, 0.12f, 0.9f, 10, true, MB::Pose({0.3f, 0.45f, -0.1f}));
        // The cap spans 1.44 to 1.56 and so overlaps the top of the taller pillar, at 1.45,
        // leaving no visible gap.
        b.BevelBox({0.38f, 0.12f, 0.38f}, 0.03f, MB::Pose({-0.3f, 1.5f, 0.1f}));
        b.BevelBox({0.9f, 0.2f, 0.22f}, 0.03f, MB::Pose({0.0f, 0.1f, 0.32f}, {0, -15, 6}));
        return b.Build("RuinPillars");
    });
    ModelKit::Part(root, "Pillars", mesh, ModelMaterials::Concrete());
    Finish(root, 1.55f, ObstacleModels::kFullCoverLayer);
}

void Rubble(Object& root) {
    auto mesh = ModelCache::Mesh("ruin.rubble", [] {
        MB b;
        b.BevelBox({0.5f, 0.3f, 0.4f}, 0.04f, MB::Pose({-0.15f, 0.15f, 0.05f}, {0, 15, 4}));
        b.BevelBox({0.35f, 0.45f, 0.3f}, 0.04f, MB::Pose({0.25f, 0.22f, -0.15f}, {3, -30, 0}));
        b.Wedge({0.4f, 0.25f, 0.3f}, MB::Pose({0.05f, 0.12f, 0.35f}, {0, 160, 0}));
        return b.Build("Rubble");
    });
    ModelKit::Part(root, "Rubble", mesh, ModelMaterials::Concrete());
    Finish(root, 0.55f, ObstacleModels::kHalfCoverLayer);
}

// Asteroids use the seeds 21 to 25 and the ground rocks 1 to 7, so no two boulders share a pattern
// of bumps.
void AsteroidLarge(Object& root) {
    ModelKit::Part(root, "Rock", Boulder("ast.large", 0.55f, {1.0f, 1.1f, 0.95f}, 21u),
                   ModelMaterials::Asteroid(), {0, 0.65f, 0}, {15, 30, 10});
    Finish(root, 1.3f, ObstacleModels::kFullCoverLayer);
}

// The rocks hang at different heights, but Finish gives them one box, so the gaps between them
// block like the rocks do.
void AsteroidCluster(Object& root) {
    ModelKit::Part(root, "Rock1", Boulder("ast.c1", 0.38f, {1.0f, 1.0f, 1.0f}, 22u),
                   ModelMaterials::Asteroid(), {-0.15f, 0.9f, 0.1f}, {30, 0, 20});
    ModelKit::Part(root, "Rock2", Boulder("ast.c2", 0.3f, {1.2f, 0.9f, 1.0f}, 23u),
                   ModelMaterials::Asteroid(), {0.22f, 0.4f, -0.12f}, {0, 60, 0});
    ModelKit::Part(root, "Rock3", Boulder("ast.c3", 0.18f, {1.0f, 1.0f, 1.0f}, 24u),
                   ModelMaterials::Asteroid(), {-0.25f, 0.3f, -0.25f});
    Finish(root, 1.3f, ObstacleModels::kFullCoverLayer);
}

void AsteroidSmall(Object& root) {
    ModelKit::Part(root, "Rock", Boulder("ast.small", 0.32f, {1.2f, 0.8f, 1.0f}, 25u),
                   ModelMaterials::Asteroid(), {0, 0.3f, 0}, {0, 45, 20});
    Finish(root, 0.6f, ObstacleModels::kHalfCoverLayer);
}

void Debris(Object& root) {
    auto mesh = ModelCache::Mesh("debris", [] {
        MB b;
        // Paint applies to the shapes added after it, so it has to be set again before each
        // change; this lets one mesh show bare metal and the second paint colour under a single
        // material.
        b.Paint(MB::kMetal)
            .BevelBox({0.7f, 0.08f, 0.45f}, 0.02f, MB::Pose({0, 0.25f, 0}, {0, 20, 25}));
        b.Paint(MB::kSecond).Wedge({0.35f, 0.3f, 0.5f}, MB::Pose({0.2f, 0.15f, 0.1f}, {0, -40, 0}));
        b.Paint(MB::kMetal)
            .Cylinder(0.08f, 0.08f, 0.7f, 8, true, MB::Pose({-0.15f, 0.1f, -0.2f}, {0, 30, 90}));
        return b.Build("Debris");
    });
    // NewPaint makes a new material on every call; caching its result here lets all copies of the
    // wreck share one, so repainting one copy would repaint them all.
    ModelKit::Part(root, "Wreck", mesh,
                   ModelCache::Material("mat.debris", [] { return ModelMaterials::NewPaint(); }));
    Finish(root, 0.55f, ObstacleModels::kHalfCoverLayer);
}

// Only pairs names with functions; no obstacle is built while the list is made.
std::vector<engine::Blueprint> List(
    std::initializer_list<std::pair<const char*, void (*)(Object&)>> entries) {
    std::vector<engine::Blueprint> out;
    for (const auto& [name, fn] : entries) out.push_back({name, fn});
    return out;
}
}  // namespace

// The list is made on the first call and then lives until the program ends, so callers may keep
// references or pointers to it, as ModelLibrary does while it gathers the models.
const std::vector<engine::Blueprint>& ObstacleModels::Ground() {
    static const std::vector<engine::Blueprint> list = List({{"Rock_A", RockA},
                                                             {"Rock_B", RockB},
                                                             {"Rock_Low", RockLow},
                                                             {"Crates", Crates},
                                                             {"Crates_Stack", CratesStack},
                                                             {"Ruin_Wall", RuinWall},
                                                             {"Ruin_Pillars", RuinPillars},
                                                             {"Rubble", Rubble}});
    return list;
}

const std::vector<engine::Blueprint>& ObstacleModels::Space() {
    static const std::vector<engine::Blueprint> list = List({{"Asteroid_Large", AsteroidLarge},
                                                             {"Asteroid_Cluster", AsteroidCluster},
                                                             {"Asteroid_Small", AsteroidSmall},
                                                             {"Debris", Debris}});
    return list;
}

// Needs the exact name, without the folder stripping of ModelLibrary::Find, and gives an empty
// blueprint when neither list has it.
engine::Blueprint ObstacleModels::Find(const std::string& name) {
    for (const auto* list : {&Ground(), &Space()})
        for (const engine::Blueprint& b : *list)
            if (b.name == name) return b;
    return {};
}

}  // namespace Korvane
