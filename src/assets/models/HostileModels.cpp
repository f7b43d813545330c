/*
 * Builds hostile drones and turrets from simple shapes, with the AI type choosing the variant.
 * Drone and Turret first reduce the type to a valid kind, then return a blueprint whose function
 * builds the model under a given root. Both builders follow one path: body parts on a Turret node,
 * a Barrel node below it with the shoot points, then the glow, target point, hit box and animation
 * clips. Meshes are cached by key and shared between models, while paint and glow materials are
 * made for each model.
 */
#include "assets/models/HostileModels.h"

#include "assets/models/MechAnimations.h"
#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <array>
#include <string>

namespace Korvane {
namespace {
using engine::Object;
using MB = MeshBuilder;

// Indexed by kind, so the order must match the case numbers in both builders, and the length must
// match the bound in Kind.
const std::array<const char*, 5> kKindNames = {"Default", "Kamikaze", "SupportO", "SupportD",
                                               "Spawner"};

// Types outside 0 to 4 fall back to 0, so -1 and 7 both give the default model and the name table
// is never read out of range.
int Kind(int aiType) {
    return aiType >= 0 && aiType < 5 ? aiType : 0;
}

void HitBox(Object& root, const glm::vec3& size) {
    Object& hit = ModelKit::Node(root, "HitBox");
    auto& box = hit.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.center = glm::vec3(0.0f, size.y * 0.5f, 0.0f);
}

// The key is all that tells shapes apart, so a mesh that varies by kind must carry the kind in its
// key, or one variant would appear in place of another. The key also becomes the mesh's name.
std::shared_ptr<engine::Mesh> Cached(const std::string& key, const std::function<void(MB&)>& fill) {
    return ModelCache::Mesh(key, [&] {
        MB b;
        fill(b);
        return b.Build(key);
    });
}

// The hover height is built into the Turret node, leaving the root at ground level. Kind 1 flies
// lower, at 0.45, and gets neither shoot points nor a thruster, though its empty Barrel node is
// still made.
void BuildDrone(Object& root, int kind) {
    auto paint = ModelMaterials::NewPaint();
    auto glow = ModelMaterials::NewGlow({1.0f, 0.3f, 0.2f, 1.0f});
    const float hover = kind == 1 ? 0.45f : 0.8f;
    Object& turret = ModelKit::Node(root, "Turret", {0, hover, 0});
    const std::string k = std::to_string(kind);
    ModelKit::Part(
        turret, "Body",
        Cached(
            "drone.body." + k,
            [kind](MB& b) {
                switch (kind) {
                    case 1:  // mine: a spiked ball
                        b.Paint(MB::kMain).Sphere(0.2f, 5, 10);
                        // The integer division i / 4 is 0 for the first four spikes and 1 for the
                        // rest, so they tilt by 45 or 135 degrees, pointing up or down, while the
                        // yaw keeps stepping by 45: spike 5 has tilt 135 and yaw 225. The
                        // right-hand pose applies first, pushing the spike 0.24 out along its own
                        // axis before it is turned.
                        for (int i = 0; i < 8; ++i)
                            b.Paint(MB::kMetal)
                                .Cylinder(
                                    0.04f, 0.0f, 0.16f, 6, true,
                                    MB::Pose({0, 0, 0}, {45.0f + 90.0f * (i / 4), 45.0f * i, 0}) *
                                        MB::Pose({0, 0.24f, 0}));
                        break;
                    case 2:  // emitter drone
                        b.Paint(MB::kMain).Sphere(0.22f, 5, 12, false,
                                                  MB::Pose({0, 0, 0}, {0, 0, 0}, {1, 0.7f, 1.2f}));
                        b.Paint(MB::kSecond)
                            .Cylinder(0.05f, 0.12f, 0.12f, 10, true,
                                      MB::Pose({0, 0.02f, 0.25f}, {90, 0, 0}));
                        for (float x : {-0.2f, 0.2f})
                            b.Paint(MB::kMetal)
                                .Cylinder(0.012f, 0.012f, 0.3f, 5, true,
                                          MB::Pose({x, 0.18f, -0.05f}, {-20, 0, 0}));
                        break;
                    case 3:  // repair drone
                        b.Paint(MB::kMain).Sphere(0.18f, 5, 10);
                        b.Paint(MB::kSecond).Ring(0.26f, 0.34f, 20, MB::Pose({0, 0, 0}, {0, 0, 0}));
                        // The same ring turned half over, so that there is a face towards viewers
                        // on either side.
                        b.Paint(MB::kSecond)
                            .Ring(0.26f, 0.34f, 20, MB::Pose({0, 0, 0}, {180, 0, 0}));
                        b.Paint(MB::kMetal)
                            .BevelBox({0.06f, 0.06f, 0.3f}, 0.01f,
                                      MB::Pose({0.0f, 0.0f, 0.0f}, {0, 90, 0}));
                        break;
                    case 4:  // carrier
                        b.Paint(MB::kMain).BevelBox({0.55f, 0.2f, 0.55f}, 0.05f);
                        b.Paint(MB::kSecond)
                            .BevelBox({0.3f, 0.06f, 0.3f}, 0.02f, MB::Pose({0, -0.12f, 0}));
                        break;
                    default:  // gun drone: a saucer
                        b.Paint(MB::kMain).Cylinder(0.32f, 0.22f, 0.12f, 16, true);
                        b.Paint(MB::kSecond).Sphere(0.16f, 4, 12, true, MB::Pose({0, 0.06f, 0}));
                        b.Paint(MB::kMetal)
                            .Cylinder(0.18f, 0.26f, 0.06f, 16, true, MB::Pose({0, -0.08f, 0}));
                        break;
                }
            }),
        paint);
    Object& barrel = ModelKit::Node(turret, "Barrel", {0, -0.02f, 0.1f});
    // The guns look the same on both kinds, so their key carries no kind and the two share one
    // mesh.
    if (kind == 0 || kind == 4) {
        ModelKit::Part(barrel, "Gun",
                       Cached("drone.gun",
                              [](MB& b) {
                                  b.Paint(MB::kMetal);
                                  for (float x : {-0.07f, 0.07f})
                                      b.Cylinder(0.022f, 0.022f, 0.28f, 8, true,
                                                 MB::Pose({x, -0.08f, 0.14f}, {90, 0, 0}));
                              }),
                       paint);
        // Each tube is 0.28 long and centred at 0.14, so it ends at 0.28; the shoot points lie
        // just past that, at the same x and y as the tubes.
        ModelKit::Node(barrel, "ShootPoint1", {-0.07f, -0.08f, 0.3f});
        ModelKit::Node(barrel, "ShootPoint2", {0.07f, -0.08f, 0.3f});
    } else if (kind == 2 || kind == 3) {
        ModelKit::Node(barrel, "ShootPoint1", {0, 0.02f, 0.2f});
    }
    // The mine's ball has a radius of only 0.2, so its eye sits a little further back to stay
    // seated in the surface.
    ModelKit::Part(turret, "Glow", Cached("drone.eye", [](MB& b) { b.Sphere(0.05f, 3, 8); }), glow,
                   {0, 0.04f, kind == 1 ? 0.19f : 0.22f});
    if (kind != 1) {
        // The half turn puts the wide end on top and the tip below. The flame reaches from 0.07 to
        // 0.37 under the Turret node, so at a hover of 0.8 its tip is 0.43 above the root.
        auto& flame = ModelKit::Part(turret, "Thruster",
                                     Cached("drone.flame",
                                            [](MB& b) {
                                                b.Paint(MB::kWhite)
                                                    .Cylinder(0.08f, 0.0f, 0.3f, 10, false,
                                                              MB::Pose({0, 0, 0}, {180, 0, 0}));
                                            }),
                                     ModelMaterials::Thruster(), {0, -0.22f, 0});
        flame.castShadows = false;
    }
    ModelKit::Node(turret, "TargetPoint");
    // The one hover value places the Turret node, sizes this box and goes to the clips below,
    // which keeps the three in step.
    HitBox(root, {0.6f, hover + 0.3f, 0.6f});
    MechAnimations::Attach(root, MechAnimations::DroneClips(hover));
}

// Kind 4 stands on a tall block and the others on a low pedestal, so the height of the Turret
// node, top, depends on the kind, and the hit box and clips take it from there.
void BuildTurret(Object& root, int kind) {
    auto paint = ModelMaterials::NewPaint();
    auto glow = ModelMaterials::NewGlow({1.0f, 0.3f, 0.2f, 1.0f});
    const std::string k = std::to_string(kind);
    ModelKit::Part(
        root, "Base",
        Cached(
            "turret.base." + k,
            [kind](MB& b) {
                if (kind == 4) {
                    b.Paint(MB::kMain).BevelBox({0.9f, 0.6f, 0.9f}, 0.06f, MB::Pose({0, 0.3f, 0}));
                    b.Paint(MB::kMetal)
                        .BevelBox({0.5f, 0.35f, 0.05f}, 0.02f, MB::Pose({0, 0.22f, 0.44f}));
                    b.Paint(MB::kSecond).Wedge({0.9f, 0.15f, 0.9f}, MB::Pose({0, 0.68f, 0}));
                } else {
                    b.Paint(MB::kSecond).HexPrism(0.42f, 0.14f, MB::Pose({0, 0.07f, 0}));
                    b.Paint(MB::kMain).Cylinder(0.26f, 0.2f, 0.3f, 14, true,
                                                MB::Pose({0, 0.28f, 0}));
                }
            }),
        paint);
    const float top = kind == 4 ? 0.85f : 0.48f;
    Object& turret = ModelKit::Node(root, "Turret", {0, top, 0});
    ModelKit::Part(
        turret, "Housing",
        Cached("turret.head." + k,
               [kind](MB& b) {
                   switch (kind) {
                       case 1:
                       case 2:  // dish emitter
                           b.Paint(MB::kMain).BevelBox({0.34f, 0.22f, 0.34f}, 0.04f,
                                                       MB::Pose({0, 0.11f, 0}));
                           // The tilt of -60 degrees swings the wide end of the dish to the front,
                           // facing 30 degrees below the horizontal.
                           b.Paint(MB::kSecond)
                               .Cylinder(0.3f, 0.06f, 0.1f, 16, true,
                                         MB::Pose({0, 0.3f, 0.05f}, {-60, 0, 0}));
                           break;
                       case 3:  // pylon
                           b.Paint(MB::kMain).Cylinder(0.08f, 0.06f, 0.7f, 10, true,
                                                       MB::Pose({0, 0.35f, 0}));
                           b.Paint(MB::kSecond).Ring(0.16f, 0.24f, 18, MB::Pose({0, 0.3f, 0}));
                           b.Paint(MB::kSecond).Ring(0.12f, 0.2f, 18, MB::Pose({0, 0.55f, 0}));
                           b.Paint(MB::kMetal).Sphere(0.08f, 4, 8, false, MB::Pose({0, 0.72f, 0}));
                           break;
                       case 4:  // hangar sensor
                           b.Paint(MB::kSecond)
                               .Cylinder(0.1f, 0.1f, 0.12f, 10, true, MB::Pose({0, 0.06f, 0}));
                           break;
                       default:  // sentry housing
                           b.Paint(MB::kMain).BevelBox({0.42f, 0.26f, 0.4f}, 0.05f,
                                                       MB::Pose({0, 0.13f, -0.02f}));
                           b.Paint(MB::kSecond)
                               .Wedge({0.42f, 0.1f, 0.16f},
                                      MB::Pose({0, 0.22f, 0.2f}, {0, 180, 0}));
                           break;
                   }
               }),
        paint);
    Object& barrel = ModelKit::Node(turret, "Barrel", {0, 0.13f, 0.15f});
    if (kind == 0) {
        ModelKit::Part(barrel, "Guns",
                       Cached("turret.guns",
                              [](MB& b) {
                                  b.Paint(MB::kMetal);
                                  for (float x : {-0.09f, 0.09f})
                                      b.Cylinder(0.03f, 0.03f, 0.42f, 8, true,
                                                 MB::Pose({x, 0, 0.21f}, {90, 0, 0}));
                              }),
                       paint);
        // The tubes are centred at 0.21 and end at 0.42, so shots start 0.02 beyond the muzzles.
        // Move these points along with the guns.
        ModelKit::Node(barrel, "ShootPoint1", {-0.09f, 0, 0.44f});
        ModelKit::Node(barrel, "ShootPoint2", {0.09f, 0, 0.44f});
    } else {
        // For the pylon, 0.6 above the barrel's own 0.13 gives 0.73, level with the ball at its
        // tip at 0.72.
        ModelKit::Node(barrel, "ShootPoint1", {0, kind == 3 ? 0.6f : 0.15f, 0.25f});
    }
    // At 0.26 the mount is flush with the top of the sentry housing, which is 0.26 high and
    // centred at 0.13.
    ModelKit::Node(turret, "WeaponMount", {0, 0.26f, 0.05f});
    ModelKit::Part(turret, "Glow",
                   Cached("turret.eye",
                          [](MB& b) {
                              b.BevelBox({0.14f, 0.04f, 0.03f}, 0.01f);
                          }),
                   glow, kind == 3 ? glm::vec3(0, 0.72f, 0.08f) : glm::vec3(0, 0.17f, 0.21f));
    ModelKit::Node(turret, "TargetPoint", {0, 0.15f, 0});
    // The pylon's ball tops out at 0.72 + 0.08 = 0.8 above the Turret node, hence the larger
    // allowance; its box is 0.48 + 0.8 = 1.28 high.
    HitBox(root, {0.8f, top + (kind == 3 ? 0.8f : 0.35f), 0.8f});
    MechAnimations::Attach(root, MechAnimations::TurretClips(top));
}
}  // namespace

// Returns a new blueprint by value on each call. The function captures kind by copy, as it runs
// after this call has ended.
engine::Blueprint HostileModels::Drone(int aiType) {
    const int kind = Kind(aiType);
    return {std::string("Drone_") + kKindNames[static_cast<std::size_t>(kind)],
            [kind](Object& root) { BuildDrone(root, kind); }};
}

engine::Blueprint HostileModels::Turret(int aiType) {
    // The name and the shape both use the replaced kind, so types 1 and 9 alike give
    // "Turret_Default".
    const int kind = Kind(aiType) == 1 ? 0 : Kind(aiType);  // no mine turret: a sentry
    return {std::string("Turret_") + kKindNames[static_cast<std::size_t>(kind)],
            [kind](Object& root) { BuildTurret(root, kind); }};
}

}  // namespace Korvane
