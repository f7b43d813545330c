/*
 * Exercises the object tree and the frame loop: lifetimes and handles, the order of component
 * hooks, active flags, transforms, lookups and scene loading. Probe writes its hooks to a shared
 * list as "tag:hook", and many tests clear the list, act or run a frame with Step, and compare
 * what was written. Creation, activation and DestroyNow call hooks at once, whereas start, fixed
 * step, update and late update wait for a frame. A recurring pattern reads a value, changes
 * something further up the tree and reads it again, so that a result kept from the first read
 * would be caught. Several tests run a list of named changes in order, each building on the ones
 * before.
 */
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/KorvaneTest.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Written by Probe and by the hook classes further down, in the order the calls happen. Tests
// compare it whole where the exact order matters and search it where it does not.
std::vector<std::string> hooks;

// Overrides the whole set of hooks used here and does nothing but log them. The tag comes from the
// arguments of AddComponent and keeps several probes apart in one list.
struct Probe : Component {
    std::string tag;
    // The default tag lets a test with a single probe call AddComponent<Probe>() and expect
    // entries such as "p:create".
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void OnCreate() override { hooks.push_back(tag + ":create"); }
    void OnEnable() override { hooks.push_back(tag + ":enable"); }
    void OnStart() override { hooks.push_back(tag + ":start"); }
    void OnUpdate() override { hooks.push_back(tag + ":update"); }
    void OnFixedStep() override { hooks.push_back(tag + ":fixed"); }
    void OnLateUpdate() override { hooks.push_back(tag + ":late"); }
    void OnDisable() override { hooks.push_back(tag + ":disable"); }
    void OnDestroy() override { hooks.push_back(tag + ":destroy"); }
};

// Has no hooks, so it serves where a component is merely looked up, held by a handle or destroyed.
struct Marker : Component {};

class ObjectTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        hooks.clear();
    }
};

}  // namespace

TEST_F(ObjectTest, HandleReadsEmptyAfterDestroyAtFrameEnd) {
    Object& o = Object::Create("unit");
    // One handle to the object and one to a component on it, because both must read empty once the
    // object goes.
    Ref<Object> obj(&o);
    Ref<Marker> comp(&o.AddComponent<Marker>());
    Object::Destroy(&o);
    EXPECT_TRUE(obj) << "a deferred destroy waits for the end of the frame";
    Step();
    // The comparison with nullptr and the conversion to bool are separate operations of Ref, so
    // both are checked.
    EXPECT_TRUE(obj == nullptr);
    EXPECT_TRUE(comp == nullptr);
    EXPECT_FALSE(comp);
}

// Only the parent is destroyed, and no frame is stepped before the checks. The child's handles
// have to be empty at once, and the world must count no objects.
TEST_F(ObjectTest, DestroyNowIsImmediateAndTakesChildren) {
    Object& parent = Object::Create("parent");
    Object& child = Object::Create("child", &parent.GetTransform());
    Ref<Object> c(&child);
    Ref<Marker> m(&child.AddComponent<Marker>());
    Object::DestroyNow(&parent);
    EXPECT_FALSE(c);
    EXPECT_FALSE(m);
    EXPECT_EQ(World::ObjectCount(), 0u);
}

TEST_F(ObjectTest, ChildrenByIndexSkipTheDeadAndEndAtTheCount) {
    Object& parent = Object::Create("parent");
    Transform& t = parent.GetTransform();
    Object& a = Object::Create("a", &t);
    Object& b = Object::Create("b", &t);
    Object& c = Object::Create("c", &t);
    // Removes the middle one of three, the case in which a gap could remain between two living
    // children.
    Object::DestroyNow(&b);
    ASSERT_EQ(t.ChildCount(), 2);
    EXPECT_EQ(t.Child(0), &a.GetTransform());
    EXPECT_EQ(t.Child(1), &c.GetTransform()) << "a destroyed child leaves no gap";
    // Below zero, exactly at the count and beyond it: each index outside 0 to 1 gives null, so a
    // loop may also end on a null child.
    for (const int outside : {-1, 2, 3}) EXPECT_EQ(t.Child(outside), nullptr) << outside;
}

TEST_F(ObjectTest, DestroyingAComponentLeavesTheObject) {
    Object& o = Object::Create("o");
    Ref<Probe> p(&o.AddComponent<Probe>());
    Object::DestroyNow(p.Get());
    EXPECT_FALSE(p);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    // No frame ran, so no start appears. Disable comes before destroy, which lets a component undo
    // what it did on enable before it goes.
    EXPECT_EQ(hooks, (std::vector<std::string>{"p:create", "p:enable", "p:disable", "p:destroy"}));
}

TEST_F(ObjectTest, HookOrderOverTheFirstFrames) {
    // With a fixed step as long as the frame stepped below, that frame holds exactly one fixed
    // step.
    Time::SetFixedDeltaTime(0.02f);
    Object& o = Object::Create("o");
    o.AddComponent<Probe>();
    // Create and enable run inside AddComponent, before any frame.
    EXPECT_EQ(hooks, (std::vector<std::string>{"p:create", "p:enable"}));
    hooks.clear();
    Step(0.02f);
    // Start comes first in the component's first frame, before the fixed step and the updates, so
    // those can rely on it having run.
    EXPECT_EQ(hooks, (std::vector<std::string>{"p:start", "p:fixed", "p:update", "p:late"}));
}

TEST_F(ObjectTest, ComponentOnInactiveObjectWaitsForActivation) {
    Object& o = Object::Create("o");
    // Deactivated before the component is added. The other way round, create and enable would
    // already have run.
    o.SetActive(false);
    o.AddComponent<Probe>();
    Step();
    EXPECT_TRUE(hooks.empty());
    o.SetActive(true);
    // Activation runs the overdue create and then enable inside SetActive, with no frame in
    // between.
    EXPECT_EQ(hooks, (std::vector<std::string>{"p:create", "p:enable"}));
    o.SetActive(false);
    EXPECT_EQ(hooks.back(), "p:disable");
}

// Components that could not start when the frame looked (inactive, disabled) start once they
// can, in creation order with the ones created since, however many frames they waited.
TEST_F(ObjectTest, WaitingComponentsStartOnceTheyCanInCreationOrder) {
    Object& hidden = Object::Create("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Probe>("a");
    Object& plain = Object::Create("plain");
    Probe& off = plain.AddComponent<Probe>("b");
    // Create and enable have run by now, so this one waits for its start as a disabled component,
    // while "a" waits on an inactive object and has not even been created.
    off.SetEnabled(false);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_TRUE(std::find(hooks.begin(), hooks.end(), "a:start") == hooks.end());
    EXPECT_TRUE(std::find(hooks.begin(), hooks.end(), "b:start") == hooks.end());

    hooks.clear();
    // Made and switched on in the order c, b, a, the reverse of creation. The expected order a, b,
    // c can therefore not come from the order of activation.
    Object::Create("later").AddComponent<Probe>("c");
    off.SetEnabled(true);
    hidden.SetActive(true);
    Step();
    std::vector<std::string> starts;
    // Keeps the start entries alone, since the same frame also logs create, enable and the
    // updates.
    for (const std::string& h : hooks)
        if (h.ends_with(":start")) starts.push_back(h);
    EXPECT_EQ(starts, (std::vector<std::string>{"a:start", "b:start", "c:start"}));

    // Under a parent that is activated later, many frames on.
    Object& parent = Object::Create("parent");
    parent.SetActive(false);
    // The child's own flag is on and the parent holds it back, so activating the parent has to
    // reach down to the child's waiting component.
    Object::Create("child", &parent.GetTransform()).AddComponent<Probe>("d");
    for (int i = 0; i < 3; ++i) Step();
    hooks.clear();
    parent.SetActive(true);
    Step();
    EXPECT_TRUE(std::find(hooks.begin(), hooks.end(), "d:start") != hooks.end());
}

// Many components that cannot start (templates, pooled copies) are left out of the start pass:
// activating one tree brings back that tree's only, which then starts in creation order among
// the components made since; the dormant ones can be destroyed while they wait.
TEST_F(ObjectTest, TheStartPassLooksOnlyAtWhatWasActivated) {
    // Keeps the roots by number, so that single trees can be taken out of the pool below.
    std::vector<Object*> pool;
    for (int i = 0; i < 50; ++i) {
        Object& o = Object::Create("pooled");
        o.SetActive(false);
        o.AddComponent<Probe>("pooled" + std::to_string(i));
        // Two probes per tree, one on the root and one on a child that is active itself but lies
        // under an inactive root.
        Object::Create("part", &o.GetTransform()).AddComponent<Probe>("part" + std::to_string(i));
        pool.push_back(&o);
    }
    // New components are first listed without regard to whether they can start: 50 trees with two
    // probes each make 100. The next frame drops the ones that cannot.
    EXPECT_EQ(World::StartPassSize(), 100u);
    Step();
    EXPECT_EQ(World::StartPassSize(), 0u) << "none of them can start: all left out";
    EXPECT_TRUE(hooks.empty());

    // Something else made or activated, and one pooled tree taken out: only those are looked at.
    hooks.clear();
    Object& other = Object::Create("other");
    other.SetActive(false);
    other.AddComponent<Probe>("other");
    // This frame drops "other" from the start pass, so it is dormant like the pool when it is
    // activated below.
    Step();
    other.SetActive(true);
    Object::Create("new").AddComponent<Probe>("new");
    pool[7]->SetActive(true);
    EXPECT_EQ(World::StartPassSize(), 4u) << "other, new, pooled7 and its part";
    Step();
    std::vector<std::string> starts;
    for (const std::string& h : hooks)
        if (h.ends_with(":start")) starts.push_back(h);
    // Creation order, whatever the order of activation.
    EXPECT_EQ(starts, (std::vector<std::string>{"pooled7:start", "part7:start", "other:start",
                                                "new:start"}));
    // Started components leave the pass, and the 98 probes that are still dormant did not come
    // back into it.
    EXPECT_EQ(World::StartPassSize(), 0u);

    // A dormant component enabled again, a pooled tree destroyed while it waits, another
    // deactivated and activated before the pass: each starts once, in creation order.
    hooks.clear();
    // One tree dies at once and the other at the end of the frame. Neither was activated, so
    // neither may show up among the starts.
    Object::DestroyNow(pool[3]);
    Object::Destroy(pool[4]);
    // Disabled while its object is still inactive, then the object is activated, then the
    // component is enabled again. The root probe becomes able to start at the last step, its part
    // already at the second.
    pool[9]->GetComponent<Probe>()->SetEnabled(false);
    pool[9]->SetActive(true);
    pool[2]->SetActive(true);
    // Off and on again before the pass runs: the two probes of this tree could be listed twice,
    // yet may start only once.
    pool[2]->SetActive(false);
    pool[2]->SetActive(true);
    pool[9]->GetComponent<Probe>()->SetEnabled(true);
    Step();
    starts.clear();
    for (const std::string& h : hooks)
        if (h.ends_with(":start")) starts.push_back(h);
    EXPECT_EQ(starts, (std::vector<std::string>{"pooled2:start", "part2:start", "pooled9:start",
                                                "part9:start"}));
    Step();
    EXPECT_EQ(World::StartPassSize(), 0u);
    // Two of the 50 trees are gone, which leaves 48 trees of two objects, and "other" and "new"
    // make it 98.
    EXPECT_EQ(World::ObjectCount(), 2u * 48u + 2u);
}

TEST_F(ObjectTest, ParentActiveFlagCascades) {
    Object& parent = Object::Create("parent");
    Object& child = Object::Create("child", &parent.GetTransform());
    parent.SetActive(false);
    // ActiveSelf is the object's own flag and does not change with the parent. ActiveInHierarchy
    // also needs the parents to be active.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

// The active state read once and then changed from above, by a move or by a copy.
TEST_F(ObjectTest, ActiveInHierarchyFollowsEveryChangeAfterItWasRead) {
    Object& root = Object::Create("root");
    Object& parent = Object::Create("parent", &root.GetTransform());
    Object& child = Object::Create("child", &parent.GetTransform());
    Object& other = Object::Create("other");
    // Reading first matters: a state kept from this read would be out of date after each of the
    // changes that follow.
    EXPECT_TRUE(child.ActiveInHierarchy());
    root.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child moves along with its parent. Its own flag and its direct parent are unchanged, so
    // its state has to follow from a change two levels up.
    parent.GetTransform().SetParent(&other.GetTransform());
    EXPECT_TRUE(child.ActiveInHierarchy()) << "moved out from under the inactive root";
    other.SetActive(false);
    EXPECT_FALSE(parent.ActiveInHierarchy());
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(child.ActiveInHierarchy());
    // The source stands under an inactive object, but its own flag is on. A copy without a parent
    // therefore depends on that flag alone.
    Object& copy = Object::Instantiate(parent);
    EXPECT_TRUE(copy.ActiveInHierarchy()) << "a copy placed at the top is active";
    Object& inactiveCopy = Object::Instantiate(parent, &other.GetTransform());
    EXPECT_TRUE(inactiveCopy.ActiveSelf());
    EXPECT_FALSE(inactiveCopy.ActiveInHierarchy());
}

// The world pose read once, then changed through a grandparent, a reparent and a parent's scale.
TEST_F(ObjectTest, WorldPoseFollowsChangesUpTheChainAfterItWasRead) {
    Object& top = Object::Create("top");
    Object& middle = Object::Create("middle", &top.GetTransform());
    Object& leaf = Object::Create("leaf", &middle.GetTransform());
    middle.GetTransform().SetLocalPosition({1, 0, 0});
    leaf.GetTransform().SetLocalPosition({0, 0, 2});
    EXPECT_NEAR(leaf.GetTransform().Position().x, 1.0f, 1e-5);
    // Moves the grandparent after the leaf was read, so the leaf goes from x = 1 to 5 + 1 = 6.
    top.GetTransform().SetLocalPosition({5, 0, 0});
    EXPECT_NEAR(leaf.GetTransform().Position().x, 6.0f, 1e-5);
    top.GetTransform().SetLocalEulerAngles({0, 90, 0});
    // The leaf's offset from top is (1, 0, 2). A yaw of 90 degrees turns Z into X and X into -Z,
    // which gives (2, 0, -1), and with top at x = 5 the point is (7, 0, -1).
    const glm::vec3 turned = leaf.GetTransform().TransformPoint({0, 0, 0});
    EXPECT_NEAR(turned.x, 7.0f, 1e-4) << "yawed: the leaf's +Z becomes +X";
    EXPECT_NEAR(turned.z, -1.0f, 1e-4);
    Object& elsewhere = Object::Create("elsewhere");
    elsewhere.GetTransform().SetLocalPosition({0, 10, 0});
    // With false the local values stay and the world place changes. The leaf's chain is now (0,
    // 10, 0), (1, 0, 0) and (0, 0, 2), so it lands at (1, 10, 2).
    middle.GetTransform().SetParent(&elsewhere.GetTransform(), false);
    EXPECT_NEAR(leaf.GetTransform().Position().y, 10.0f, 1e-5);
    EXPECT_NEAR(leaf.GetTransform().Position().x, 1.0f, 1e-5);
    elsewhere.GetTransform().SetLocalScale(glm::vec3(3.0f));
    // Column 3 of the matrix is the translation. The offset of 2 below the scaled parent becomes 3
    // * 2 = 6.
    EXPECT_NEAR(leaf.GetTransform().WorldMatrix()[3].z, 6.0f, 1e-5);
    // The point (3, 10, 6) is where the leaf now stands, so in the leaf's own space it is the
    // origin.
    EXPECT_NEAR(leaf.GetTransform().InverseTransformPoint({3, 10, 6}).z, 0.0f, 1e-5);
}

// A world position set under a parent lands there, however the chain above changed since the
// last one was set: each change comes between two placements of the leaf at the same point.
TEST_F(ObjectTest, AWorldPositionSetUnderAParentLandsThereAfterEveryChangeAbove) {
    // Two levels above the leaf, so that a change can come from its direct parent or from the one
    // above, and a separate branch to move the parent to.
    Object& top = Object::Create("top");
    Object& middle = Object::Create("middle", &top.GetTransform());
    Object& leaf = Object::Create("leaf", &middle.GetTransform());
    Object& elsewhere = Object::Create("elsewhere");
    elsewhere.GetTransform().SetLocalPosition({-4, 2, 7});
    elsewhere.GetTransform().SetLocalEulerAngles({10, 20, 30});
    middle.GetTransform().SetLocalPosition({1, 0, 0});
    // The order is part of the test: the changes add up, so later ones meet a chain that is
    // already turned and unevenly scaled. Moving the leaf to the top comes last, because the
    // middle object is no longer above it afterwards.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"the top moves",
         [&] {
             top.GetTransform().SetLocalPosition({5, -3, 2});
         }},
        {"the top turns",
         [&] {
             top.GetTransform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"the parent grows",
         [&] {
             middle.GetTransform().SetLocalScale({2, 3, 0.5f});
         }},
        {"the parent turns",
         [&] {
             middle.GetTransform().SetLocalEulerAngles({45, 0, 15});
         }},
        {"the parent is placed in the world",
         [&] {
             middle.GetTransform().SetPosition({9, 9, 9});
         }},
        {"the parent goes elsewhere",
         [&] { middle.GetTransform().SetParent(&elsewhere.GetTransform(), false); }},
        {"its new parent moves",
         [&] {
             elsewhere.GetTransform().SetLocalPosition({0, 0, -6});
         }},
        {"the leaf goes to the top",
         [&] { leaf.GetTransform().SetParent(&top.GetTransform(), false); }},
    };
    const glm::vec3 target(3.0f, -2.0f, 8.0f);
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Placing the leaf before the change makes it work out the way from world to local once.
        // If that result were kept too long, the second placement would miss the target.
        leaf.GetTransform().SetPosition(target);
        change();
        leaf.GetTransform().SetPosition(target);
        const glm::vec3 at = leaf.GetTransform().Position();
        EXPECT_NEAR(at.x, target.x, 1e-4f);
        EXPECT_NEAR(at.y, target.y, 1e-4f);
        EXPECT_NEAR(at.z, target.z, 1e-4f);
    }
}

// A kept walk over the tree may trust it while the count of tree changes stands still: every
// change of children, their order, components, active flags or lives moves it, and a move alone
// does not. Setting a transform to the value it has is no change at all.
TEST_F(ObjectTest, TreeChangesCountEveryChangeOfShapeAndNoMove) {
    Object& top = Object::Create("top");
    Object& a = Object::Create("a", &top.GetTransform());
    Object& b = Object::Create("b", &top.GetTransform());
    // Set by the first change and destroyed by the sixth. The lambdas capture by reference, so the
    // entries have to run in the order listed.
    Marker* marker = nullptr;
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"component added", [&] { marker = &a.AddComponent<Marker>(); }},
        {"sibling order", [&] { b.GetTransform().SetSiblingIndex(0); }},
        {"reparented", [&] { b.GetTransform().SetParent(&a.GetTransform(), false); }},
        {"deactivated", [&] { a.SetActive(false); }},
        {"activated", [&] { a.SetActive(true); }},
        {"component gone at once", [&] { Object::DestroyNow(marker); }},
        {"its memory freed at the frame's end", [&] { Step(); }},
        {"object gone at once", [&] { Object::DestroyNow(&b); }},
    };
    for (const auto& [what, change] : changes) {
        // Compared for being different and not for growing by one, so a change may move the count
        // by any amount.
        const std::uint64_t before = Object::TreeChanges();
        change();
        EXPECT_NE(Object::TreeChanges(), before) << what;
    }

    const std::uint64_t tree = Object::TreeChanges();
    Transform& t = a.GetTransform();
    // These values differ from the defaults, so the transform really changes here, and the second
    // call with the same values below is a true repeat.
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale(glm::vec3(2.0f));
    EXPECT_EQ(Object::TreeChanges(), tree) << "moves are not changes of shape";
    const glm::mat4 world = t.WorldMatrix();
    // Taken after the world matrix was read, so that the read itself cannot move the count between
    // the two samples.
    const std::uint64_t moves = Transform::ChangeCount();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale(glm::vec3(2.0f));
    // Sets the rotation that was just read, which is bit for bit the same value.
    t.SetLocalRotation(t.LocalRotation());
    EXPECT_EQ(Transform::ChangeCount(), moves) << "the same values move nothing";
    EXPECT_EQ(t.WorldMatrix(), world);
    // A single changed component is enough to count as a move. The parent is at the origin, so the
    // world translation takes over z = 4, and the object's own scale does not touch its own
    // position.
    t.SetLocalPosition({1, 2, 4});
    EXPECT_NE(Transform::ChangeCount(), moves);
    EXPECT_NEAR(t.WorldMatrix()[3].z, 4.0f, 1e-6f);
}

namespace {
// A mark to look for in a tree.
class Mark : public Component {};
}  // namespace

// The search for one component and the search for the list have to agree on what comes first. Each
// case is run with and without inactive objects and compared with the front of the full list.
TEST_F(ObjectTest, TheFirstComponentInATreeIsTheOneTheFullListStartsWith) {
    // Objects 0..5: 0 the root; 1 an inactive child of it with 2 below; 3 a later child with 4
    // below; 5 the last child. Each case marks some of them (an object twice where it repeats).
    const struct {
        std::vector<int> marked;
        int first;  // -1: none
    } cases[] = {{{}, -1},       {{0, 4}, 0}, {{2, 3}, 2}, {{4, 5}, 4},
                 {{5, 5, 3}, 3}, {{5}, 5},    {{1, 2}, 1}};
    for (const auto& c : cases) {
        // A new tree for each case, taken down at the end of the loop, so marks from one case
        // cannot be found in the next.
        Object& root = Object::Create("Root");
        Object* objects[6] = {&root};
        objects[1] = &Object::Create("Hidden", &root.GetTransform());
        objects[2] = &Object::Create("UnderHidden", &objects[1]->GetTransform());
        objects[3] = &Object::Create("Second", &root.GetTransform());
        objects[4] = &Object::Create("UnderSecond", &objects[3]->GetTransform());
        objects[5] = &Object::Create("Last", &root.GetTransform());
        // Hides objects 1 and 2 from the searches that skip inactive ones. For the case {2, 3} the
        // full search finds 2 first and the other one finds 3, and for {1, 2} the other one finds
        // nothing.
        objects[1]->SetActive(false);
        std::vector<Mark*> marks;
        // A number that appears twice puts two marks on the same object. In {5, 5, 3} the marks
        // are also added out of tree order, and the answer is still 3.
        for (int i : c.marked) marks.push_back(&objects[i]->AddComponent<Mark>());
        Mark* found = root.GetComponentInChildren<Mark>(true);
        const std::vector<Mark*> all = root.GetComponentsInChildren<Mark>(true);
        // An empty list has no front, so null stands for it. This also covers the case without any
        // marks.
        EXPECT_EQ(found, all.empty() ? nullptr : all.front());
        const std::vector<Mark*> active = root.GetComponentsInChildren<Mark>();
        EXPECT_EQ(root.GetComponentInChildren<Mark>(), active.empty() ? nullptr : active.front());
        if (c.first < 0)
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_EQ(found ? &found->GetObject() : nullptr, objects[c.first]);
        Object::DestroyNow(&root);
    }
}

// Repeating hooks reach components whatever way their class declares them: overridden by a
// base class, declared private, or only in a derived class of a hookless one.
namespace {
struct UpdatesInBase : Component {
    void OnUpdate() override { hooks.push_back("base:update"); }
};
struct DerivedOfUpdating : UpdatesInBase {};
// The overrides are private, so they cannot be named from outside the class, but a virtual call
// through Component still reaches them.
class PrivateHooks : public Component {
    void OnUpdate() override { hooks.push_back("private:update"); }
    void OnLateUpdate() override { hooks.push_back("private:late"); }
};
struct Hookless : Component {};
// The hook first appears below a class that has none, so looking at the base class alone would
// miss it.
struct DerivedWithHook : Hookless {
    void OnFixedStep() override { hooks.push_back("derived:fixed"); }
};
}  // namespace

TEST_F(ObjectTest, RepeatingHooksReachEveryWayAClassDeclaresThem) {
    Time::SetFixedDeltaTime(0.5f);  // one fixed step in each frame below
    Object& o = Object::Create("holder");
    o.AddComponent<DerivedOfUpdating>();
    o.AddComponent<PrivateHooks>();
    o.AddComponent<Hookless>();
    o.AddComponent<DerivedWithHook>();
    Step(0.5f);
    // Membership is enough here. The exact order is checked once, on the copy at the end.
    const auto has = [](const std::string& h) {
        return std::find(hooks.begin(), hooks.end(), h) != hooks.end();
    };
    EXPECT_TRUE(has("base:update"));
    EXPECT_TRUE(has("private:update"));
    EXPECT_TRUE(has("private:late"));
    EXPECT_TRUE(has("derived:fixed"));
    hooks.clear();
    Object& copy = Object::Instantiate(o);
    // Switching the original off means that whatever the next frame logs can only come from the
    // copy.
    o.SetActive(false);
    Step(0.5f);
    // The passes run one after another over the components: fixed step, then update, then late
    // update. Within the update pass the base class's component comes first, as it was added
    // first.
    EXPECT_EQ(hooks, (std::vector<std::string>{"derived:fixed", "base:update", "private:update",
                                               "private:late"}))
        << "the copy's components keep their hooks: " << copy.Name();
}

// The frame's passes are kept from one frame to the next while nothing changes; a component
// switched by an earlier one's update within a pass is heard, or not, in that same pass, as
// every later one is after it, and so in every frame after.
TEST_F(ObjectTest, ComponentsSwitchedDuringAPassAreHeardAsTheyAreThen) {
    struct Switcher : Component {
        std::function<void()> act;
        void OnUpdate() override {
            hooks.push_back("switch:update");
            // Takes the action out of the member before calling it, so it runs in one update and
            // the member is empty afterwards. It also lets the action end without the next frame
            // repeating it.
            if (act) std::exchange(act, nullptr)();
        }
    };
    struct Case {
        const char* name;
        std::function<void(Object& later, Probe& probe)> change;
        // Whether "later" gets its update in the same frame in which the switch acted. The next
        // field says the same of the frame after.
        bool heardThen;
        bool heardAfter;
    };
    const std::vector<Case> cases = {
        {"deactivated", [](Object& o, Probe&) { o.SetActive(false); }, false, false},
        {"disabled", [](Object&, Probe& p) { p.SetEnabled(false); }, false, false},
        {"destroyed", [](Object& o, Probe&) { Object::DestroyNow(&o); }, false, false},
        {"left alone", [](Object&, Probe&) {}, true, true},
        {"a stranger made", [](Object&, Probe&) { Object::Create("stranger"); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created first, so its update comes before those of "later" and "third" in the pass, and
        // the change hits components whose turn is still to come.
        Switcher& s = Object::Create("switch").AddComponent<Switcher>();
        Object& later = Object::Create("later");
        Probe& probe = later.AddComponent<Probe>("later");
        // In the destroyed case the plain references dangle, so this handle is asked before they
        // are used again.
        const Ref<Object> laterRef(&later);
        Object::Create("third").AddComponent<Probe>("third");
        for (int f = 0; f < 3; ++f) Step();  // started, and the tree standing still
        s.act = [&] { c.change(later, probe); };
        hooks.clear();
        Step();
        // Counts instead of searching, so that a component updated twice in one pass is caught as
        // well.
        const auto heard = [](const char* what) {
            return std::count(hooks.begin(), hooks.end(), what);
        };
        EXPECT_EQ(heard("later:update"), c.heardThen ? 1 : 0);
        // The component behind the switched one still gets its turn exactly once, so dropping
        // "later" neither skips nor repeats a neighbour.
        EXPECT_EQ(heard("third:update"), 1) << "the rest of the pass";
        hooks.clear();
        Step();
        EXPECT_EQ(heard("later:update"), c.heardAfter ? 1 : 0);
        EXPECT_EQ(heard("third:update"), 1);
        // The reverse: switched on again during a pass.
        if (laterRef && (!later.ActiveSelf() || !probe.IsEnabled())) {
            // Turns on both the object and the component, so one action can reverse the
            // deactivated and the disabled case.
            s.act = [&] {
                later.SetActive(true);
                probe.SetEnabled(true);
            };
            hooks.clear();
            Step();
            EXPECT_EQ(heard("later:update"), 1) << "switched on before its turn";
        }
        // Empties the world so that the switch and probes of this case are not updated in the next
        // one.
        World::Clear();
        Step();
    }
}

TEST_F(ObjectTest, BlueprintAwakensOnlyOnceBuiltAndCopiesRerunIt) {
    // The check inside the builder runs after both probes were added, so a hook called from
    // AddComponent would already be in the list.
    Blueprint bp{"Mech", [](Object& root) {
                     root.AddComponent<Probe>("root");
                     Object& arm = Object::Create("Arm", &root.GetTransform());
                     arm.AddComponent<Probe>("arm");
                     EXPECT_TRUE(hooks.empty()) << "hooks wait until the whole tree is built";
                 }};
    Object& a = Object::Instantiate(bp, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    // Create and enable come in pairs, object by object from the root down, and not all creates
    // before all enables.
    EXPECT_EQ(hooks,
              (std::vector<std::string>{"root:create", "root:enable", "arm:create", "arm:enable"}));
    EXPECT_EQ(a.GetTransform().Position(), glm::vec3(1, 2, 3));
    // Name, layer and scale are changed after the blueprint ran, so the copy can have them only
    // from the live object.
    a.SetName("Mech 7");
    a.SetLayer(31);
    a.GetTransform().SetLocalScale(glm::vec3(2.0f));
    // Needed before the copy as well, since the builder expects an empty list if it is run again.
    hooks.clear();
    Object& b = Object::Instantiate(a);
    EXPECT_EQ(b.Name(), "Mech 7");
    EXPECT_EQ(b.Layer(), 31);
    EXPECT_EQ(b.GetTransform().LocalScale(), glm::vec3(2.0f));
    ASSERT_NE(b.GetTransform().Find("Arm"), nullptr);
    EXPECT_NE(b.GetTransform().Find("Arm")->GetObject().GetComponent<Probe>(), nullptr);
}

// A probe that also walks another tree from one of its hooks.
struct Nester : Probe {
    using Probe::Probe;
    // Extra actions that a test may attach. An empty one is skipped, so a Nester without them
    // behaves like a plain Probe.
    std::function<void()> onCreate, onDisable;
    void OnCreate() override {
        // Logs before acting, so the nested walk's entries come after this component's own.
        Probe::OnCreate();
        if (onCreate) onCreate();
    }
    void OnDisable() override {
        Probe::OnDisable();
        if (onDisable) onDisable();
    }
};

// A root with two children, a probe on each, tagged `tag` 0 to 2; the first is a Nester.
Object& ThreeProbes(const std::string& tag, Nester** first = nullptr) {
    // The probes are added in tree order, root first, so the tags 0, 1 and 2 are also the order in
    // which a walk down the tree meets them.
    Object& root = Object::Create(tag);
    Nester& n = root.AddComponent<Nester>(tag + "0");
    if (first) *first = &n;
    for (int i = 1; i <= 2; ++i)
        Object::Create(tag + std::to_string(i), &root.GetTransform())
            .AddComponent<Probe>(tag + std::to_string(i));
    return root;
}

// A hook of one tree starts a walk over another tree in the middle of the first walk. The outer
// walk must then go on where it was, so any list it keeps must not be overwritten by the inner
// one. Waking, deactivating and destroying are tested in turn.
TEST_F(ObjectTest, AWalkOverATreeGoesOnOverItAllWhileItsHooksWalkOtherTrees) {
    // Waking: the first hook of a tree instantiates another tree of as many objects, which
    // wakes inside it.
    const Blueprint other{"b", [](Object& root) {
                              for (int i = 0; i < 3; ++i)
                                  Object::Create("b", &root.GetTransform())
                                      .AddComponent<Probe>("b" + std::to_string(i));
                          }};
    const Blueprint first{"a", [&other](Object& root) {
                              Nester* n = nullptr;
                              ThreeProbes("a", &n).GetTransform().SetParent(&root.GetTransform());
                              // Attached after the component was added, yet in time, because hooks
                              // wait until the blueprint has finished building.
                              n->onCreate = [&other] { Object::Instantiate(other); };
                          }};
    Object::Instantiate(first);
    // The whole b tree wakes between a0's create and a0's enable, and a1 and a2 follow as if
    // nothing had come between.
    EXPECT_EQ(hooks,
              (std::vector<std::string>{"a0:create", "b0:create", "b0:enable", "b1:create",
                                        "b1:enable", "b2:create", "b2:enable", "a0:enable",
                                        "a1:create", "a1:enable", "a2:create", "a2:enable"}));

    // Deactivating: the first disable hook of a tree deactivates another tree.
    Object& c = ThreeProbes("c");
    Nester* d0 = nullptr;
    Object& d = ThreeProbes("d", &d0);
    // Tree c is switched off from within d's walk, so its three entries appear between d0 and d1.
    d0->onDisable = [&c] { c.SetActive(false); };
    hooks.clear();
    d.SetActive(false);
    EXPECT_EQ(hooks, (std::vector<std::string>{"d0:disable", "c0:disable", "c1:disable",
                                               "c2:disable", "d1:disable", "d2:disable"}));

    // Destroying: the first disable hook of a dying tree destroys another tree at once.
    d.SetActive(true);
    c.SetActive(true);
    d0->onDisable = [&c] { Object::DestroyNow(&c); };
    hooks.clear();
    Object::DestroyNow(&d);
    // A tree is first disabled as a whole and then destroyed as a whole. Tree c goes through both
    // phases inside d0's disable, before d1 is disabled.
    EXPECT_EQ(hooks,
              (std::vector<std::string>{"d0:disable", "c0:disable", "c1:disable", "c2:disable",
                                        "c0:destroy", "c1:destroy", "c2:destroy", "d1:disable",
                                        "d2:disable", "d0:destroy", "d1:destroy", "d2:destroy"}));
}

TEST_F(ObjectTest, SceneLoadKeepsPersistentObjectsOnly) {
    World::RegisterScene("A", [] { Object::Create("scene-a"); });
    // The loaders just create one object each, whose name tells which scene it came from.
    World::RegisterScene("B", [] { Object::Create("scene-b"); });
    World::LoadScene("A");
    Step();
    Object& keeper = Object::Create("keeper");
    // Marks the object to outlive the change of scene. It is made after scene A was loaded, so it
    // would otherwise go with that scene's objects.
    keeper.MarkPersistent();
    Ref<Object> keep(&keeper);
    auto load = World::LoadSceneAsync("B");
    // One frame is enough to make progress but not to finish, so a caller has to wait for done.
    Step();
    EXPECT_FALSE(load->done);
    EXPECT_GT(load->progress, 0.0f);
    // Steps frames until the load reports done. The limit makes a load that hangs fail the test
    // instead of blocking it.
    EXPECT_TRUE(RunUntil([&] { return load->done; }, 1.0f));
    EXPECT_TRUE(keep);
    std::vector<std::string> names;
    for (Object* r : World::RootObjects()) names.push_back(r->Name());
    // "scene-a" is gone, and the object that stayed comes before the one the new scene made.
    EXPECT_EQ(names, (std::vector<std::string>{"keeper", "scene-b"}));
    EXPECT_EQ(World::CurrentSceneName(), "B");
}

TEST_F(ObjectTest, FindFirstOfTypeSkipsInactiveObjects) {
    Object& a = Object::Create("a");
    a.AddComponent<Marker>();
    Object& b = Object::Create("b");
    Marker& mb = b.AddComponent<Marker>();
    // The first one made is now inactive, so the search has to pass over it and return the second.
    a.SetActive(false);
    EXPECT_EQ(FindFirstOfType<Marker>(), &mb);
    b.SetActive(false);
    EXPECT_EQ(FindFirstOfType<Marker>(), nullptr);
}

TEST_F(ObjectTest, LookupsUpAndDownTheTree) {
    Object& root = Object::Create("root");
    Marker& m = root.AddComponent<Marker>();
    Object& mid = Object::Create("mid", &root.GetTransform());
    Object& leaf = Object::Create("leaf", &mid.GetTransform());
    leaf.AddComponent<Marker>();
    // The search upwards begins with the object itself, so the leaf finds its own component and
    // not the root's.
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), leaf.GetComponent<Marker>());
    // The middle object has none of its own and goes on to the root.
    EXPECT_EQ(mid.GetComponentInParent<Marker>(), &m);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
    mid.SetActive(false);
    // The leaf is active itself but lies under the inactive middle object, so it is left out
    // unless inactive objects are asked for.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
}

// World matrices are the local matrices (translate, rotate, scale) multiplied down the chain,
// to the bit, however long the chain and wherever in it a change comes; matrices feed the saved
// places, so a last-bit difference would show in the files.
TEST_F(ObjectTest, WorldMatricesAreTheLocalOnesMultipliedDownTheChainToTheBit) {
    // Works the matrix out from the public local values alone. The calls multiply on the right, so
    // a point is scaled first, then rotated, then moved.
    const auto local = [](const Transform& t) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), t.LocalPosition());
        m *= glm::mat4_cast(t.LocalRotation());
        return glm::scale(m, t.LocalScale());
    };
    // Collects the links from the leaf up to the root, then multiplies from the root down.
    // Floating-point products depend on the grouping, so ((A * B) * C) is the one that has to
    // match, not A * (B * C).
    const auto reference = [&](const Transform& t) {
        std::vector<const Transform*> chain;
        for (const Transform* at = &t; at; at = at->Parent()) chain.push_back(at);
        glm::mat4 m = local(*chain.back());
        for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) m = m * local(**it);
        return m;
    };
    // Compares bytes, not values: 0.0 and -0.0 are equal under == but differ here.
    const auto same = [](const glm::mat4& a, const glm::mat4& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    // A chain longer than any kept walk up it, each link placed, turned and scaled off round
    // numbers, some at signed zeros.
    std::vector<Transform*> chain;
    for (int i = 0; i < 40; ++i) {
        Object& o = Object::Create("link", chain.empty() ? nullptr : chain.back());
        Transform& t = o.GetTransform();
        const float f = static_cast<float>(i);
        // Each fifth link sits at signed zeros and the others at uneven numbers: link 1 is at
        // about (-1.2, 0.185, -0.73). Scales stay close to one, so forty of them multiplied remain
        // in a normal range.
        t.SetLocalPosition(i % 5 == 0 ? glm::vec3(-0.0f, 0.0f, -0.0f)
                                      : glm::vec3(0.1f * f - 1.3f, 0.37f / (f + 1.0f), -0.73f * f));
        t.SetLocalEulerAngles({7.3f * f, 13.1f - f, 0.9f * f * f});
        t.SetLocalScale(i % 3 == 0 ? glm::vec3(1.0f) : glm::vec3(1.01f, 0.997f, 1.0f + 0.003f * f));
        chain.push_back(&t);
    }
    // Link 39, at the bottom of the chain, so a change to any link above it has to reach it. Its
    // direct parent is link 38.
    const Transform& leaf = *chain.back();
    // Changes near the top, in the middle and at the bottom, and two at once. They add up, and the
    // cut comes last because it makes link 3 the new root.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"the root moves",
         [&] {
             chain[0]->SetLocalPosition({3.7f, -1.1f, 0.3f});
         }},
        {"a link far up turns",
         [&] {
             chain[5]->SetLocalEulerAngles({1.0f, 2.0f, 3.3f});
         }},
        {"a link in the middle grows",
         [&] {
             chain[21]->SetLocalScale({1.1f, 0.9f, 1.3f});
         }},
        {"the leaf's parent moves",
         [&] {
             chain[38]->SetLocalPosition({0.2f, 0.4f, -0.6f});
         }},
        {"a link near the top and one near the bottom move",
         [&] {
             chain[2]->SetLocalPosition({-2.0f, 0.5f, 1.5f});
             chain[36]->SetLocalEulerAngles({30.0f, 0.0f, -10.0f});
         }},
        {"the chain is cut below the top", [&] { chain[3]->SetParent(nullptr, false); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Read part of the way up first, so that the walk meets links looked at since.
        (void)chain[30]->WorldMatrix();
        // Falls between a read of link 30 and one of link 12. Some links are then up to date and
        // others are not, and the leaf's read has to tell them apart.
        change();
        (void)chain[12]->WorldMatrix();
        EXPECT_TRUE(same(leaf.WorldMatrix(), reference(leaf)));
        // Samples links 0, 7, 14, 21, 28 and 35, so links between the root and the leaf are right
        // as well and not the leaf alone.
        for (std::size_t i = 0; i < chain.size(); i += 7)
            EXPECT_TRUE(same(chain[i]->WorldMatrix(), reference(*chain[i]))) << "link " << i;
        // Nothing changed since the last read, so this one may use what was kept and must still
        // give the same bits.
        EXPECT_TRUE(same(leaf.WorldMatrix(), reference(leaf))) << "read again";
    }
}

TEST_F(ObjectTest, TransformKeepsWorldPlaceWhenReparented) {
    Object& parent = Object::Create("parent");
    // The parent is moved, turned and scaled before the child joins it, so the child's local
    // place, rotation and scale all have to be worked out anew to keep its world pose.
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    Object& child = Object::Create("child");
    child.GetTransform().SetPosition({10, 0, 4});
    // Without the second argument the world pose is kept, the opposite of the calls that pass
    // false.
    child.GetTransform().SetParent(&parent.GetTransform());
    const glm::vec3 p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 4, 1e-4);
    // The parent scales by two, so an unchanged world scale means the child's local scale was
    // halved.
    EXPECT_NEAR(child.GetTransform().LossyScale().x, 1.0f, 1e-5);
    // Parent yawed 90 degrees: a child 4 units ahead in the world sits on the parent's -X.
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, -2.0f, 1e-4);
    const glm::vec3 e = child.GetTransform().EulerAngles();
    EXPECT_NEAR(e.y, 0.0f, 1e-3);
}

TEST_F(ObjectTest, EulerAnglesRoundTrip) {
    Object& o = Object::Create("o");
    // The angles 270 and 350 show that they are read back between 0 and 360, not as -90 and -10.
    // The pitches stay well below 90 degrees, where yaw and roll could no longer be told apart.
    for (const glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350)}) {
        o.GetTransform().SetLocalEulerAngles(e);
        const glm::vec3 back = o.GetTransform().LocalEulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-3);
        EXPECT_NEAR(back.y, e.y, 1e-3);
        EXPECT_NEAR(back.z, e.z, 1e-3);
    }
}

TEST_F(ObjectTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    // Created before the good one, so its exception comes earlier in the same update pass.
    Object::Create("bad").AddComponent<Thrower>();
    auto& after = Object::Create("good").AddComponent<Probe>("good");
    Step();
    Step();
    // Two frames give two errors: the component is not switched off after throwing, and its update
    // is called again in the next frame.
    EXPECT_EQ(CountLog(LogLevel::Error, "boom"), 2);
    // The component after the throwing one still got its update, so the exception ended that
    // single call and not the pass.
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "good:update"), hooks.end());
    (void)after;
}
