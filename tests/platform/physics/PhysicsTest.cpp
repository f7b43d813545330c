/*
 * Builds small scenes of box, sphere, capsule and hexagonal colliders and checks what ray casts
 * and sphere overlaps report about them: which collider is met, how far away, where, with what
 * normal and in what order. A test places objects through the helpers or by hand, queries the
 * static Physics functions straight away without running a frame, and compares the answer with
 * distances worked out from the shapes' sizes. The scene lives in the shared world rather than in
 * the test, so a collider left standing would be met by later queries too. The last tests tie the
 * rays to the camera and to copied objects.
 */
#include "support/KorvaneTest.h"

#include "platform/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HexCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <functional>

using namespace engine;

namespace {

// Returns the collider as its base type, so that a test can go on to move, disable or destroy it
// through the reference. The size is the full extent: a side of 1 reaches 0.5 from the centre.
Collider& Box(const std::string& name, const glm::vec3& pos, const glm::vec3& size, int layer = 0) {
    Object& o = Object::Create(name);
    o.GetTransform().SetPosition(pos);
    o.SetLayer(layer);
    return o.AddComponent<BoxCollider>(size);
}

Collider& Sphere(const std::string& name, const glm::vec3& pos, float r, int layer = 0) {
    Object& o = Object::Create(name);
    o.GetTransform().SetPosition(pos);
    o.SetLayer(layer);
    return o.AddComponent<SphereCollider>(r);
}

// Keeps the order of the hits, so comparing the result with a list checks the order in which
// colliders are met as well as which ones.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->GetObject().Name());
    return out;
}

const glm::vec3 kDown(0, -1, 0);
const glm::vec3 kForward(0, 0, 1);

}  // namespace

// Tests add colliders without removing them at the end, so each counts on starting in a world that
// holds none from an earlier test.
class PhysicsTest : public KorvaneTest {};

// The box has no thickness in Y, so both of its faces lie at y = 0 and the normal has to come from
// the side the ray arrives on: up for a ray from above, down for one from below.
TEST_F(PhysicsTest, FlatPickingBoxIsMetFromAboveAndBelow) {
    Box("Pick", {0, 0, 0}, {5000, 0, 5000});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, -7}, kDown, &hit));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({3, -4, -7}, {0, 1, 0}, &hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
    // Far out on the plane, with a slanted camera-like ray.
    ASSERT_TRUE(Physics::Raycast({0, 20, -20}, glm::normalize(glm::vec3(1, -1, 1)), &hit));
    // The ray falls 20 units at equal steps in x, y and z, so from (0, 20, -20) it lands at (20,
    // 0, 0).
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 20.0f, 1e-3f);
}

TEST_F(PhysicsTest, RayStartingInsideAColliderPassesThroughIt) {
    struct Case {
        const char* shape;
        // The lambdas spell out their return type because a deduced one would drop the reference
        // and return a Collider by value.
        std::function<Collider&(const glm::vec3&)> make;
    };
    const std::vector<Case> cases = {
        {"box",
         [](const glm::vec3& p) -> Collider& {
             return Box("Inner", p, {1, 1, 1});
         }},
        {"sphere", [](const glm::vec3& p) -> Collider& { return Sphere("Inner", p, 0.5f); }},
        {"capsule",
         [](const glm::vec3& p) -> Collider& {
             Object& o = Object::Create("Inner");
             o.GetTransform().SetPosition(p);
             return o.AddComponent<CapsuleCollider>();
         }},
        {"hex",
         [](const glm::vec3& p) -> Collider& {
             Object& o = Object::Create("Inner");
             o.GetTransform().SetPosition(p);
             auto& h = o.AddComponent<HexCollider>();
             h.height = 1.0f;
             return h;
         }},
    };
    for (const Case& c : cases) {
        // Without this the shapes of the previous case would still stand at the same places and
        // could be met instead of the new one.
        World::Clear();
        c.make({0, 0, 0});
        Box("Behind", {0, 0, 5}, {1, 1, 1});
        RaycastHit hit;
        // The start, 0.1 past the centre, is inside the shape under test, so the first hit must be
        // the box behind it, whose near face is at z = 4.5.
        ASSERT_TRUE(Physics::Raycast({0, 0, 0.1f}, kForward, &hit)) << c.shape;
        EXPECT_EQ(hit.collider->GetObject().Name(), "Behind") << c.shape;
        EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0.1f}, kForward, 100.0f)),
                  std::vector<std::string>{"Behind"})
            << c.shape;
        // From outside, the same shape is met first.
        ASSERT_TRUE(Physics::Raycast({0, 0, -3}, kForward, &hit)) << c.shape;
        EXPECT_EQ(hit.collider->GetObject().Name(), "Inner") << c.shape;
    }
}

// The wall is 0.2 thick around z = 0.5, so its near face is at z = 0.4, which the lengths below
// are chosen around.
TEST_F(PhysicsTest, RaysOfNoLengthOrDirectionMeetNothing) {
    Box("Wall", {0, 0, 0.5f}, {2, 2, 0.2f});
    RaycastHit hit;
    for (float length : {0.0f, -1.0f, -1e9f}) {
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, &hit, length)) << length;
        EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, kForward, length).empty()) << length;
    }
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, glm::vec3(0.0f), &hit));
    // The length limit is exact: the face is 0.4 away.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, &hit, 0.39f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, kForward, &hit, 0.41f));
    // The direction need not be of unit length; distances stay in world units.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 5}, &hit));
    // A distance counted in lengths of the given direction would be 0.08 here (0.4 / 5).
    EXPECT_NEAR(hit.distance, 0.4f, 1e-4f);
}

TEST_F(PhysicsTest, CollidersMadeMovedOrRemovedThisFrameCountAtOnce) {
    // No frame runs between the changes and the queries.
    Collider& box = Box("Fresh", {0, 0, 3}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, &hit));
    // The near face is half a side before the centre: 3 - 0.5 = 2.5, and 6 - 0.5 = 5.5 after the
    // move.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    box.GetTransform().SetPosition({0, 0, 6});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, &hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, &hit));
    // Each switch is turned back on before the next is tried, so that every miss has a single
    // cause.
    box.SetEnabled(true);
    box.GetObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, &hit));
    box.GetObject().SetActive(true);
    // The reference `box` must not be used after this; the overlap below looks by position, where
    // the box last stood.
    Object::DestroyNow(&box.GetObject());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, &hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 6}, 2.0f).empty());
}

TEST_F(PhysicsTest, LayerMasksChooseWhatRaysMeet) {
    // The four walls stand one behind another along the ray, so the expected lists below are in
    // order of distance.
    Box("Ignored", {0, 0, 1}, {1, 1, 0.2f}, Physics::kIgnoreRaycastLayer);
    Box("HalfCover", {0, 0, 2}, {1, 1, 0.2f}, 27);
    Box("Tile", {0, 0, 3}, {1, 1, 0.2f}, 28);
    Box("FullCover", {0, 0, 4}, {1, 1, 0.2f}, 26);
    struct Case {
        const char* what;
        std::uint32_t mask;
        std::vector<std::string> hits;
    };
    // A mask made by complement holds every layer but the named one, so "all but tiles" meets the
    // ignored layer that the default mask leaves out.
    const std::vector<Case> cases = {
        {"default", Physics::kDefaultRaycastLayers, {"HalfCover", "Tile", "FullCover"}},
        {"everything", LayerMask::kEverything, {"Ignored", "HalfCover", "Tile", "FullCover"}},
        {"cover only", LayerMask::Of({26, 27}), {"HalfCover", "FullCover"}},
        {"all but tiles", ~LayerMask::Of(28), {"Ignored", "HalfCover", "FullCover"}},
        {"nothing", LayerMask::kNothing, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, kForward, 10.0f, c.mask)), c.hits) << c.what;
        RaycastHit hit;
        const bool any = Physics::Raycast({0, 0, 0}, kForward, &hit, 10.0f, c.mask);
        // Stops the test on a mismatch, since front() below may not be called on an empty list.
        ASSERT_EQ(any, !c.hits.empty()) << c.what;
        if (any) {
            EXPECT_EQ(hit.collider->GetObject().Name(), c.hits.front()) << c.what;
        }
    }
}

TEST_F(PhysicsTest, AllHitsWithAnIgnoreListDecideWhetherSightIsBlocked) {
    // A unit of two colliders stands between the viewer and the target, then moves aside.
    Collider& body = Box("Body", {0, 0.5f, 3}, {0.8f, 1, 0.8f}, 31);
    Collider& shield = Sphere("Shield", {0, 0.6f, 3}, 0.7f, 31);
    // Asks for all hits rather than the nearest, because an ignored collider in front may hide one
    // that does block. Colliders are told apart by address.
    auto blocked = [](const std::vector<const Collider*>& ignore) {
        for (const RaycastHit& h :
             Physics::RaycastAll({0, 0.1f, 0}, kForward, 6.0f, ~LayerMask::Of(28)))
            if (std::find(ignore.begin(), ignore.end(), h.collider) == ignore.end()) return true;
        return false;
    };
    const auto hits = Physics::RaycastAll({0, 0.1f, 0}, kForward, 6.0f, ~LayerMask::Of(28));
    // At height 0.1 the ray enters the sphere at about z = 2.51 (3 - sqrt(0.49 - 0.25)) and the
    // box at z = 2.6, both within the length of 6.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_LE(hits[0].distance, hits[1].distance);
    EXPECT_TRUE(blocked({}));
    // Ignoring one collider of the unit is not enough: the shield still stands in the way.
    EXPECT_TRUE(blocked({&body}));
    EXPECT_FALSE(blocked({&body, &shield}));
    body.GetTransform().SetPosition({3, 0.5f, 3});
    shield.GetTransform().SetPosition({3, 0.6f, 3});
    EXPECT_FALSE(blocked({}));
}

// A collider counts by its nearest point, not its centre, and touching is enough: "Edge" is
// exactly 8 away and is found, while "Far" comes no nearer than 9 - 0.5 = 8.5.
TEST_F(PhysicsTest, SphereOverlapFindsCollidersThatTouchTheBall) {
    Sphere("Near", {3, 0, 0}, 0.5f, 15);
    Box("Edge", {0, 0, 8.5f}, {1, 1, 1}, 15);  // its face is 8 from the centre
    Sphere("Far", {0, 0, -9}, 0.5f, 15);
    Sphere("OtherLayer", {2, 0, 0}, 0.5f, 11);
    auto names = [](const std::vector<Collider*>& v) {
        std::vector<std::string> out;
        for (const Collider* c : v) out.push_back(c->GetObject().Name());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 8.0f, LayerMask::Of(15))),
              (std::vector<std::string>{"Near", "Edge"}));
    // "OtherLayer" is nearer than "Near" yet expected last: the list is in the order the colliders
    // were made, not by distance.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 8.0f)),
              (std::vector<std::string>{"Near", "Edge", "OtherLayer"}));
    EXPECT_EQ(names(Physics::OverlapSphere({3, 0, 0}, 0.0f, LayerMask::Of(15))),
              std::vector<std::string>{"Near"});  // a centre inside counts
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
}

TEST_F(PhysicsTest, TransformedCollidersFollowRotationAndScale) {
    Object& parent = Object::Create("Parent");
    parent.GetTransform().SetLocalScale({2, 2, 2});
    parent.GetTransform().SetPosition({0, 0, 10});
    Object& child = Object::Create("Child", &parent.GetTransform());
    child.GetTransform().SetLocalEulerAngles({0, 45, 0});
    child.AddComponent<BoxCollider>(glm::vec3(1, 1, 1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, &hit));
    // A cube of side 2 turned 45 degrees shows its edge, sqrt(2) in front of its centre.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-3f);
    // The ray meets the edge shared by two faces and either may be reported; their normals differ
    // in the sign of x, hence the absolute value.
    EXPECT_NEAR(std::abs(hit.normal.x), std::sqrt(0.5f), 1e-3f);
}

TEST_F(PhysicsTest, HexColliderHasCornersAlongItsFirstAxis) {
    Object& o = Object::Create("Tile");
    auto& hex = o.AddComponent<HexCollider>();  // axis Y, corner radius 0.5
    hex.height = 0.2f;
    RaycastHit hit;
    // Along X the hexagon reaches its corner at 0.5; along Z only its edge at 0.433.
    ASSERT_TRUE(Physics::Raycast({-2, 0, 0}, {1, 0, 0}, &hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0, -2}, {0, 0, 1}, &hit));
    // The flat side lies at 0.5 * cos(30 degrees) = 0.4330127 from the centre.
    EXPECT_NEAR(hit.distance, 2.0f - 0.4330127f, 1e-4f);
    // The same offset of 0.45 tells the two axes apart: it is inside the corner's reach of 0.5
    // along X but outside the side's 0.433 along Z.
    EXPECT_TRUE(Physics::Raycast({0.45f, 0, -2}, {0, 0, 1}, &hit));
    EXPECT_FALSE(Physics::Raycast({-2, 0, 0.45f}, {1, 0, 0}, &hit));
    // A tile stood up as the grid makes it (axis Z, turned -90 degrees about X) lies flat.
    Object& tile = Object::Create("GridTile");
    tile.GetTransform().SetPosition({5, 0, 0});
    tile.GetTransform().SetLocalEulerAngles({-90, 0, 0});
    auto& flat = tile.AddComponent<HexCollider>();
    flat.axis = 2;
    flat.height = 0.04f;
    // Centred half its height down its own axis, the tile fills -0.04 to 0 there; the turn points
    // that axis up, so its top is at y = 0.
    flat.center = {0, 0, -0.02f};
    ASSERT_TRUE(Physics::Raycast({5.45f, 3, 0}, kDown, &hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({5, 0.3f, 0.45f}, kDown, &hit, 0.25f)) << "stops 0.05 above";
}

// A round trip: a point on the plane y = 0 is projected to the screen, and the ray back through
// that pixel must land on the same point of the flat box.
TEST_F(PhysicsTest, ScreenPointsBecomeRaysThroughTheCamera) {
    Object& camObj = Object::Create("Cam");
    camObj.GetTransform().SetPosition({2, 8, -6});
    camObj.GetTransform().LookAt({0, 0, 0});
    Camera& cam = camObj.AddComponent<Camera>();
    Box("Pick", {0, 0, 0}, {5000, 0, 5000});
    for (const glm::vec3 target : {glm::vec3(0, 0, 0), glm::vec3(3, 0, 2), glm::vec3(-4, 0, -1)}) {
        const glm::vec3 screen = cam.WorldToScreenPoint(target);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(cam.ScreenPointToRay(glm::vec2(screen)), &hit));
        EXPECT_NEAR(glm::distance(hit.point, target), 0.0f, 1e-2f);
    }
    // The middle of the screen looks along the camera's forward axis.
    const Ray centre = cam.ScreenPointToRay(glm::vec2(640, 360));
    EXPECT_NEAR(glm::dot(centre.direction, camObj.GetTransform().Forward()), 1.0f, 1e-4f);
    // In an orthographic view all rays are parallel, so even a pixel far from the middle looks
    // along the forward axis.
    cam.projection = Camera::Projection::Orthographic;
    const Ray ortho = cam.ScreenPointToRay(glm::vec2(100, 100));
    EXPECT_NEAR(glm::dot(ortho.direction, camObj.GetTransform().Forward()), 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ACopiedObjectsCollidersAreMetAtOnce) {
    Collider& original = Box("Crate", {0, 0, 3}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, &hit));  // the tree is built
    Object& copy = Object::Instantiate(original.GetObject());
    // Moved 5 aside, the copy is the only collider a ray at x = 5 can meet, as the original
    // reaches only to x = 0.5.
    copy.GetTransform().SetPosition({5, 0, 3});
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, kForward, &hit));
    // Compared by address, which tells the copy from the original whatever their names.
    EXPECT_EQ(&hit.collider->GetObject(), &copy);
}
