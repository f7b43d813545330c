/*
 * Generates the weapon meshes from simple solids, together with the points their shots leave from.
 * A weapon type is split into a family, which picks the geometry, and a tier, which lengthens or
 * thickens parts of it. The result is kept per type, so the blueprint and the muzzle count read
 * the same record and cannot disagree. Records are made on first use and dropped by the reset
 * hook, after which the next request builds them again.
 */
#include "assets/models/WeaponModels.h"

#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "platform/Reset.h"
#include "platform/render/Mesh.h"

#include <map>
#include <string>
#include <vector>

namespace Korvane {
namespace {
using MB = MeshBuilder;
// The values are the remainders of type / 9, so the order is part of the weapon numbering: moving
// an entry gives existing types another model.
enum Family { kLaser, kPulse, kBlaster, kAuto, kGauss, kScatter, kMissile, kParticle, kPlasma };

// The muzzle points are in the space of the model's root, the same space as the mesh.
struct Shape {
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<glm::vec3> muzzles;
};

// A barrel along +Z starting at z0.
void Barrel(MB& b, float radius, float length, const glm::vec3& at) {
    // The cylinder is centred on its pose and stands along Y, so it is turned by 90 degrees and
    // pushed forward by half its length to make it begin at the given point.
    b.Cylinder(radius, radius, length, 10, true,
               MB::Pose(at + glm::vec3(0, 0, length * 0.5f), {90, 0, 0}));
}

// Expects a family from 0 to 8 and a tier from 1. Muzzles are written by hand beside the geometry,
// so a change to a barrel's length or place needs the matching change in its muzzle.
Shape Build(int family, int tier) {
    MB b;
    std::vector<glm::vec3> muzzles;
    // Tier 1 adds nothing, tier 2 adds 0.04 and tier 3 adds 0.08.
    const float extra = 0.04f * static_cast<float>(tier - 1);
    switch (family) {
        case kLaser: {
            b.Paint(MB::kMain).BevelBox({0.12f, 0.12f, 0.3f}, 0.02f, MB::Pose({0, 0, 0.1f}));
            b.Paint(MB::kMetal);
            Barrel(b, 0.025f, 0.45f + extra, {0, 0.01f, 0.25f});
            // Tier 1 has three rings, at z 0.3 to 0.5; tier 3 has five, the last at 0.7, still on
            // a barrel that then ends at 0.78.
            for (int i = 0; i < 2 + tier; ++i)
                b.Paint(MB::kSecond)
                    .Cylinder(
                        0.045f, 0.045f, 0.025f, 10, true,
                        MB::Pose({0, 0.01f, 0.3f + 0.1f * static_cast<float>(i)}, {90, 0, 0}));
            // The barrel ends at 0.25 + 0.45 + extra, so the muzzle lies 0.02 in front of it.
            muzzles = {{0, 0.01f, 0.72f + extra}};
            break;
        }
        case kPulse: {
            b.Paint(MB::kMain).BevelBox({0.18f, 0.1f, 0.26f}, 0.02f, MB::Pose({0, 0, 0.08f}));
            b.Paint(MB::kMetal);
            for (float x : {-0.045f, 0.045f}) Barrel(b, 0.022f, 0.3f + extra, {x, 0.0f, 0.2f});
            if (tier > 1)
                b.Paint(MB::kSecond)
                    .BevelBox({0.2f, 0.04f, 0.1f}, 0.01f, MB::Pose({0, 0.06f, 0.1f}));
            muzzles = {{-0.045f, 0.0f, 0.52f + extra}, {0.045f, 0.0f, 0.52f + extra}};
            break;
        }
        case kBlaster: {
            b.Paint(MB::kMain).Cylinder(0.09f, 0.07f, 0.3f, 12, true,
                                        MB::Pose({0, 0, 0.15f}, {90, 0, 0}));
            for (int i = 0; i < 3; ++i) {
                const float a = 120.0f * static_cast<float>(i);
                // The right-hand pose applies first: it moves the prong 0.07 off the axis, and the
                // left-hand one then swings it round Z. Swapping them would turn each prong in
                // place and stack all three on one side.
                b.Paint(MB::kSecond)
                    .BevelBox({0.03f, 0.03f, 0.2f + extra}, 0.005f,
                              MB::Pose({0, 0, 0.38f}, {0, 0, a}) * MB::Pose({0, 0.07f, 0}));
            }
            muzzles = {{0, 0, 0.5f + extra}};
            break;
        }
        case kAuto: {
            b.Paint(MB::kMain).BevelBox({0.15f, 0.14f, 0.22f}, 0.02f, MB::Pose({0, 0, 0.06f}));
            b.Paint(MB::kSecond)
                .Cylinder(0.06f, 0.06f, 0.06f, 10, true, MB::Pose({0, 0, 0.2f}, {90, 0, 0}));
            b.Paint(MB::kMetal);
            for (int i = 0; i < 4; ++i) {
                // The 45 degree start sets the barrels in a square, about 0.025 from the axis in
                // both x and y. The four share one muzzle on the axis.
                const float a = glm::radians(90.0f * static_cast<float>(i) + 45.0f);
                Barrel(b, 0.016f, 0.3f + extra,
                       {std::cos(a) * 0.035f, std::sin(a) * 0.035f, 0.22f});
            }
            muzzles = {{0, 0, 0.53f + extra}};
            break;
        }
        case kGauss: {
            b.Paint(MB::kMain).BevelBox({0.12f, 0.14f, 0.3f}, 0.02f, MB::Pose({0, 0, 0.08f}));
            b.Paint(MB::kSecond);
            // Moving the centre by half of extra keeps the rear end at 0.175 for every tier, so
            // the rails grow forwards only, to 0.725 + extra.
            for (float y : {-0.035f, 0.035f})
                b.BevelBox({0.05f, 0.025f, 0.55f + extra}, 0.008f,
                           MB::Pose({0, y, 0.45f + extra * 0.5f}));
            b.Paint(MB::kMetal).BevelBox({0.08f, 0.1f, 0.04f}, 0.01f, MB::Pose({0, 0, 0.5f}));
            muzzles = {{0, 0, 0.74f + extra}};
            break;
        }
        case kScatter: {
            b.Paint(MB::kMain).BevelBox({0.16f, 0.14f, 0.26f}, 0.025f, MB::Pose({0, 0, 0.08f}));
            b.Paint(MB::kMetal)
                .Cylinder(0.055f, 0.07f, 0.2f + extra, 12, true,
                          MB::Pose({0, 0, 0.3f}, {90, 0, 0}));
            b.Paint(MB::kSecond)
                .BevelBox({0.06f, 0.05f, 0.14f}, 0.01f, MB::Pose({0, -0.09f, 0.05f}));
            muzzles = {{0, 0, 0.42f + extra}};
            break;
        }
        case kMissile: {
            b.Paint(MB::kMain).BevelBox({0.26f, 0.22f, 0.32f}, 0.03f, MB::Pose({0, 0, 0.12f}));
            // Two rows of two tubes give four muzzles at tiers 1 and 2, and three rows give six at
            // tier 3. The tier's extra length is not used here.
            const int side = tier >= 3 ? 3 : 2;
            b.Paint(MB::kMetal);
            for (int r = 0; r < side; ++r)
                for (int c = 0; c < 2; ++c) {
                    // Both offsets are centred on the axis: columns at x -0.055 and 0.055, rows at
                    // y -0.0325 and 0.0325, or -0.065, 0 and 0.065 with three.
                    const glm::vec3 at(
                        (static_cast<float>(c) - 0.5f) * 0.11f,
                        (static_cast<float>(r) - 0.5f * static_cast<float>(side - 1)) * 0.065f,
                        0.29f);
                    b.Cylinder(0.025f, 0.025f, 0.02f, 8, true, MB::Pose(at, {90, 0, 0}));
                    muzzles.push_back(at + glm::vec3(0, 0, 0.02f));
                }
            break;
        }
        case kParticle: {
            b.Paint(MB::kMain).BevelBox({0.2f, 0.18f, 0.3f}, 0.03f, MB::Pose({0, 0, 0.1f}));
            b.Paint(MB::kSecond)
                .Sphere(0.1f + extra * 0.5f, 5, 10, false, MB::Pose({0, 0.02f, 0.3f}));
            b.Paint(MB::kMetal)
                .Cylinder(0.05f, 0.035f, 0.2f, 10, true, MB::Pose({0, 0.02f, 0.45f}, {90, 0, 0}));
            // The tier swells the sphere and leaves the barrel alone, so this muzzle stays put.
            muzzles = {{0, 0.02f, 0.56f}};
            break;
        }
        case kPlasma: {
            b.Paint(MB::kSecond)
                .Sphere(0.09f + extra * 0.4f, 5, 10, false, MB::Pose({0, 0, 0.12f}));
            b.Paint(MB::kMain).BevelBox({0.1f, 0.1f, 0.24f}, 0.02f, MB::Pose({0, 0, 0.28f}));
            b.Paint(MB::kMetal)
                .Cylinder(0.03f, 0.045f, 0.1f, 10, true, MB::Pose({0, 0, 0.43f}, {90, 0, 0}));
            muzzles = {{0, 0, 0.49f}};
            break;
        }
    }
    return {b.Build("Weapon"), muzzles};
}

// Built once per type; the mesh also sits in the model cache's keeping.
struct ShapeStore {
    std::map<int, Shape> shapes;
};
ShapeStore& Store() {
    static ShapeStore store;
    return store;
}

// Callers check the range first. Type 24, for example, is family 24 % 9 = 6 at tier 24 / 9 + 1 =
// 3. The reference survives later insertions, since map nodes do not move, but not a reset.
const Shape& ShapeOf(int type) {
    auto& shapes = Store().shapes;
    auto it = shapes.find(type);
    if (it == shapes.end()) {
        Shape shape = Build(type % WeaponModels::kFamilies, type / WeaponModels::kFamilies + 1);
        // The callback reads shape by reference, so this must stay ahead of the move below, which
        // leaves the mesh pointer null.
        ModelCache::Mesh("weapon." + std::to_string(type), [&] { return shape.mesh; });
        it = shapes.emplace(type, std::move(shape)).first;
    }
    return it->second;
}
}  // namespace

KORVANE_REGISTER_RESET(WeaponModels) {
    Store() = ShapeStore{};
}

engine::Blueprint WeaponModels::Blueprint(int type) {
    if (type < 0 || type >= kTypes) return {};
    // Captures the number, not the shape, so a blueprint kept across a reset looks up a fresh
    // record when it is built.
    return {"Weapon_" + std::to_string(type), [type](engine::Object& root) {
                const Shape& shape = ShapeOf(type);
                ModelKit::Show(root, shape.mesh, ModelMaterials::NewPaint());
                for (std::size_t i = 0; i < shape.muzzles.size(); ++i)
                    ModelKit::Node(root, "ShootPoint" + std::to_string(i + 1), shape.muzzles[i]);
            }};
}

// Builds the shape on first use. The answer depends on the tier as well as the family: type 6
// gives 4 and type 24 gives 6.
int WeaponModels::MuzzleCount(int type) {
    if (type < 0 || type >= kTypes) return 0;
    return static_cast<int>(ShapeOf(type).muzzles.size());
}

}  // namespace Korvane
