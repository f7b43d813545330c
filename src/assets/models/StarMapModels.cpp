/*
 * Builds the star map's bodies, ships and markers from meshes put together in code. The public
 * functions return blueprints, each a name with a function that fills an object with parts, so the
 * parts appear only when that function runs. Meshes and most materials go through ModelCache under
 * string keys, which lets equal parts share one copy. Bodies add their parts first and call
 * Collide last, because the layer is set on what hangs under the root at that moment. Floating
 * objects run in a fixed order: Halo, then the body, then Settle for the behaviour settings.
 */
#include "assets/models/StarMapModels.h"

#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMLocation.h"

#include "platform/Time.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

#include <functional>

namespace Korvane {
namespace {
using engine::Object;
using MB = MeshBuilder;

// The key alone identifies the mesh, so callers using the same key must describe the same shape,
// as the "sm.beacon" callers do. Anything that changes the shape belongs in the key, as the style
// number does in ShipMesh.
std::shared_ptr<engine::Mesh> Cached(const std::string& key, const std::function<void(MB&)>& fill) {
    // The inner function holds `key` and `fill` by reference, so it may only run during this call.
    return ModelCache::Mesh(key, [&] {
        MB b;
        fill(b);
        return b.Build(key);
    });
}

// One hull paint shared by the station, the domes, the wreck, the beacon and the grouped ships: a
// change to this material would show on all of them. BuildShip asks for a paint of its own
// instead.
std::shared_ptr<engine::Material> Hull() {
    return ModelCache::Material("mat.sm.hull", [] {
        return ModelMaterials::NewPaint({0.75f, 0.76f, 0.78f, 1.0f}, {0.35f, 0.38f, 0.42f, 1.0f});
    });
}

// Call this after the root's children are attached: a part added later would miss the layer. The
// single sphere on the root stands for the whole object, so its radius has to suit the body as a
// whole, not one part.
void Collide(Object& root, float radius, int layer) {
    root.AddComponent<engine::SphereCollider>(radius);
    root.SetLayerRecursively(layer);
}

// One small ship hull; `style` 0 sleek, 1 blocky, 2 freighter, 3 raider, 4 interceptor.
std::shared_ptr<engine::Mesh> ShipMesh(int style) {
    // The style is part of the key, so each style gets its own mesh. Hulls point along +z, with
    // their nozzles and flames on the -z side.
    return Cached("sm.ship." + std::to_string(style), [style](MB& b) {
        switch (style) {
            case 0:
                b.Paint(MB::kMain).Wedge({0.3f, 0.12f, 0.7f}, MB::Pose({0, 0, 0.05f}, {0, 180, 0}));
                b.Paint(MB::kSecond)
                    .Wedge({0.7f, 0.04f, 0.35f}, MB::Pose({0, -0.02f, -0.1f}, {0, 180, 0}));
                // The 90 degree turn about x lays the upright cylinder along z. At 0.2 long and
                // centred on -0.32, a nozzle ends at z = -0.42, and BuildShip sets its flames just
                // behind that at the same x of 0.1 to either side.
                for (float x : {-0.1f, 0.1f})
                    b.Paint(MB::kMetal)
                        .Cylinder(0.05f, 0.05f, 0.2f, 8, true,
                                  MB::Pose({x, 0, -0.32f}, {90, 0, 0}));
                break;
            case 1:
                b.Paint(MB::kMain).BevelBox({0.4f, 0.2f, 0.6f}, 0.05f);
                b.Paint(MB::kSecond).BevelBox({0.6f, 0.08f, 0.3f}, 0.02f, MB::Pose({0, 0, -0.1f}));
                // These four x positions are repeated in BuildShip for the flames of faction 1, so
                // move both sets together.
                for (float x : {-0.22f, -0.08f, 0.08f, 0.22f})
                    b.Paint(MB::kMetal)
                        .Cylinder(0.04f, 0.04f, 0.12f, 8, true,
                                  MB::Pose({x, 0, -0.34f}, {90, 0, 0}));
                break;
            case 2:
                b.Paint(MB::kMetal).BevelBox({0.1f, 0.1f, 0.8f}, 0.02f);
                b.Paint(MB::kMain).BevelBox({0.22f, 0.18f, 0.18f}, 0.03f, MB::Pose({0, 0, 0.36f}));
                // Three rows along z by two columns along x give six containers around the spine.
                for (float z : {-0.2f, 0.0f, 0.2f})
                    for (float x : {-0.1f, 0.1f})
                        b.Paint(MB::kSecond)
                            .BevelBox({0.14f, 0.14f, 0.16f}, 0.02f, MB::Pose({x, 0, z}));
                break;
            case 3:
                b.Paint(MB::kMain).Wedge({0.25f, 0.1f, 0.5f}, MB::Pose({0, 0, 0}, {0, 180, 0}));
                // Here x is a side, -1 or 1, not a position. It mirrors both the offset (0.17 to
                // the left or right) and the roll (25 degrees either way), which keeps the two
                // fins symmetric.
                for (float x : {-1.0f, 1.0f})
                    b.Paint(MB::kSecond)
                        .Wedge({0.15f, 0.03f, 0.35f},
                               MB::Pose({x * 0.17f, 0, -0.05f}, {0, 180, x * 25.0f}));
                break;
            // Takes style 4 and also any number outside 0 to 3, so an unknown style still gets a
            // hull.
            default:
                b.Paint(MB::kMain).Cylinder(0.06f, 0.02f, 0.45f, 8, true,
                                            MB::Pose({0, 0, 0}, {90, 0, 0}));
                b.Paint(MB::kSecond)
                    .Wedge({0.45f, 0.03f, 0.2f}, MB::Pose({0, 0, -0.1f}, {0, 180, 0}));
                break;
        }
    });
}

// Adds a flame centred on `at`, in the parent's space. The mesh is one unit wide and 2.2 long, so
// `size` is the width: 0.12 gives a flame 0.12 wide and about 0.26 long, half of it reaching
// forward of `at`.
Object& Engine(Object& parent, const glm::vec3& at, float size) {
    auto& flame = ModelKit::Part(
        parent, "GlowEngine",
        Cached("sm.flame",
               [](MB& b) {
                   b.Paint(MB::kWhite)
                       .Sphere(0.5f, 4, 8, false, MB::Pose({0, 0, 0}, {0, 0, 0}, {1, 1, 2.2f}));
               }),
        ModelMaterials::Thruster(), at);
    flame.GetTransform().SetLocalScale(glm::vec3(size));
    // The flame stands for light, so it must not throw a shadow on the hull.
    flame.castShadows = false;
    return flame.GetObject();
}

// The variant picks the surface material and also the companion: multiples of 3 get a ring, the
// others a moon. Of the six variants that Locations builds, 0 and 3 are ringed and 1, 2, 4 and 5
// have moons.
void Planet(Object& root, int variant) {
    ModelKit::Part(root, "Planet", Cached("sm.planet", [](MB& b) { b.Sphere(0.75f, 12, 24); }),
                   ModelMaterials::Planet(variant), {0, 0, 0}, {15, 0, 0});
    if (variant % 3 == 0)
        ModelKit::Part(root, "Ring",
                       Cached("sm.planet.ring",
                              [](MB& b) {
                                  b.Paint({0.85f, 0.8f, 0.7f, 1.0f}).Ring(0.95f, 1.3f, 40);
                                  // The same ring turned over by 180 degrees about x, which gives
                                  // the underside a face of its own.
                                  b.Paint({0.85f, 0.8f, 0.7f, 1.0f})
                                      .Ring(0.95f, 1.3f, 40, MB::Pose({0, 0, 0}, {180, 0, 0}));
                              }),
                       ModelCache::Material("mat.sm.ring",
                                            [] {
                                                auto m = std::make_shared<engine::Material>(
                                                    engine::ShaderKind::Lit, "PlanetRing");
                                                m->cullBackFaces = false;
                                                return m;
                                            }),
                       {0, 0, 0}, {20, 0, 10});
    else
        ModelKit::Part(root, "Moon", Cached("sm.moon", [](MB& b) { b.Sphere(0.16f, 6, 12); }),
                       ModelMaterials::Asteroid(), {1.05f, 0.25f, 0.3f});
    // The radius covers the globe of 0.75 with a margin, but neither the ring, which starts at
    // 0.95, nor the moon, whose centre is about 1.12 from the middle.
    Collide(root, 0.9f, StarMapModels::kLocationLayer);
}

void Station(Object& root) {
    ModelKit::Part(
        root, "Station",
        Cached(
            "sm.station",
            [](MB& b) {
                b.Paint(MB::kMain).Cylinder(0.7f, 0.7f, 0.12f, 24, false);
                b.Paint(MB::kMain).Cylinder(0.58f, 0.58f, 0.12f, 24, false);
                // The two walls are open tubes 0.12 high and centred on zero, so flat rings at
                // plus and minus 0.06 close the gap between radius 0.58 and 0.7. A change of wall
                // height needs these offsets changed to half of it.
                b.Paint(MB::kSecond).Ring(0.58f, 0.7f, 24, MB::Pose({0, 0.06f, 0}));
                b.Paint(MB::kSecond).Ring(0.58f, 0.7f, 24, MB::Pose({0, -0.06f, 0}, {180, 0, 0}));
                b.Paint(MB::kMetal).Cylinder(0.14f, 0.14f, 0.7f, 12, true);
                // The product of poses moves the spoke outward first and then turns it about the
                // hub. For i = 2 the turn is 90 degrees, which takes the spoke's centre from {0,
                // 0, 0.3} to {0.3, 0, 0}. Swapping the factors would turn each spoke about its own
                // centre instead.
                for (int i = 0; i < 4; ++i)
                    b.Paint(MB::kMetal)
                        .BevelBox({0.06f, 0.04f, 0.5f}, 0.01f,
                                  MB::Pose({0, 0, 0}, {0, 45.0f * static_cast<float>(i), 0}) *
                                      MB::Pose({0, 0, 0.3f}));
            }),
        Hull(), {0, 0, 0}, {20, 0, 0});
    ModelKit::Part(root, "GlowBeacon", Cached("sm.beacon", [](MB& b) { b.Sphere(0.07f, 3, 8); }),
                   ModelMaterials::NewGlow({0.4f, 0.9f, 1.0f, 1.0f}), {0, 0.42f, 0});
    Collide(root, 0.85f, StarMapModels::kLocationLayer);
}

void Outpost(Object& root) {
    ModelKit::Part(
        root, "Rock",
        Cached("sm.outpost.rock",
               [](MB& b) {
                   // The scale flattens the ball into a boulder with half-sizes 0.72, 0.42 and
                   // 0.6. The domes sit at heights of 0.36 and 0.32, so their lower edges sink
                   // into the rock.
                   b.Sphere(0.6f, 6, 12, false, MB::Pose({0, 0, 0}, {0, 0, 0}, {1.2f, 0.7f, 1.0f}));
               }),
        ModelMaterials::Asteroid());
    ModelKit::Part(
        root, "Domes",
        Cached(
            "sm.outpost.domes",
            [](MB& b) {
                b.Paint(MB::kMain).Sphere(0.22f, 4, 12, true, MB::Pose({0.15f, 0.36f, 0.05f}));
                b.Paint(MB::kSecond).Sphere(0.14f, 4, 10, true, MB::Pose({-0.28f, 0.32f, -0.1f}));
                // The mast is 0.4 tall and centred at 0.55, so its tip is at 0.75. The light below
                // is placed at 0.76 with the same x and z, and has to move along with the mast.
                b.Paint(MB::kMetal)
                    .Cylinder(0.02f, 0.02f, 0.4f, 6, true, MB::Pose({-0.05f, 0.55f, 0.25f}));
            }),
        Hull());
    ModelKit::Part(root, "GlowLight", Cached("sm.beacon", [](MB& b) { b.Sphere(0.07f, 3, 8); }),
                   ModelMaterials::NewGlow({1.0f, 0.8f, 0.4f, 1.0f}), {-0.05f, 0.76f, 0.25f});
    Collide(root, 0.8f, StarMapModels::kLocationLayer);
}

// Builds one ship per entry of `at`, named from "Ship1" up, all sharing one hull mesh. An empty
// list would leave only the collider. The group has a single sphere on the root, so it is hit as
// one object and not ship by ship.
void Group(Object& root, int style, const std::vector<glm::vec3>& at, const glm::vec4& glow) {
    for (std::size_t i = 0; i < at.size(); ++i) {
        Object& ship = ModelKit::Node(root, "Ship" + std::to_string(i + 1), at[i]);
        ModelKit::Show(ship, ShipMesh(style), Hull());
        Engine(ship, {0, 0, -0.42f}, 0.12f);
        // Alpha works as a switch: a glow with alpha 0 means no light at all, which is how the
        // convoy asks for unlit ships. The light reuses the beacon ball at 0.6 of its size, a
        // radius of about 0.04.
        if (glow.a > 0.0f)
            ModelKit::Part(ship, "GlowLight",
                           Cached("sm.beacon", [](MB& b) { b.Sphere(0.07f, 3, 8); }),
                           ModelMaterials::NewGlow(glow), {0, 0.08f, 0.1f})
                .GetTransform()
                .SetLocalScale(glm::vec3(0.6f));
    }
    Collide(root, 0.6f, StarMapModels::kShownLayer);
}

void Poi(Object& root) {
    // The three pieces are baked into one mesh at odd angles, so the wreck is a single part and
    // its pieces cannot move apart.
    ModelKit::Part(root, "Wreck",
                   Cached("sm.poi",
                          [](MB& b) {
                              b.Paint(MB::kMain).BevelBox({0.3f, 0.2f, 0.5f}, 0.04f,
                                                          MB::Pose({0, 0, 0}, {15, 30, 40}));
                              b.Paint(MB::kSecond)
                                  .Wedge({0.4f, 0.05f, 0.3f},
                                         MB::Pose({0.25f, 0.1f, -0.1f}, {0, 60, 70}));
                              b.Paint(MB::kMetal)
                                  .Cylinder(0.05f, 0.05f, 0.4f, 8, true,
                                            MB::Pose({-0.2f, -0.05f, 0.1f}, {60, 0, 20}));
                          }),
                   Hull());
    ModelKit::Part(root, "GlowSignal", Cached("sm.beacon", [](MB& b) { b.Sphere(0.07f, 3, 8); }),
                   ModelMaterials::NewGlow({0.6f, 1.0f, 0.5f, 1.0f}), {0, 0.25f, 0});
    Collide(root, 0.5f, StarMapModels::kShownLayer);
}

void Distress(Object& root) {
    ModelKit::Part(
        root, "Beacon",
        Cached(
            "sm.distress",
            [](MB& b) {
                b.Paint(MB::kMain).Cylinder(0.12f, 0.08f, 0.35f, 10, true);
                b.Paint(MB::kSecond).Ring(0.18f, 0.26f, 16, MB::Pose({0, -0.1f, 0}));
                // The antenna is 0.3 tall and centred at 0.3, so it ends at 0.45, just under the
                // red light at 0.47.
                b.Paint(MB::kMetal).Cylinder(0.015f, 0.015f, 0.3f, 6, true, MB::Pose({0, 0.3f, 0}));
            }),
        Hull());
    ModelKit::Part(root, "GlowBeacon", Cached("sm.beacon", [](MB& b) { b.Sphere(0.07f, 3, 8); }),
                   ModelMaterials::NewGlow({1.0f, 0.25f, 0.2f, 1.0f}), {0, 0.47f, 0});
    Collide(root, 0.45f, StarMapModels::kShownLayer);
}

// Dresses a node as a ship of the given faction, 0 to 2, which is also the ShipMesh style. It adds
// no collider and sets no layer, unlike the map's other bodies, so a caller that needs either must
// add it.
void BuildShip(Object& ship, int faction) {
    ModelKit::Show(ship, ShipMesh(faction), ModelMaterials::NewPaint());
    // The flames have to match the nozzles of the chosen hull: four for faction 1, one at the end
    // of the spine for faction 2, and two for faction 0, which lands in the last branch.
    if (faction == 1)
        for (float x : {-0.22f, -0.08f, 0.08f, 0.22f}) Engine(ship, {x, 0, -0.44f}, 0.1f);
    else if (faction == 2)
        Engine(ship, {0, 0, -0.46f}, 0.14f);
    else
        for (float x : {-0.1f, 0.1f}) Engine(ship, {x, 0, -0.45f}, 0.11f);
}

// The behaviour settings of each kind of floating object. Convoys run at most 0.5 and fleets
// at least 0.7, so every convoy is slow enough (below 0.8 x a fleet) to be hunted; points of
// interest, convoys, fleets and distress signals wait for the radar, the hunter is always
// shown; fleets never dock, they circle near a location.
void Settle(Object& root, _SMObjType type) {
    // A case below sets only what differs for its kind; a field it leaves out keeps the default
    // from SMFloatingObject. A change to those defaults therefore reaches these objects too.
    auto& fo = root.AddComponent<SMFloatingObject>();
    fo.type = type;
    switch (type) {
        case _SMObjType::poi:
        case _SMObjType::distress:  // both stand still, hidden from radar until found
            fo.speedMin = fo.speedMax = 0.0f;
            fo.patrol = false;
            fo.alwaysVisible = false;
            fo.alwaysVisibleAfterFound = true;
            fo.enableReset = false;
            break;
        case _SMObjType::civic:
            fo.speedMin = 0.3f;
            // The slowest fleet flies at 0.7, and 0.8 x 0.7 = 0.56, so a top speed of 0.5 keeps
            // the rule above. Raising this, or lowering the fleets' minimum, needs the same sum
            // again.
            fo.speedMax = 0.5f;
            fo.alwaysVisible = false;
            fo.passive = true;
            break;
        case _SMObjType::hostile:
            fo.speedMin = 0.7f;
            fo.speedMax = 0.9f;
            fo.dontDock = true;
            fo.alwaysVisible = false;
            fo.hostileToCivilian = true;
            break;
        case _SMObjType::hunter:
            fo.speedMin = 0.5f;
            fo.speedMax = 0.6f;
            fo.patrol = false;
            fo.enableReset = false;
            break;
        case _SMObjType::location:
            break;
    }
}

// The ping's pulse: it swells from a point to full size and fades out over a second of real
// time, then hides; showing it again starts it anew.
class PingPulse : public engine::Component {
public:
    // Starting over here, and not in a constructor, is what lets one marker be used again: each
    // activation resets the age and shrinks the ring before the next update.
    void OnEnable() override {
        age = 0.0f;
        GetTransform().SetLocalScale(glm::vec3(0.05f));
    }
    void OnUpdate() override {
        // Unscaled time keeps the pulse running at its normal pace while the game's time is slowed
        // or stopped.
        age += engine::Time::UnscaledDeltaTime();
        // The clamp keeps a long frame from overshooting: an age of 1.3 still gives t = 1 and a
        // scale of exactly 2.
        const float t = std::min(age / kLife, 1.0f);
        // The scale grows evenly from 0.05 to 2: halfway, at t = 0.5, it is 1.025. It acts on the
        // root, so the ring of outer radius 1 ends at a radius of 2, and any scale set on the root
        // from outside is overwritten.
        GetTransform().SetLocalScale(glm::vec3(0.05f + 1.95f * t));
        if (t >= 1.0f) GetObject().SetActive(false);
    }

private:
    static constexpr float kLife = 1.0f;
    float age = 0.0f;
};

// The key decides which material is returned, so each colour needs its own key; asking for a known
// key with another colour would not give a second material.
std::shared_ptr<engine::Material> MarkerGlow(const char* key, const glm::vec4& color) {
    return ModelCache::Material(key, [color] { return ModelMaterials::NewGlow(color); });
}

// The key names both the ring's mesh and its glow material. Neither the radii nor the colour are
// part of it, so a ring that differs in any of them needs a new key.
void FlatRing(Object& root, const std::string& name, float inner, float outer,
              const glm::vec4& color, const char* key) {
    auto& ring =
        ModelKit::Part(root, name,
                       Cached(std::string("sm.marker.ring.") + key,
                              [=](MB& b) {
                                  b.Ring(inner, outer, 40);
                                  // The copy turned upside down makes the ring visible from below
                                  // as well as from above.
                                  b.Ring(inner, outer, 40, MB::Pose({0, 0, 0}, {180, 0, 0}));
                              }),
                       MarkerGlow(key, color));
    ring.castShadows = false;
}
}  // namespace

const std::vector<engine::Blueprint>& StarMapModels::Locations() {
    // The list is made once, on the first call, and lives until the program ends, so references to
    // it stay valid. Entries 0 to 5 are the planets, 6 is the station and 7 the outpost.
    static const std::vector<engine::Blueprint> list = [] {
        std::vector<engine::Blueprint> out;
        // `v` is captured by value because the builder can run long after the loop has ended.
        for (int v = 0; v < 6; ++v)
            out.push_back({"Location_Planet" + std::to_string(v), [v](Object& r) {
                               Planet(r, v);
                               r.AddComponent<SMLocation>();
                           }});
        out.push_back({"Location_Station", [](Object& r) {
                           Station(r);
                           r.AddComponent<SMLocation>();
                       }});
        out.push_back({"Location_Outpost", [](Object& r) {
                           Outpost(r);
                           r.AddComponent<SMLocation>();
                       }});
        return out;
    }();
    return list;
}

// Each kind of floating object stands on a flat ring of its own colour, so that the kinds tell
// apart at the map's view where the small models alone do not.
static void Halo(Object& root, int type) {
    // Indexed by the same numbers that FloatingObject switches on, with entry 0 only filling the
    // gap. The index is not checked, so `type` must be 1 to 5, and a new kind needs a colour here
    // as well as a case there.
    static const glm::vec4 kColors[6] = {
        {0, 0, 0, 0},
        {0.45f, 0.6f, 1.0f, 1.0f},   // point of interest: blue
        {0.35f, 1.0f, 0.5f, 1.0f},   // convoy: green
        {1.0f, 0.15f, 0.12f, 1.0f},  // pirate fleet: red
        {1.0f, 0.5f, 0.0f, 1.0f},    // distress signal: orange
        {0.95f, 0.3f, 1.0f, 1.0f},   // hunter squadron: magenta
    };
    // Dimmed, so that the glow keeps its hue instead of blooming to white.
    const glm::vec4 c = kColors[type];
    // Only the colour is dimmed, not the alpha: the hunter's {0.95, 0.3, 1.0} becomes {0.57, 0.18,
    // 0.6}. The temporary key string lasts until this call returns, so the pointer must not be
    // kept beyond it.
    FlatRing(root, "Halo", 0.5f, 0.6f, glm::vec4(glm::vec3(c) * 0.6f, c.a),
             ("halo" + std::to_string(type)).c_str());
    // FlatRing returns nothing, so the ring is looked up by the name it was just given; the two
    // names must match, as the result is used without a check. The ring is lowered so that it lies
    // under the models.
    root.GetTransform().Find("Halo")->SetLocalPosition({0.0f, -0.15f, 0.0f});
}

// Maps the numbers 1 to 5 to blueprints; any other number gives an empty one, which callers must
// expect. Halo comes before the body in each builder, so that the Collide call at the body's end
// puts the ring on the same layer.
engine::Blueprint StarMapModels::FloatingObject(int type) {
    switch (type) {
        case 1:
            return {"SM_POI", [](Object& r) {
                        Halo(r, 1);
                        Poi(r);
                        Settle(r, _SMObjType::poi);
                    }};
        case 2:
            return {"SM_Convoy", [](Object& r) {
                        Halo(r, 2);
                        // One freighter leads at positive z and two follow, set slightly unevenly.
                        // The glow's alpha of 0 leaves the ships without lights.
                        Group(r, 2, {{0, 0, 0.25f}, {-0.3f, 0, -0.2f}, {0.3f, 0, -0.25f}},
                              {0, 0, 0, 0});
                        Settle(r, _SMObjType::civic);
                    }};
        case 3:
            return {"SM_Pirates", [](Object& r) {
                        Halo(r, 3);
                        Group(r, 3,
                              {{0, 0, 0.2f}, {-0.28f, 0.05f, -0.15f}, {0.28f, -0.05f, -0.15f}},
                              {1.0f, 0.2f, 0.15f, 1.0f});
                        Settle(r, _SMObjType::hostile);
                    }};
        case 4:
            return {"SM_Distress", [](Object& r) {
                        Halo(r, 4);
                        Distress(r);
                        Settle(r, _SMObjType::distress);
                    }};
        case 5:
            return {
                "SM_Hunter", [](Object& r) {
                    Halo(r, 5);
                    // Two interceptors side by side, the left one a little ahead, both with an
                    // orange light.
                    Group(r, 4, {{-0.18f, 0, 0.05f}, {0.18f, 0, -0.05f}}, {1.0f, 0.5f, 0.1f, 1.0f});
                    Settle(r, _SMObjType::hunter);
                }};
        default:
            return {};
    }
}

engine::Blueprint StarMapModels::ShipModel(int faction) {
    // Refuses numbers outside 0 to 2 with an empty blueprint, since ShipMesh would otherwise hand
    // out a raider or interceptor hull. Names count from 1, so faction 0 is "Ship1", as in
    // PlayerShip.
    if (faction < 0 || faction > 2) return {};
    return {"Ship" + std::to_string(faction + 1), [faction](Object& r) { BuildShip(r, faction); }};
}

const engine::Blueprint& StarMapModels::PlayerShip() {
    static const engine::Blueprint bp{
        "PlayerShip", [](Object& root) {
            // All three hulls are built on the same spot and left active, so showing just one is
            // up to the code that uses the blueprint, which can tell them apart by the names
            // "Ship1" to "Ship3".
            for (int f = 0; f < 3; ++f)
                BuildShip(ModelKit::Node(root, "Ship" + std::to_string(f + 1)), f);
            auto& icon = ModelKit::Part(
                root, "Icon",
                Cached("sm.icon",
                       [](MB& b) {
                           b.Paint({0.4f, 0.9f, 1.0f, 0.9f}).Ring(0.32f, 0.38f, 24);
                           b.Paint({0.4f, 0.9f, 1.0f, 0.9f})
                               .Wedge({0.2f, 0.02f, 0.25f}, MB::Pose({0, 0, 0.05f}, {0, 180, 0}));
                       }),
                ModelCache::Material("mat.sm.icon", [] {
                    auto m =
                        std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "ShipIcon");
                    // The paint's alpha of 0.9 has an effect only with blending on. Depth writes
                    // are off so that the see-through icon does not hide things drawn after it,
                    // and culling is off so that it shows from both sides.
                    m->blend = engine::BlendMode::Alpha;
                    m->depthWrite = false;
                    m->cullBackFaces = false;
                    return m;
                }));
            icon.castShadows = false;
            // The trail starts at z = -0.45, level with the engine flames, and has a node of its
            // own, apart from the three hulls.
            Object& travel = ModelKit::Node(root, "Travel", {0, 0, -0.45f});
            auto& trail = travel.AddComponent<engine::TrailRenderer>();
            trail.time = 0.8f;
            trail.startWidth = 0.12f;
            trail.startColor = {0.5f, 0.8f, 1.0f, 0.8f};
            // The end colour has alpha 0, so the trail thins out to nothing over its 0.8 seconds
            // instead of ending in a hard edge.
            trail.endColor = {0.3f, 0.5f, 1.0f, 0.0f};
            trail.SetSharedMaterial(ModelMaterials::Sparks());
        }};
    return bp;
}

const engine::Blueprint& StarMapModels::PingMarker() {
    static const engine::Blueprint bp{
        "SM_PingMarker", [](Object& root) {
            FlatRing(root, "Ring", 0.9f, 1.0f, {0.4f, 1.0f, 0.6f, 1.0f}, "ping");
            // The pulse sits on the root, the object that it scales and switches off, so the ring
            // beneath follows it.
            root.AddComponent<PingPulse>();
        }};
    return bp;
}

const engine::Blueprint& StarMapModels::HoverMarker() {
    static const engine::Blueprint bp{
        "SM_HoverMarker", [](Object& root) {
            // The inner radius of 1.15 keeps the ring clear of the largest location collider,
            // which has a radius of 0.9.
            FlatRing(root, "Ring", 1.15f, 1.25f, {0.6f, 0.9f, 1.0f, 1.0f}, "hover");
        }};
    return bp;
}

const engine::Blueprint& StarMapModels::ShopMarker() {
    static const engine::Blueprint bp{
        "SM_ShopMarker", [](Object& root) {
            // A coin standing over the station's right shoulder.
            ModelKit::Part(
                root, "Coin",
                Cached(
                    "sm.marker.coin",
                    [](MB& b) {
                        // The turn about x stands the coin on its edge, with its round faces
                        // towards plus and minus z.
                        b.Cylinder(0.16f, 0.16f, 0.05f, 16, true, MB::Pose({0, 0, 0}, {90, 0, 0}));
                    }),
                MarkerGlow("shop", {1.0f, 0.85f, 0.3f, 1.0f}), {0.9f, 0.9f, 0})
                .castShadows = false;
        }};
    return bp;
}

const engine::Blueprint& StarMapModels::JobMarker() {
    static const engine::Blueprint bp{
        "SM_JobMarker", [](Object& root) {
            // An exclamation mark over the object.
            ModelKit::Part(
                root, "Mark",
                Cached("sm.marker.job",
                       [](MB& b) {
                           // The bar spans -0.04 to 0.28 and the dot below it -0.21 to -0.11,
                           // which leaves a gap of 0.07. With the part raised to 1.25, the dot's
                           // lower edge is at 1.04, above the location colliders.
                           b.BevelBox({0.1f, 0.32f, 0.1f}, 0.02f, MB::Pose({0, 0.12f, 0}));
                           b.BevelBox({0.1f, 0.1f, 0.1f}, 0.02f, MB::Pose({0, -0.16f, 0}));
                       }),
                MarkerGlow("job", {1.0f, 0.55f, 0.15f, 1.0f}), {0, 1.25f, 0})
                .castShadows = false;
        }};
    return bp;
}

const engine::Blueprint& StarMapModels::QuestMarker() {
    static const engine::Blueprint bp{
        "SM_QuestMarker", [](Object& root) {
            // A gold diamond turned on its point.
            ModelKit::Part(
                root, "Diamond",
                Cached(
                    "sm.marker.quest",
                    [](MB& b) {
                        // Turning the cube by 45 degrees about both x and z brings it off its flat
                        // faces, which gives the diamond outline.
                        b.BevelBox({0.26f, 0.26f, 0.26f}, 0.02f, MB::Pose({0, 0, 0}, {45, 0, 45}));
                    }),
                MarkerGlow("quest", {1.0f, 0.9f, 0.2f, 1.0f}), {0, 1.3f, 0})
                .castShadows = false;
        }};
    return bp;
}

}  // namespace Korvane
