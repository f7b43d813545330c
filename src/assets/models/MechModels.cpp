/*
 * Builds the mech models from a table with one row of proportions and part choices per chassis id.
 * Blueprint checks the id and returns a name with a function that later fills a root object; that
 * function reads the row, assembles the leg, body, arm, booster and visor meshes, hangs them on
 * named nodes and adds the hit box and animator. Meshes go through a cache under string keys,
 * while paint and glow are requested anew for each mech. Several measures are worked out both in
 * the mesh code and in the node placement, so the two must be changed together, and node names
 * must match those in the animation clips.
 */
#include "assets/models/MechModels.h"

#include "assets/models/EffectModels.h"
#include "assets/models/MechAnimations.h"
#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/TorsoRandomRotate.h"

#include <array>
#include <cmath>
#include <string>
#include <tuple>

namespace Korvane {
namespace {
using engine::Object;
using MB = MeshBuilder;

// UnitType hands these numbers out unchanged, so they are more than labels. Zero is left free to
// mark a row without a chassis.
enum Type { kAssault = 3, kSupport = 4, kTactical = 5 };
enum TorsoShape { kBox, kWedgeNose, kRounded, kHex, kCab };
enum Legs { kStraight, kReverse, kHeavy };
// The number becomes part of the visor's cache key, so two heads must not share a value.
enum Head { kNoHead, kBoxHead, kDome, kSensorBar, kCyclops };
enum Shoulders { kNoPads, kPlates, kHeavyPads, kPods };
enum Back { kNoBack, kPack, kMast, kDish, kStacks };

// The table fills this by position, so reordering or inserting a field shifts the meaning of every
// row.
struct Style {
    int type = 0;
    // Height of the torso pivot above the ground; leg proportions, hit box and collapse distance
    // all follow from it.
    float hip = 0.6f;
    // Full width, height and depth, with the front towards +Z.
    glm::vec3 torso{0.6f, 0.5f, 0.5f};
    TorsoShape shape = kBox;
    Legs legs = kStraight;
    Head head = kNoHead;
    Shoulders shoulders = kNoPads;
    Back back = kNoBack;
    // Base measure of the arm: the upper arm takes 0.5 of it and the forearm 0.6.
    float arm = 0.45f;
    // Adds armour strips to the body, and knee guards to straight and reverse legs; heavy legs
    // ignore it.
    bool mk2 = false;
};

// One row per chassis id; id 5 has none (type 0).
const std::array<Style, MechModels::kChassisCount>& Styles() {
    // The position of a row is its chassis id, so inserting one in the middle renumbers those
    // after it. Missing rows at the end would count as type 0, and too many would not compile.
    static const std::array<Style, MechModels::kChassisCount> styles = {{
        {kSupport,
         0.62f,
         {0.62f, 0.50f, 0.50f},
         kBox,
         kStraight,
         kBoxHead,
         kPlates,
         kPack,
         0.45f,
         false},
        {kSupport,
         0.66f,
         {0.70f, 0.55f, 0.55f},
         kBox,
         kStraight,
         kBoxHead,
         kHeavyPads,
         kDish,
         0.50f,
         true},
        {kTactical,
         0.80f,
         {0.50f, 0.45f, 0.55f},
         kWedgeNose,
         kReverse,
         kSensorBar,
         kNoPads,
         kMast,
         0.50f,
         false},
        {kAssault,
         0.60f,
         {0.85f, 0.60f, 0.60f},
         kBox,
         kHeavy,
         kNoHead,
         kHeavyPads,
         kStacks,
         0.50f,
         false},
        {kAssault,
         0.62f,
         {0.90f, 0.65f, 0.62f},
         kBox,
         kHeavy,
         kBoxHead,
         kHeavyPads,
         kStacks,
         0.55f,
         true},
        {},
        {kAssault,
         0.60f,
         {0.75f, 0.55f, 0.55f},
         kBox,
         kStraight,
         kNoHead,
         kPlates,
         kPack,
         0.45f,
         false},
        {kSupport,
         0.50f,
         {0.70f, 0.50f, 0.60f},
         kCab,
         kHeavy,
         kCyclops,
         kPods,
         kStacks,
         0.55f,
         false},
        {kSupport,
         0.65f,
         {0.65f, 0.55f, 0.60f},
         kWedgeNose,
         kStraight,
         kDome,
         kPlates,
         kDish,
         0.50f,
         true},
        {kAssault,
         0.58f,
         {0.95f, 0.60f, 0.65f},
         kWedgeNose,
         kHeavy,
         kNoHead,
         kHeavyPads,
         kPack,
         0.55f,
         false},
        {kTactical,
         0.78f,
         {0.55f, 0.50f, 0.50f},
         kRounded,
         kReverse,
         kCyclops,
         kPods,
         kMast,
         0.45f,
         true},
        {kTactical,
         0.75f,
         {0.45f, 0.42f, 0.45f},
         kRounded,
         kReverse,
         kCyclops,
         kNoPads,
         kNoBack,
         0.40f,
         false},
        {kSupport,
         0.62f,
         {0.60f, 0.50f, 0.55f},
         kRounded,
         kStraight,
         kDome,
         kPods,
         kDish,
         0.45f,
         false},
        {kTactical,
         0.72f,
         {0.62f, 0.55f, 0.60f},
         kHex,
         kReverse,
         kSensorBar,
         kHeavyPads,
         kMast,
         0.50f,
         false},
        {kAssault,
         0.60f,
         {1.00f, 0.65f, 0.70f},
         kHex,
         kHeavy,
         kBoxHead,
         kHeavyPads,
         kStacks,
         0.60f,
         true},
        {kSupport,
         0.64f,
         {0.65f, 0.52f, 0.55f},
         kRounded,
         kReverse,
         kSensorBar,
         kPods,
         kPack,
         0.50f,
         false},
        {kAssault,
         0.64f,
         {0.90f, 0.62f, 0.62f},
         kWedgeNose,
         kStraight,
         kDome,
         kHeavyPads,
         kStacks,
         0.55f,
         true},
        {kSupport,
         0.60f,
         {0.60f, 0.50f, 0.55f},
         kHex,
         kStraight,
         kNoHead,
         kPlates,
         kMast,
         0.45f,
         false},
        {kAssault,
         0.62f,
         {0.85f, 0.58f, 0.60f},
         kRounded,
         kHeavy,
         kDome,
         kPods,
         kPack,
         0.55f,
         false},
        {kTactical,
         0.80f,
         {0.55f, 0.50f, 0.55f},
         kHex,
         kReverse,
         kSensorBar,
         kPlates,
         kStacks,
         0.50f,
         true},
    }};
    return styles;
}

// Hips, legs and feet, around the root's origin.
std::shared_ptr<engine::Mesh> LegsMesh(int id, const Style& s) {
    // The key names only the id, which is enough because a row never changes while the program
    // runs. The lambda takes its own copy of the style instead of holding the reference.
    return ModelCache::Mesh("mech." + std::to_string(id) + ".legs", [s] {
        MB b;
        const float hip = s.hip;
        // Heavy legs stand further apart because they are thicker: with a torso 0.85 wide each leg
        // is 0.332 from the middle, leaving 0.182 to the inner side of a shin 0.3 wide.
        const float spread = s.torso.x * 0.32f + (s.legs == kHeavy ? 0.06f : 0.0f);
        b.Paint(MB::kSecond)
            .BevelBox({s.torso.x * 0.62f, 0.16f, s.torso.z * 0.55f}, 0.03f, MB::Pose({0, hip, 0}));
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * spread;
            b.Paint(MB::kMetal).Sphere(0.09f, 4, 8, false, MB::Pose({x, hip, 0}));
            switch (s.legs) {
                case kStraight: {
                    // The thigh covers 0.49 to 1.01 of the hip height before its tilt, slightly
                    // more than its half, so no gap opens at the joints. The shin starts 0.04
                    // above the ground, inside the foot.
                    const float knee = hip * 0.5f;
                    b.Paint(MB::kMain).BevelBox(
                        {0.16f, hip * 0.52f, 0.2f}, 0.03f,
                        MB::Pose({x, knee + hip * 0.25f, 0.02f}, {-6, 0, 0}));
                    b.Paint(MB::kMetal).Sphere(0.08f, 4, 8, false, MB::Pose({x, knee, 0.05f}));
                    b.Paint(MB::kMain).BevelBox(
                        {0.18f, knee, 0.22f}, 0.03f,
                        MB::Pose({x, knee * 0.5f + 0.04f, 0.0f}, {5, 0, 0}));
                    b.Paint(MB::kSecond)
                        .BevelBox({0.22f, 0.08f, 0.34f}, 0.02f, MB::Pose({x, 0.04f, 0.05f}));
                    if (s.mk2)
                        b.Paint(MB::kSecond)
                            .Wedge({0.17f, 0.14f, 0.08f},
                                   MB::Pose({x, knee + 0.02f, 0.14f}, {0, 180, 0}));
                    break;
                }
                case kReverse: {
                    // Thigh forward-down to a forward knee, shin back-down to a raised ankle.
                    const glm::vec3 kneeP(x, hip * 0.55f, 0.16f);
                    // Joints scale with the hip in height but not in depth: a hip of 0.80 puts the
                    // knee at 0.44 and the ankle at 0.144, always 0.16 ahead and 0.1 behind.
                    const glm::vec3 ankleP(x, hip * 0.18f, -0.1f);
                    const glm::vec3 hipP(x, hip, 0.0f);
                    const glm::vec3 thighMid = (hipP + kneeP) * 0.5f;
                    const glm::vec3 shinMid = (kneeP + ankleP) * 0.5f;
                    const float thighLen = glm::distance(hipP, kneeP);
                    const float shinLen = glm::distance(kneeP, ankleP);
                    const float thighTilt =
                        glm::degrees(std::atan2(kneeP.z - hipP.z, hipP.y - kneeP.y));
                    const float shinTilt =
                        glm::degrees(std::atan2(ankleP.z - kneeP.z, kneeP.y - ankleP.y));
                    b.Paint(MB::kMain).BevelBox({0.15f, thighLen, 0.17f}, 0.03f,
                                                MB::Pose(thighMid, {thighTilt, 0, 0}));
                    b.Paint(MB::kMetal).Sphere(0.075f, 4, 8, false, MB::Pose(kneeP));
                    b.Paint(MB::kSecond)
                        .BevelBox({0.12f, shinLen, 0.13f}, 0.03f,
                                  MB::Pose(shinMid, {shinTilt, 0, 0}));
                    // As long as the ankle is high and centred at half of that, so it reaches
                    // exactly from the ground to the ankle.
                    b.Paint(MB::kMetal)
                        .Cylinder(0.04f, 0.04f, ankleP.y, 6, true,
                                  MB::Pose({x, ankleP.y * 0.5f, -0.1f}));
                    b.Paint(MB::kMain).Wedge({0.2f, 0.09f, 0.34f}, MB::Pose({x, 0.045f, 0.02f}));
                    if (s.mk2)
                        b.Paint(MB::kSecond)
                            .BevelBox({0.17f, 0.12f, 0.06f}, 0.02f,
                                      MB::Pose(kneeP + glm::vec3(0, 0, 0.07f)));
                    break;
                }
                case kHeavy: {
                    // The upper block runs from knee to hip, and the lower one overlaps it instead
                    // of using a joint ball. With a hip of 0.60 the knee is at 0.27 and the lower
                    // block spans 0.05 to 0.38, its bottom sunk into the foot.
                    const float knee = hip * 0.45f;
                    b.Paint(MB::kSecond)
                        .BevelBox({0.24f, hip - knee, 0.26f}, 0.04f,
                                  MB::Pose({x, knee + (hip - knee) * 0.5f, 0}));
                    b.Paint(MB::kMain).BevelBox(
                        {0.3f, knee + 0.06f, 0.34f}, 0.05f,
                        MB::Pose({x, (knee + 0.06f) * 0.5f + 0.05f, 0.02f}));
                    b.Paint(MB::kMetal)
                        .BevelBox({0.34f, 0.1f, 0.46f}, 0.03f, MB::Pose({x, 0.05f, 0.04f}));
                    b.Paint(MB::kMain).Wedge({0.3f, 0.12f, 0.14f},
                                             MB::Pose({x, knee + 0.04f, 0.2f}, {0, 180, 0}));
                    break;
                }
            }
        }
        return b.Build("MechLegs");
    });
}

// Torso, head, shoulder armour, back gear and cockpit, around the torso pivot (at hip height).
std::shared_ptr<engine::Mesh> BodyMesh(int id, const Style& s) {
    return ModelCache::Mesh("mech." + std::to_string(id) + ".body", [s] {
        MB b;
        const glm::vec3 t = s.torso;
        // The hull starts 0.05 above the pivot, and the hip block of the legs, which rises 0.08
        // above it, hides the gap. A torso 0.50 high has its middle at 0.30 and its top at 0.55.
        // VisorPlace repeats this formula.
        const float mid = t.y * 0.5f + 0.05f;
        switch (s.shape) {
            case kBox:
                b.Paint(MB::kMain).BevelBox(t, 0.06f, MB::Pose({0, mid, 0}));
                // Centred on the front face, so half of the plate's depth is buried and half
                // stands out.
                b.Paint(MB::kSecond)
                    .BevelBox({t.x * 0.7f, t.y * 0.35f, t.z * 0.2f}, 0.03f,
                              MB::Pose({0, mid - t.y * 0.15f, t.z * 0.5f}));
                break;
            case kWedgeNose:
                // The block reaches from -0.5 to 0.1 of the depth and the nose from 0.05 to 0.55,
                // so they overlap a little and the nose ends just beyond the nominal front.
                b.Paint(MB::kMain).BevelBox({t.x, t.y, t.z * 0.6f}, 0.05f,
                                            MB::Pose({0, mid, -t.z * 0.2f}));
                b.Paint(MB::kSecond)
                    .Wedge({t.x * 0.8f, t.y * 0.8f, t.z * 0.5f},
                           MB::Pose({0, mid - t.y * 0.05f, t.z * 0.3f}, {0, 0, 0}));
                break;
            case kRounded:
                // A ball of diameter 1 scaled by the torso's size becomes an ellipsoid with
                // exactly those measures.
                b.Paint(MB::kMain).Sphere(0.5f, 6, 12, false,
                                          MB::Pose({0, mid, 0}, {0, 0, 0}, {t.x, t.y, t.z}));
                // The belt is slightly wider than the hull so that it shows, and the z scale turns
                // its circle into an ellipse with the hull's proportions.
                b.Paint(MB::kSecond)
                    .Cylinder(t.x * 0.52f, t.x * 0.52f, t.y * 0.18f, 14, true,
                              MB::Pose({0, mid - t.y * 0.12f, 0}, {0, 0, 0}, {1, 1, t.z / t.x}));
                break;
            case kHex:
                b.Paint(MB::kMain).HexPrism(
                    0.5f, t.z, MB::Pose({0, mid, 0}, {90, 0, 0}, {t.x, t.y * 1.15f, 1}));
                b.Paint(MB::kSecond)
                    .HexPrism(0.3f, 0.08f,
                              MB::Pose({0, mid, t.z * 0.5f}, {90, 0, 0}, {t.x, t.y, 1}));
                break;
            case kCab:
                // The lower block ends 0.3 of the height above the middle and the cabin starts at
                // 0.2, so they interlock. The cabin rises to 0.7, above the nominal top at 0.5.
                b.Paint(MB::kMain).BevelBox({t.x, t.y * 0.8f, t.z}, 0.05f,
                                            MB::Pose({0, mid - t.y * 0.1f, 0}));
                b.Paint(MB::kSecond)
                    .BevelBox({t.x * 0.6f, t.y * 0.5f, t.z * 0.5f}, 0.05f,
                              MB::Pose({0, mid + t.y * 0.45f, t.z * 0.15f}));
                for (float side : {-1.0f, 1.0f})
                    b.Paint(MB::kMetal)
                        .Cylinder(0.08f, 0.08f, t.y * 0.7f, 10, true,
                                  MB::Pose({side * t.x * 0.3f, mid, -t.z * 0.55f}));
                break;
        }
        // Shoulder armour over the arm joints.
        const float sx = t.x * 0.5f + 0.1f;
        for (float side : {-1.0f, 1.0f}) {
            // This is the same joint position that Build gives the arms; change one without the
            // other and the armour no longer covers the shoulder.
            const glm::vec3 at(side * sx, t.y * 0.85f, 0);
            switch (s.shoulders) {
                case kNoPads:
                    b.Paint(MB::kMetal).Sphere(0.1f, 4, 8, false, MB::Pose(at));
                    break;
                case kPlates:
                    // The roll changes sign with the side, so both plates slope down outwards.
                    b.Paint(MB::kSecond)
                        .BevelBox({0.2f, 0.07f, 0.28f}, 0.02f,
                                  MB::Pose(at + glm::vec3(0, 0.1f, 0), {0, 0, side * -15.0f}));
                    break;
                case kHeavyPads:
                    b.Paint(MB::kMain).BevelBox({0.26f, 0.2f, 0.34f}, 0.04f,
                                                MB::Pose(at + glm::vec3(side * 0.02f, 0.06f, 0)));
                    b.Paint(MB::kSecond)
                        .Wedge({0.26f, 0.1f, 0.2f},
                               MB::Pose(at + glm::vec3(side * 0.02f, 0.2f, -0.06f)));
                    break;
                case kPods:
                    b.Paint(MB::kSecond)
                        .Sphere(0.15f, 5, 10, false, MB::Pose(at + glm::vec3(0, 0.04f, 0)));
                    break;
            }
        }
        // Head.
        const float top = mid + t.y * 0.5f;
        // Heads are placed from the hull's nominal top, and VisorPlace has matching offsets for
        // each. Moving a head here means moving its visor there.
        switch (s.head) {
            case kNoHead:
                break;
            case kBoxHead:
                b.Paint(MB::kMain).BevelBox({0.22f, 0.16f, 0.22f}, 0.03f,
                                            MB::Pose({0, top + 0.08f, 0.04f}));
                break;
            case kDome:
                b.Paint(MB::kSecond).Sphere(0.14f, 4, 10, true, MB::Pose({0, top, 0.02f}));
                break;
            case kSensorBar:
                b.Paint(MB::kSecond)
                    .BevelBox({0.34f, 0.08f, 0.16f}, 0.02f, MB::Pose({0, top + 0.05f, 0.08f}));
                b.Paint(MB::kMain).Wedge({0.16f, 0.08f, 0.2f},
                                         MB::Pose({0, top + 0.05f, 0.2f}, {0, 180, 0}));
                break;
            case kCyclops:
                b.Paint(MB::kMain).Cylinder(0.11f, 0.11f, 0.18f, 12, true,
                                            MB::Pose({0, top + 0.06f, 0.06f}, {90, 0, 0}));
                break;
        }
        // Back gear.
        const float back = -t.z * 0.5f;
        switch (s.back) {
            case kNoBack:
                break;
            case kPack:
                // The pack is 0.18 deep and centred 0.08 behind the back face, so it sinks 0.01
                // into the hull and does not float behind it.
                b.Paint(MB::kSecond)
                    .BevelBox({t.x * 0.6f, t.y * 0.7f, 0.18f}, 0.04f,
                              MB::Pose({0, mid + 0.02f, back - 0.08f}));
                break;
            case kMast:
                // The long mast runs from 0.075 below the top to 0.475 above it, which is where
                // the ball at 0.48 caps it.
                b.Paint(MB::kMetal)
                    .Cylinder(0.02f, 0.015f, 0.55f, 6, true,
                              MB::Pose({t.x * 0.25f, top + 0.2f, back}));
                b.Paint(MB::kSecond)
                    .Sphere(0.035f, 3, 6, false, MB::Pose({t.x * 0.25f, top + 0.48f, back}));
                b.Paint(MB::kMetal)
                    .Cylinder(0.015f, 0.01f, 0.35f, 6, true,
                              MB::Pose({-t.x * 0.2f, top + 0.1f, back}));
                break;
            case kDish:
                b.Paint(MB::kSecond)
                    .Cylinder(0.2f, 0.04f, 0.08f, 14, true,
                              MB::Pose({-t.x * 0.2f, top + 0.12f, back - 0.05f}, {-50, 0, 0}));
                b.Paint(MB::kMetal)
                    .Cylinder(0.025f, 0.025f, 0.18f, 6, true,
                              MB::Pose({-t.x * 0.2f, top, back - 0.02f}));
                break;
            case kStacks:
                // The pipes stand 0.25 of the torso height above the top: 0.15 for a torso 0.60
                // high.
                for (float side : {-1.0f, 1.0f})
                    b.Paint(MB::kMetal)
                        .Cylinder(0.06f, 0.05f, t.y * 0.9f, 8, true,
                                  MB::Pose({side * t.x * 0.22f, mid + t.y * 0.3f, back - 0.07f}));
                break;
        }
        if (s.mk2) {
            // Extra armour strips on the chest and flanks.
            b.Paint(MB::kSecond)
                .BevelBox({t.x * 0.9f, 0.05f, 0.06f}, 0.01f,
                          MB::Pose({0, mid + t.y * 0.3f, t.z * 0.5f + 0.02f}));
            // The flank strips are placed from the torso's nominal width, whatever the hull shape,
            // and sink 0.005 into a box hull.
            for (float side : {-1.0f, 1.0f})
                b.Paint(MB::kSecond)
                    .BevelBox({0.05f, t.y * 0.7f, t.z * 0.7f}, 0.015f,
                              MB::Pose({side * (t.x * 0.5f + 0.02f), mid, 0}));
        }
        return b.Build("MechBody");
    });
}

// The origin is the shoulder joint, the upper arm hangs down from it and the forearm points ahead
// along +Z. The shape is symmetrical, so one mesh serves both sides.
std::shared_ptr<engine::Mesh> ArmMesh(int id, const Style& s) {
    return ModelCache::Mesh("mech." + std::to_string(id) + ".arm", [s] {
        MB b;
        const float upper = s.arm * 0.5f;
        const float fore = s.arm * 0.6f;
        const float thick = s.type == kAssault ? 0.16f : s.type == kSupport ? 0.13f : 0.11f;
        b.Paint(MB::kSecond)
            .BevelBox({thick, upper, thick}, 0.025f, MB::Pose({0, -upper * 0.5f, 0}));
        b.Paint(MB::kMetal).Sphere(thick * 0.55f, 4, 8, false, MB::Pose({0, -upper, 0}));
        b.Paint(MB::kMain).BevelBox({thick * 1.1f, thick * 1.1f, fore}, 0.025f,
                                    MB::Pose({0, -upper, fore * 0.5f}));
        // The cuff ends 0.07 beyond the forearm, the same distance at which Build puts the weapon
        // mount.
        b.Paint(MB::kMetal)
            .BevelBox({thick * 0.9f, thick * 0.9f, 0.08f}, 0.02f,
                      MB::Pose({0, -upper, fore + 0.03f}));
        return b.Build("MechArm");
    });
}

// The key carries no id because the size is fixed, so every chassis uses the same mesh. Its origin
// is at the top, with the nozzle ending 0.29 below.
std::shared_ptr<engine::Mesh> BoosterMesh() {
    return ModelCache::Mesh("mech.booster", [] {
        MB b;
        b.Paint(MB::kSecond).BevelBox({0.12f, 0.22f, 0.12f}, 0.02f, MB::Pose({0, -0.11f, 0}));
        b.Paint(MB::kMetal).Cylinder(0.06f, 0.045f, 0.08f, 8, true, MB::Pose({0, -0.25f, 0}));
        return b.Build("MechBooster");
    });
}

// A cone, since one radius is zero; the other, 0.045, equals the smaller radius of the booster's
// nozzle.
std::shared_ptr<engine::Mesh> FlameMesh() {
    return ModelCache::Mesh("mech.flame", [] {
        return MB()
            .Paint(MB::kWhite)
            .Cylinder(0.045f, 0.0f, 0.22f, 8, false, MB::Pose({0, 0.0f, 0}, {180, 0, 0}))
            .Build("Flame");
    });
}

// The key uses head and torso width in place of the id, so chassis that agree in both share a
// visor; head 0 at width 0.85 gives "mech.visor.0.0.850000". Only a mech without a head needs the
// width, but a new measure used here would have to join the key.
std::shared_ptr<engine::Mesh> VisorMesh(const Style& s) {
    return ModelCache::Mesh(
        "mech.visor." + std::to_string(static_cast<int>(s.head)) + "." + std::to_string(s.torso.x),
        [s] {
            MB b;
            switch (s.head) {
                case kNoHead:
                    b.BevelBox({s.torso.x * 0.45f, 0.06f, 0.03f}, 0.01f);
                    break;
                case kCyclops:
                    b.Cylinder(0.06f, 0.06f, 0.03f, 12, true, MB::Pose({0, 0, 0}, {90, 0, 0}));
                    break;
                default:
                    b.BevelBox({0.16f, 0.04f, 0.03f}, 0.01f);
                    break;
            }
            return b.Build("Visor");
        });
}

// The place is relative to the torso pivot and repeats the middle and top of BodyMesh. Visors sit
// at the front of their head: the box head ends at 0.15, and a visor 0.03 thick centred at 0.16 is
// partly sunk into it.
glm::vec3 VisorPlace(const Style& s) {
    const glm::vec3 t = s.torso;
    const float mid = t.y * 0.5f + 0.05f;
    const float top = mid + t.y * 0.5f;
    switch (s.head) {
        case kNoHead:
            // A wedge nose reaches past half the depth, so its visor is pushed out by 0.05: with a
            // depth of 0.65 the nose ends at 0.3575 and the visor is centred at 0.375.
            return {0, mid + t.y * 0.25f, t.z * 0.5f + (s.shape == kWedgeNose ? 0.05f : 0.0f)};
        case kBoxHead:
            return {0, top + 0.1f, 0.16f};
        case kDome:
            return {0, top + 0.07f, 0.14f};
        case kSensorBar:
            return {0, top + 0.05f, 0.17f};
        case kCyclops:
            return {0, top + 0.06f, 0.16f};
    }
    return {};
}

// Indexes the table without a check, so the id must have passed Exists; Blueprint sees to that.
void Build(Object& root, int id) {
    const Style& s = Styles()[static_cast<std::size_t>(id)];
    // This paint goes to the legs, body, arms and boosters of one mech, while the visor alone
    // takes the glow.
    auto paint = ModelMaterials::NewPaint();
    auto glow = ModelMaterials::NewGlow();

    // The legs hang on the root beside the torso, so they stay put when the torso turns to aim.
    Object& base = ModelKit::Node(root, "Base");
    ModelKit::Show(base, LegsMesh(id, s), paint);

    // Everything above the hips is placed under this node and follows its turning, its sway and
    // its animation.
    Object& torso = ModelKit::Node(root, "TorsoObj", {0, s.hip, 0});
    ModelKit::Part(torso, "Body", BodyMesh(id, s), paint);
    ModelKit::Part(torso, "Glow", VisorMesh(s), glow, VisorPlace(s));

    const glm::vec3 t = s.torso;
    const float shoulderX = t.x * 0.5f + 0.1f;
    const float shoulderY = t.y * 0.85f;
    Object& armPivot = ModelKit::Node(torso, "ArmPivot", {0, shoulderY, 0});
    // Must be the same fractions as in ArmMesh, otherwise weapons hang beside the end of the
    // forearm.
    const float upper = s.arm * 0.5f, fore = s.arm * 0.6f;
    for (const auto& [side, arm, mount] :
         {std::tuple{-1.0f, "ArmL", "ArmMountL"}, std::tuple{1.0f, "ArmR", "ArmMountR"}}) {
        ModelKit::Part(armPivot, arm, ArmMesh(id, s), paint, {side * shoulderX, 0, 0});
        // The mount is a sibling of the arm and not its child, which is why the clips key both
        // alike. An arm of 0.50 puts it 0.25 below the shoulder and 0.37 ahead.
        ModelKit::Node(armPivot, mount, {side * shoulderX, -upper, fore + 0.07f});
    }
    Object& weaponPivot = ModelKit::Node(torso, "WeaponPivot", {0, shoulderY + 0.12f, 0.0f});
    const float mountX = shoulderX + (s.shoulders == kHeavyPads ? 0.06f : 0.02f);
    // Together with the pivot's 0.12 this lifts the weapon over the armour. Heavy pads reach 0.25
    // above the joint and the mount is at 0.28; pods reach 0.19 with the mount at 0.24; otherwise
    // it is at 0.18.
    const float mountY = s.shoulders == kHeavyPads ? 0.16f : s.shoulders == kPods ? 0.12f : 0.06f;
    ModelKit::Node(weaponPivot, "WeapMountL", {-mountX, mountY, 0.05f});
    ModelKit::Node(weaponPivot, "WeapMountR", {mountX, mountY, 0.05f});

    for (const auto& [side, name] : {std::pair{-1.0f, "BoosterL"}, std::pair{1.0f, "BoosterR"}}) {
        Object& booster =
            ModelKit::Node(torso, name, {side * t.x * 0.28f, t.y * 0.75f, -t.z * 0.5f - 0.1f});
        ModelKit::Show(booster, BoosterMesh(), paint);
        // Centred 0.3 below the booster's origin, so the flame, 0.22 long, begins inside the
        // nozzle and extends beyond it.
        auto& flame = ModelKit::Part(booster, "Thruster", FlameMesh(), ModelMaterials::Thruster(),
                                     {0, -0.3f, 0});
        // A flame gives off light, so a shadow from it would look wrong.
        flame.castShadows = false;
    }
    // Under the torso, so the point that others aim at moves with the hull, including when it
    // collapses.
    ModelKit::Node(torso, "TargetPoint", {0, t.y * 0.5f, 0});
    // Smoke and sparks as the hull falls, and the idle sway of the torso (its unit is bound
    // with the battle unit).
    EffectModels::AttachDamageEffect(root, torso, t);
    torso.AddComponent<TorsoRandomRotate>();

    // On the root and not the torso, so the box neither turns nor sways with it.
    Object& hit = ModelKit::Node(root, "HitBox");
    auto& box = hit.AddComponent<engine::BoxCollider>();
    // The hull ends 0.05 above hip plus torso height, so 0.2 leaves 0.15 for what stands on top:
    // 1.4 in all for a hip and torso of 0.60 each. Centring the box at half its height puts its
    // bottom on the ground.
    const float height = s.hip + t.y + 0.2f;
    // Shallow torsos count as 0.5 deep, so a depth of 0.45 still gives a box 0.6 deep.
    box.size = glm::vec3(t.x + 0.3f, height, std::max(t.z, 0.5f) + 0.1f);
    box.center = glm::vec3(0.0f, height * 0.5f, 0.0f);

    // Takes the hip height used for the torso node, so that the collapse lowers the torso as far
    // as the legs shrink.
    MechAnimations::Attach(root, MechAnimations::MechClips(s.hip));
}
}  // namespace

bool MechModels::Exists(int id) {
    // The range tests come first and stop the lookup for ids outside the table; a negative one
    // would turn into a huge index. The type test then rejects empty rows such as id 5.
    return id >= 0 && id < kChassisCount && Styles()[static_cast<std::size_t>(id)].type != 0;
}

int MechModels::UnitType(int id) {
    // Gives 0 for ids without a chassis, which no real type uses.
    return Exists(id) ? Styles()[static_cast<std::size_t>(id)].type : 0;
}

engine::Blueprint MechModels::Blueprint(int id) {
    // An unknown id yields an empty blueprint, so callers that cannot rule one out should ask
    // Exists first.
    if (!Exists(id)) return {};
    // The function keeps its own copy of the id, so it can run long after this call, and each run
    // builds a separate mech.
    return {"Mech_" + std::to_string(id), [id](Object& root) { Build(root, id); }};
}

}  // namespace Korvane
