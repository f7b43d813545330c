/*
 * Builds small object trees, copies them with Object::Instantiate and compares the copy with its
 * source. The components defined here hold plain values and Ref handles, and the tests check that
 * a handle into the copied tree ends up at the matching part of the copy, while a handle to
 * something outside stays as it was. Gunner writes its create and enable hooks to a shared list,
 * which the fixture empties before a test and some tests empty again just before the copy. The
 * later tests cover copying under the source itself, copies of copies, disabled components,
 * collider and material state, and a component type that has no copy constructor.
 */
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ObjectCopy.h"
#include "platform/Ref.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/KorvaneTest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by the tests of this file and written by Gunner's hooks. It lives at namespace scope, so
// entries stay until something clears it.
std::vector<std::string> hooks;

// One number is enough to tell which instance a value came from. It logs nothing, so adding it to
// a tree leaves the hook list as it is.
struct Health : Component {
    int hp = 10;
};

// A component of plain values and handles, as game classes are: it needs no copy code.
struct Gunner : Component {
    int ammo = 3;
    std::string callSign = "A";
    Ref<Object> marker;     // a child added at run time
    Ref<Health> health;     // a sibling component
    Ref<Transform> muzzle;  // a transform inside the tree
    Ref<Object> target;     // something outside the tree
    // Handles inside a container: their storage lies outside the component itself, so a copy has
    // to deal with more than the direct members.
    std::vector<Ref<Component>> watched;
    // The source runs OnCreate as soon as it is built, with marker still empty, so it holds false
    // there. A true value in a copy can therefore only come from the copy's own OnCreate.
    bool markerSeenAtCreate = false;
    void OnCreate() override {
        // The entry uses the object's name at this moment, so the log also shows whether a copy
        // already had its name when its hooks ran.
        hooks.push_back(GetObject().Name() + ":create");
        // Hooks run once the whole copy exists, its handles already turned into it.
        markerSeenAtCreate =
            marker && &marker->GetTransform().Parent()->GetObject() == &GetObject();
    }
    void OnEnable() override { hooks.push_back(GetObject().Name() + ":enable"); }
};

// The unique_ptr member deletes the implicit copy constructor, while default construction still
// works. AddComponent can make one, but it cannot be duplicated.
struct Sealed : Component {
    std::unique_ptr<int> only = std::make_unique<int>(1);
};

class ObjectCopyTest : public KorvaneTest {
protected:
    // The base fixture is set up first. The list is then emptied, since it outlives a single test.
    void SetUp() override {
        KorvaneTest::SetUp();
        hooks.clear();
    }
};

// Every object of a tree, depth first, the root first.
std::vector<const Object*> TreeOf(const Object& root) {
    // An object is followed by the whole subtree of its first child, then of its second, and so
    // on. Two trees of the same shape thus give lists in which equal indices mean equal places,
    // which the comparisons below depend on.
    std::vector<const Object*> out{&root};
    const Transform& t = root.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        auto sub = TreeOf(t.Child(i)->GetObject());
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

}  // namespace

// The source is changed in many ways after its blueprint ran, then copied. Running the blueprint
// again would yield ammo 3, call sign "A" and no Marker child, so the checks can tell a copy of
// the live state from a fresh build.
TEST_F(ObjectCopyTest, LiveObjectCopiesInItsStateOfTheMoment) {
    Object& outside = Object::Create("Enemy");
    Blueprint bp{"Unit", [](Object& root) {
                     root.AddComponent<Health>();
                     root.AddComponent<Gunner>();
                     Object::Create("Barrel", &root.GetTransform());
                 }};
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    Object& src = Object::Instantiate(bp, glm::vec3(1, 0, 2), glm::quat(1, 0, 0, 0));
    auto& gunner = *src.GetComponent<Gunner>();
    // Changes made at run time, after the blueprint ran.
    gunner.ammo = 7;
    gunner.callSign = "Kestrel";
    src.GetComponent<Health>()->hp = 4;
    Object& marker = Object::Create("Marker", &src.GetTransform());
    marker.SetLayer(5);
    marker.SetActive(false);
    marker.GetTransform().SetLocalPosition({0, 2, 0});
    marker.GetTransform().SetLocalEulerAngles({0, 90, 0});
    auto& markerHealth = marker.AddComponent<Health>();
    markerHealth.hp = 99;
    gunner.marker = &marker;
    gunner.health = src.GetComponent<Health>();
    gunner.muzzle = src.GetTransform().Find("Barrel");
    gunner.target = &outside;
    // The first handle leads to a component on a child, the second to a sibling on the same
    // object. The checks below read them by index, so the order counts too.
    gunner.watched = {Ref<Component>(&markerHealth), Ref<Component>(src.GetComponent<Health>())};
    src.SetName("Unit 3");
    // Drops what the source logged when it was created, so that the list compared below holds the
    // copy's hooks alone.
    hooks.clear();

    Object& copy = Object::Instantiate(src);

    EXPECT_EQ(copy.Name(), "Unit 3");
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(1, 0, 2));
    EXPECT_EQ(copy.GetBlueprint(), src.GetBlueprint());
    auto* g = copy.GetComponent<Gunner>();
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g, &gunner);
    EXPECT_EQ(g->ammo, 7);
    EXPECT_EQ(g->callSign, "Kestrel");
    EXPECT_EQ(copy.GetComponent<Health>()->hp, 4);

    // The run-time child: name, layer, active flag, transform and its component.
    ASSERT_EQ(copy.GetTransform().ChildCount(), 2);
    // Barrel came from the blueprint and Marker was added later, and the copy keeps that order. If
    // the blueprint ran on top of the copying, a second Barrel would raise the count of two.
    EXPECT_EQ(copy.GetTransform().Child(0)->GetObject().Name(), "Barrel");
    Object& copyMarker = copy.GetTransform().Child(1)->GetObject();
    EXPECT_EQ(copyMarker.Name(), "Marker");
    EXPECT_EQ(copyMarker.Layer(), 5);
    EXPECT_FALSE(copyMarker.ActiveSelf());
    EXPECT_EQ(copyMarker.GetTransform().LocalPosition(), glm::vec3(0, 2, 0));
    // The angle is read back from a rotation and may differ in its last digits, hence the
    // tolerance. The position is compared exactly.
    EXPECT_NEAR(copyMarker.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    ASSERT_NE(copyMarker.GetComponent<Health>(), nullptr);
    EXPECT_EQ(copyMarker.GetComponent<Health>()->hp, 99);

    // Inner handles point into the copy, the outer one stays.
    EXPECT_EQ(g->marker.Get(), &copyMarker);
    EXPECT_EQ(g->health.Get(), copy.GetComponent<Health>());
    EXPECT_EQ(g->muzzle.Get(), copy.GetTransform().Find("Barrel"));
    EXPECT_EQ(g->target.Get(), &outside);
    ASSERT_EQ(g->watched.size(), 2u);
    // Index 0 must be the Health on the copied Marker and index 1 the one on the copied root. Both
    // handles have the same type, so a mix-up of the two would show only here.
    EXPECT_EQ(g->watched[0].Get(), copyMarker.GetComponent<Health>());
    EXPECT_EQ(g->watched[1].Get(), copy.GetComponent<Health>());
    // The source keeps its own.
    EXPECT_EQ(gunner.marker.Get(), &marker);
    EXPECT_EQ(gunner.health.Get(), src.GetComponent<Health>());

    // Hooks after the whole copy was built; the inactive child's component waits.
    EXPECT_TRUE(g->markerSeenAtCreate);
    // One create and one enable, both under "Unit 3": the name was in place before the hooks ran,
    // and the source did not run its own again.
    EXPECT_EQ(hooks, (std::vector<std::string>{"Unit 3:create", "Unit 3:enable"}));

    // The copy lives on its own: destroying the source leaves its handles whole.
    Object::DestroyNow(&src);
    // A handle that still pointed into the source would read empty now, because handles to
    // destroyed objects do. The target was outside the source's tree and is still alive.
    EXPECT_TRUE(g->marker);
    EXPECT_TRUE(g->health);
    EXPECT_TRUE(g->target);
}

// Without a blueprint there is nothing to rebuild from, so the whole copy has to come from the
// live tree. TreeOf lists it as Row, Icon, Label, Hidden, and those positions are used as indices
// below.
TEST_F(ObjectCopyTest, ObjectWithoutBlueprintCopiesWhole) {
    Object& src = Object::Create("Row");
    src.AddComponent<Health>().hp = 2;
    Object& icon = Object::Create("Icon", &src.GetTransform());
    icon.SetLayer(5);
    icon.GetTransform().SetLocalScale({2, 2, 2});
    Object& label = Object::Create("Label", &icon.GetTransform());
    label.AddComponent<Gunner>().marker = &icon;
    Object& hidden = Object::Create("Hidden", &src.GetTransform());
    hidden.SetActive(false);
    src.SetLayer(3);

    Object& copy = Object::Instantiate(src);

    EXPECT_EQ(copy.GetBlueprint(), nullptr);
    const auto a = TreeOf(src), b = TreeOf(copy);
    // The loop indexes b with positions taken from a, so unequal sizes have to end the test here.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i]->Name());
        EXPECT_NE(a[i], b[i]);
        EXPECT_EQ(b[i]->Name(), a[i]->Name());
        EXPECT_EQ(b[i]->Layer(), a[i]->Layer());
        EXPECT_EQ(b[i]->ActiveSelf(), a[i]->ActiveSelf());
        EXPECT_EQ(b[i]->GetTransform().LocalScale(), a[i]->GetTransform().LocalScale());
        EXPECT_EQ(b[i]->Components().size(), a[i]->Components().size());
    }
    EXPECT_EQ(copy.GetComponent<Health>()->hp, 2);
    // Index 2 is Label, the object that carries the Gunner. Its marker was set to its own parent
    // Icon, which is index 1, so this handle points upwards in the tree.
    const Gunner* g = b[2]->GetComponent<Gunner>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->marker.Get(), b[1]);
}

// A wide and deep tree whose every part holds handles across it, to parts made before and after
// it and to things outside the tree made in between: each handle into the tree meets the part
// of the copy at the same place, each one outside stays.
TEST_F(ObjectCopyTest, EveryHandleAcrossALargeTreeMeetsTheMatchingPartOfTheCopy) {
    constexpr int kParts = 60;
    Object& src = Object::Create("Board");
    std::vector<Object*> parts, outside;
    for (int i = 0; i < kParts; ++i) {
        // A part whose number divides by three goes under the root, another one under the part
        // before it. That gives twenty chains of three: Part0 holds Part1, which holds Part2, then
        // Part3 starts anew under the root.
        Transform* under =
            i % 3 == 0 || parts.empty() ? &src.GetTransform() : &parts.back()->GetTransform();
        parts.push_back(&Object::Create("Part" + std::to_string(i), under));
        parts.back()->AddComponent<Health>().hp = i;
        // Created between one part and the next, at the top level, so that objects inside and
        // outside the tree alternate in creation order.
        outside.push_back(&Object::Create("Outside" + std::to_string(i)));
    }
    // A second loop, because the handles point to parts with higher numbers as well as lower ones,
    // and those must exist first.
    for (int i = 0; i < kParts; ++i) {
        auto& g = parts[static_cast<std::size_t>(i)]->AddComponent<Gunner>();
        // Wraps the number around the sixty parts, so the formulas below may run past the end: for
        // i = 10, i * 7 + 3 is 73 and means part 13.
        const auto at = [&parts](int k) { return parts[static_cast<std::size_t>(k % kParts)]; };
        // The factors 7, 11 and 13 share no divisor with 60, so over the whole loop each formula
        // reaches every part exactly once.
        g.marker = at(i * 7 + 3);
        g.health = at(i * 11 + 5)->GetComponent<Health>();
        // Adding kParts - 1 means the part before this one, and Part0 gets Part59. The sum stays
        // positive, which the modulo in the lambda needs.
        g.muzzle = &at(i + kParts - 1)->GetTransform();
        g.target = outside[static_cast<std::size_t>(i)];
        // One handle into the tree and one out of it in the same vector. The outer one goes to the
        // outside object counted from the far end, 59 for part 0, which gets its Health right
        // here.
        g.watched = {
            Ref<Component>(at(i * 13)->GetComponent<Health>()),
            Ref<Component>(
                &outside[static_cast<std::size_t>(kParts - 1 - i)]->AddComponent<Health>())};
    }

    Object& copy = Object::Instantiate(src);

    const auto a = TreeOf(src), b = TreeOf(copy);
    ASSERT_EQ(a.size(), b.size());
    // Finds an object of the source by address and returns the one at the same index in the copy,
    // or null for an object that is not in the source tree. The callers that dereference the
    // result pass handles known to lie inside.
    const auto inCopy = [&a, &b](const Object* o) -> const Object* {
        for (std::size_t k = 0; k < a.size(); ++k)
            if (a[k] == o) return b[k];
        return nullptr;
    };
    // Starts at 1 because index 0 is Board itself, which has no Gunner.
    for (std::size_t k = 1; k < a.size(); ++k) {
        SCOPED_TRACE(a[k]->Name());
        const Gunner& from = *a[k]->GetComponent<Gunner>();
        const Gunner* g = b[k]->GetComponent<Gunner>();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->marker.Get(), inCopy(from.marker.Get()));
        EXPECT_EQ(g->health.Get(), inCopy(&from.health->GetObject())->GetComponent<Health>());
        EXPECT_EQ(g->muzzle.Get(), &inCopy(&from.muzzle->GetObject())->GetTransform());
        // Compared with the source's own handle and not sent through inCopy, since the target lies
        // outside the tree and must stay the same object.
        EXPECT_EQ(g->target.Get(), from.target.Get());
        ASSERT_EQ(g->watched.size(), 2u);
        EXPECT_EQ(g->watched[0].Get(),
                  inCopy(&from.watched[0]->GetObject())->GetComponent<Health>());
        EXPECT_EQ(g->watched[1].Get(), from.watched[1].Get());
    }
}

// Its copy makes handles as game code may: assigned again after being made, and made for a
// moment only.
struct Rewirer : Component {
    Ref<Object> partner;
    Ref<Object> again;
    std::optional<Ref<Object>> passing;
    // Declaring a copy constructor suppresses the implicit default one, which
    // AddComponent<Rewirer>() needs.
    Rewirer() = default;
    Rewirer(const Rewirer& other) : Component(other), partner(other.partner) {
        // The handle is first aimed at the partner and then at its real value, so the last
        // assignment has to win. In the test these are Right and Left, and a copy that kept the
        // earlier one would be seen.
        again = other.partner;
        again = other.again;
        // This handle is built and destroyed again before the constructor ends. Whatever follows
        // the handles made during a copy must not reach for it afterwards.
        passing = other.partner;
        passing.reset();
    }
};

TEST_F(ObjectCopyTest, HandlesMadeAgainOrForAMomentInACopyLeaveItRight) {
    Object& src = Object::Create("Pair");
    Object& left = Object::Create("Left", &src.GetTransform());
    Object& right = Object::Create("Right", &src.GetTransform());
    auto& r = left.AddComponent<Rewirer>();
    r.partner = &right;
    r.again = &left;
    // The second round copies the same source after the first copy was destroyed and a frame has
    // passed, so anything left over from the first would disturb it.
    for (int round = 0; round < 2; ++round) {
        Object& copy = Object::Instantiate(src);
        const Transform* copyLeft = copy.GetTransform().Find("Left");
        const Transform* copyRight = copy.GetTransform().Find("Right");
        ASSERT_NE(copyLeft, nullptr);
        ASSERT_NE(copyRight, nullptr);
        const auto* c = copyLeft->GetObject().GetComponent<Rewirer>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->partner.Get(), &copyRight->GetObject());
        EXPECT_EQ(c->again.Get(), &copyLeft->GetObject());
        EXPECT_FALSE(c->passing.has_value());
        Object::DestroyNow(&copy);
        Step();
    }
    // Two copies later the source's handles still point at the source's own children.
    EXPECT_EQ(r.partner.Get(), &right);
    EXPECT_EQ(r.again.Get(), &left);
    // The component goes with its tree: the handle is read through a copy that outlives it.
    const Ref<Object> partner = r.partner;
    Object::DestroyNow(&src);
    Step();
    EXPECT_FALSE(partner) << "handles to a destroyed tree read empty";
}

TEST_F(ObjectCopyTest, CopyUnderItsOwnSourceCopiesTheTreeAsItWas) {
    // A marker pool grows by copying its first marker under the first marker's parent; a copy
    // placed under the source itself must not copy itself as well.
    Object& first = Object::Create("Marker");
    Object::Create("Ring", &first.GetTransform());
    // The second argument is the parent of the copy, so the source gains a child while it is being
    // copied.
    Object& copy = Object::Instantiate(first, &first.GetTransform());
    EXPECT_EQ(&copy.GetTransform().Parent()->GetObject(), &first);
    // The copy has Ring alone, while the source now has Ring and the copy. A walk that read the
    // source's children after the copy was attached would go on into the copy.
    EXPECT_EQ(copy.GetTransform().ChildCount(), 1);
    EXPECT_EQ(first.GetTransform().ChildCount(), 2);
}

TEST_F(ObjectCopyTest, CopyOfACopyAndDisabledComponents) {
    Object& src = Object::Create("Src");
    auto& g = src.AddComponent<Gunner>();
    // The component was already created and enabled by AddComponent, so the source logs both hooks
    // before it is switched off. The list is cleared below for that reason.
    g.SetEnabled(false);
    g.health = &src.AddComponent<Health>();
    hooks.clear();
    Object& one = Object::Instantiate(src);
    // Copied from the first copy, not from the source, so the disabled flag and the handle have to
    // survive two steps.
    Object& two = Object::Instantiate(one);
    for (Object* o : {&one, &two}) {
        auto* c = o->GetComponent<Gunner>();
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->IsEnabled());
        EXPECT_EQ(c->health.Get(), o->GetComponent<Health>());
    }
    // The two entries come from one and two, which both carry the copied name "Src".
    EXPECT_EQ(hooks, (std::vector<std::string>{"Src:create", "Src:create"}))
        << "a disabled component is created but not enabled";
}

// Values alone are not enough for engine components: a collider has to be found by raycasts, and a
// material must not be shared once one side changes it. Both are tested through the public calls.
TEST_F(ObjectCopyTest, EngineComponentsOfTheCopyAreRegisteredAndOwnTheirState) {
    Object& src = Object::Create("Crate");
    src.SetLayer(8);
    auto& box = src.AddComponent<BoxCollider>();
    box.size = glm::vec3(2.0f);
    auto& ren = src.AddComponent<MeshRenderer>();
    ren.SetSharedMaterial(std::make_shared<Material>());
    ren.GetMaterial().SetColor("_Color", {1, 0, 0, 1});
    Object& copy = Object::Instantiate(src);
    // Moves the copy ten units away from the source, so that a ray straight down at x = 10 can
    // meet the copy's box alone.
    copy.GetTransform().SetPosition({10, 0, 0});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, &hit, 20.0f));
    EXPECT_EQ(&hit.collider->GetObject(), &copy) << "the copy's collider is in the world";
    EXPECT_EQ(hit.collider->GetObject().Layer(), 8);

    auto* r = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->SharedMaterial(), ren.SharedMaterial()) << "shared until the copy wants its own";
    // Asking for the material to change it gives the copy one of its own. After that the two
    // renderers hold different materials and the source keeps its red.
    r->GetMaterial().SetColor("_Color", {0, 1, 0, 1});
    EXPECT_NE(r->SharedMaterial(), ren.SharedMaterial());
    EXPECT_EQ(ren.GetMaterial().GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    Object::DestroyNow(&copy);
    // No frame runs between the destruction and this ray, so the collider has to leave the physics
    // world at once.
    EXPECT_FALSE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, &hit, 20.0f));
}

// Sealed is added before Health, so the test also shows that copying carries on with the next
// component after leaving one out.
TEST_F(ObjectCopyTest, AComponentThatCannotBeCopiedIsLeftOutWithAWarning) {
    Object& src = Object::Create("Odd");
    src.AddComponent<Sealed>();
    src.AddComponent<Health>();
    Object& copy = Object::Instantiate(src);
    EXPECT_EQ(copy.GetComponent<Sealed>(), nullptr);
    EXPECT_NE(copy.GetComponent<Health>(), nullptr);
    // Exactly one warning: Health copies without any, and Sealed is reported a single time.
    EXPECT_EQ(CountLog(LogLevel::Warning, "cannot be copied"), 1);
}
