#include "support/KorvaneTest.h"

#include "platform/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HexCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>

using namespace engine;

namespace {

// What a query returned, in a form two runs can be compared by.
struct Seen {
    std::vector<std::pair<const Collider*, float>> hits;
    bool operator==(const Seen&) const = default;
};

// The ray casts and overlap tests answer exactly as the plain loop over every collider does:
// same colliders, same order, same distances; whether a ray meets anything, as all its hits say.
void ExpectSameAt(const glm::vec3& at);

class BroadPhaseTest : public KorvaneTest {
protected:
    std::mt19937 rng{7};
    std::vector<Object*> roots;
    std::vector<Collider*> colliders;

    float U(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    glm::vec3 V(float lo, float hi) { return {U(lo, hi), U(lo, hi), U(lo, hi)}; }

    // Parents with children two levels deep, turned and scaled, carrying every kind of shape.
    void MakeScene(int parents) {
        for (int p = 0; p < parents; ++p) {
            Object& root = Object::Create("root");
            root.GetTransform().SetPosition(V(-20, 20));
            root.GetTransform().SetLocalEulerAngles(V(-180, 180));
            roots.push_back(&root);
            Transform* parent = &root.GetTransform();
            for (int depth = 0; depth < 2; ++depth) {
                Object& o = Object::Create("part", parent);
                o.GetTransform().SetLocalPosition(V(-3, 3));
                o.GetTransform().SetLocalScale(glm::vec3(U(0.5f, 2.0f)));
                o.SetLayer(p % 4);
                colliders.push_back(&AddShape(o, (p + depth) % 4));
                parent = &o.GetTransform();
            }
        }
    }

    Collider& AddShape(Object& o, int kind) {
        switch (kind) {
            case 0:
                return o.AddComponent<BoxCollider>(V(0.0f, 3.0f), V(-1, 1));
            case 1: {
                auto& s = o.AddComponent<SphereCollider>(U(0.2f, 2.0f));
                s.center = V(-1, 1);
                return s;
            }
            case 2: {
                auto& h = o.AddComponent<HexCollider>();
                h.radius = U(0.3f, 1.5f);
                h.height = U(0.0f, 0.5f);
                h.axis = static_cast<int>(rng() % 3);
                return h;
            }
            default: {
                auto& c = o.AddComponent<CapsuleCollider>();
                c.radius = U(0.2f, 0.8f);
                c.height = U(0.5f, 3.0f);
                return c;
            }
        }
    }

    // Many rays and balls through the scene, with the tree and without it.
    void ExpectSameAnswers() {
        std::mt19937 queries(11);
        auto u = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(queries);
        };
        for (int q = 0; q < 150; ++q) {
            const glm::vec3 origin(u(-30, 30), u(-30, 30), u(-30, 30));
            glm::vec3 dir(u(-1, 1), u(-1, 1), u(-1, 1));
            if (q % 5 == 0) dir = {0, -1, 0};  // straight down, along an axis
            const float maxDistance = q % 3 == 0 ? u(1, 40) : Physics::kInfinity;
            const std::uint32_t mask = q % 4 == 0 ? 0b0101u : Physics::kDefaultRaycastLayers;
            const glm::vec3 centre(u(-20, 20), u(-20, 20), u(-20, 20));
            const float radius = u(0, 6);
            Seen tree[3], loop[3];
            for (bool on : {true, false}) {
                BroadPhase::SetEnabled(on);
                Seen* seen = on ? tree : loop;
                RaycastHit hit;
                if (Physics::Raycast(origin, dir, &hit, maxDistance, mask))
                    seen[0].hits.emplace_back(hit.collider, hit.distance);
                for (const RaycastHit& h : Physics::RaycastAll(origin, dir, maxDistance, mask))
                    seen[1].hits.emplace_back(h.collider, h.distance);
                // Whether anything blocks the ray, and anything but its nearest hit.
                const std::vector<RaycastHit> all =
                    Physics::RaycastAll(origin, dir, maxDistance, mask);
                ASSERT_EQ(Physics::RaycastAny(origin, dir, maxDistance, mask), !all.empty())
                    << "query " << q;
                if (!all.empty()) {
                    const Collider* nearest = all.front().collider;
                    ASSERT_EQ(
                        Physics::RaycastAny(origin, dir, maxDistance, mask,
                                            [nearest](const Collider& c) { return &c != nearest; }),
                        all.size() > 1)
                        << "query " << q;
                }
                for (const Collider* c : Physics::OverlapSphere(centre, radius, mask))
                    seen[2].hits.emplace_back(c, 0.0f);
            }
            BroadPhase::SetEnabled(true);
            for (int k = 0; k < 3; ++k) ASSERT_EQ(tree[k], loop[k]) << "query " << q << "/" << k;
        }
    }
};

// A ray straight down onto a point and a small ball round it, with the tree and without it: the
// same nearest hit, every hit in the same order, the same colliders in the ball.
void ExpectSameAt(const glm::vec3& at) {
    Seen tree[3], loop[3];
    for (bool on : {true, false}) {
        BroadPhase::SetEnabled(on);
        Seen* seen = on ? tree : loop;
        RaycastHit hit;
        const glm::vec3 top = at + glm::vec3(0, 50, 0);
        if (Physics::Raycast(top, {0, -1, 0}, &hit, Physics::kInfinity, ~0u))
            seen[0].hits.emplace_back(hit.collider, hit.distance);
        for (const RaycastHit& h : Physics::RaycastAll(top, {0, -1, 0}, Physics::kInfinity, ~0u))
            seen[1].hits.emplace_back(h.collider, h.distance);
        for (const Collider* c : Physics::OverlapSphere(at, 0.1f, ~0u))
            seen[2].hits.emplace_back(c, 0.0f);
    }
    BroadPhase::SetEnabled(true);
    EXPECT_FALSE(tree[1].hits.empty()) << "the ray meets something";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(tree[k], loop[k]) << "query " << k;
}

TEST_F(BroadPhaseTest, AnswersAsTheLoopOverEveryCollider) {
    MakeScene(120);
    ExpectSameAnswers();
}

TEST_F(BroadPhaseTest, MadeMovedAndDestroyedCollidersCountAtOnce) {
    // No frame runs between these changes and the queries; each kind of change in turn.
    MakeScene(120);
    ExpectSameAnswers();
    auto any = [&] { return static_cast<int>(rng() % colliders.size()); };
    auto leaf = [&] { return static_cast<int>(rng() % roots.size()) * 2 + 1; };  // no children
    const std::vector<std::function<void()>> changes = {
        [&] { roots[rng() % roots.size()]->GetTransform().SetPosition(V(-20, 20)); },  // parent
        [&] { roots[rng() % roots.size()]->GetTransform().SetLocalScale(V(0.5f, 2.0f)); },
        [&] { colliders[any()]->GetTransform().SetLocalEulerAngles(V(-90, 90)); },
        [&] {
            const int i = any();
            colliders[i]->GetObject().SetActive(i % 2 == 0);
        },
        [&] { colliders[any()]->SetEnabled(false); },
        [&] { colliders[any()]->GetObject().SetLayer(static_cast<int>(rng() % 4)); },
        [&] { colliders[any()]->GetTransform().SetParent(nullptr); },
        [&] {
            const int i = leaf();
            Object::DestroyNow(&colliders[i]->GetObject());
            Object& fresh = Object::Create("fresh");
            fresh.GetTransform().SetPosition(V(-20, 20));
            colliders[i] = &AddShape(fresh, i % 4);
        },
    };
    for (const auto& change : changes) {
        for (int i = 0; i < 40; ++i) change();
        ExpectSameAnswers();
    }
}

TEST_F(BroadPhaseTest, ChangedCentresAndShapesCountFromTheNextFrame) {
    MakeScene(120);
    for (int i = 0; i < 60; ++i) {
        Collider* c = colliders[rng() % colliders.size()];
        c->center = V(-2, 2);
        if (auto* box = dynamic_cast<BoxCollider*>(c)) box->size = V(0, 6);
        if (auto* ball = dynamic_cast<SphereCollider*>(c)) ball->radius = 4;
        if (auto* hex = dynamic_cast<HexCollider*>(c)) hex->axis = (hex->axis + 1) % 3;
    }
    Step();
    ExpectSameAnswers();
}

TEST_F(BroadPhaseTest, MovedAndReshapedCollidersAreMetWhereTheyAreNow) {
    Object& parent = Object::Create("parent");
    Object& child = Object::Create("child", &parent.GetTransform());
    auto& box = child.AddComponent<BoxCollider>(glm::vec3(1, 1, 1));
    for (int i = 0; i < 50; ++i)  // company, so the tree has more than one leaf
        Object::Create("far").AddComponent<SphereCollider>(0.5f).center = {100.0f + i, 0, 0};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider, &box);
    parent.GetTransform().SetPosition({50, 0, 0});  // the parent carries the box away
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
    ASSERT_TRUE(Physics::Raycast({50, 10, 0}, {0, -1, 0}, &hit));
    box.center = {-50, 0, 0};  // and the centre brings it back, no transform touched
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    box.size = {1, 3, 1};  // a taller box is met sooner
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
}

// A collider that is off meets no query, so its centre and shape are looked at again only once
// something is switched on: reshaped while off, it is met where it is now once back on, however
// it was switched off and however many frames passed.
TEST_F(BroadPhaseTest, CollidersReshapedWhileOffAreMetAsTheyAreOnceOn) {
    MakeScene(60);
    Object& bare = Object::Create("bare");  // a branch without colliders
    Object::Create("bare child", &bare.GetTransform());
    struct Way {
        const char* name;
        std::function<void(Collider&, bool)> set;
    };
    const std::vector<Way> ways = {
        {"its object", [](Collider& c, bool on) { c.GetObject().SetActive(on); }},
        {"its object, then a branch without colliders",
         [&](Collider& c, bool on) {
             c.GetObject().SetActive(on);
             if (on) bare.SetActive(!bare.ActiveSelf());
         }},
        {"the collider", [](Collider& c, bool on) { c.SetEnabled(on); }},
        {"its parent",
         [](Collider& c, bool on) { c.GetTransform().Parent()->GetObject().SetActive(on); }}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::vector<Collider*> off;
        for (int i = 0; i < 12; ++i) off.push_back(colliders[rng() % colliders.size()]);
        for (Collider* c : off) way.set(*c, false);
        Step();
        ExpectSameAnswers();
        for (Collider* c : off) {
            c->center = V(-4, 4);
            if (auto* box = dynamic_cast<BoxCollider*>(c)) box->size = V(1, 6);
            if (auto* ball = dynamic_cast<SphereCollider*>(c)) ball->radius = U(1, 4);
        }
        for (int f = 0; f < 3; ++f) Step();
        ExpectSameAnswers();
        for (Collider* c : off) way.set(*c, true);
        Step();
        ExpectSameAnswers();
    }
}

// Colliders that wander frame after frame loosen the refitted tree until it is built again; at
// every frame the queries answer as the loop does.
TEST_F(BroadPhaseTest, CollidersWanderingOverManyFramesAnswerAsTheLoop) {
    MakeScene(80);
    for (int f = 0; f < 60; ++f) {
        for (int i = 0; i < 6; ++i) {
            Transform& t = roots[static_cast<std::size_t>(i)]->GetTransform();
            t.SetPosition(t.Position() + glm::vec3(1.5f, 0.0f, -1.0f));
        }
        Step();
        if (f % 10 == 9) ExpectSameAnswers();
    }
}

// A caller that asks only what changed (as the resting pointer does each frame) takes the moves
// in without refitting the tree: the refits it left wait for the next query, however many
// frames and moves of the same colliders came between.
TEST_F(BroadPhaseTest, MovesTakenInWithoutARefitAreFittedByTheNextQuery) {
    MakeScene(80);
    ExpectSameAnswers();
    // One parent a frame jumps far off, each leaving its refit for later.
    for (int f = 0; f < 30; ++f) {
        roots[static_cast<std::size_t>(f)]->GetTransform().SetPosition(V(40, 60));
        const std::uint64_t stamp = BroadPhase::Stamp();
        BroadPhase::SyncChanges();
        EXPECT_GT(BroadPhase::Stamp(), stamp) << "frame " << f;
        Step();
    }
    // Every collider that went is met where it is now, by a ray down through its box, as the
    // loop over every collider meets it (the tree asked first, so that it fits then).
    const auto hits = [](const glm::vec3& top) {
        std::vector<const Collider*> met;
        for (const RaycastHit& h : Physics::RaycastAll(top, {0, -1, 0})) met.push_back(h.collider);
        return met;
    };
    for (std::size_t i = 0; i < 60; ++i) {
        const Bounds box = colliders[i]->WorldBounds();
        const glm::vec3 top(box.Center().x, box.max.y + 1.0f, box.Center().z);
        const std::vector<const Collider*> tree = hits(top);
        BroadPhase::SetEnabled(false);
        EXPECT_EQ(tree, hits(top)) << "collider " << i;
        BroadPhase::SetEnabled(true);
    }
    ExpectSameAnswers();
}

// The tree hears of moves from the transforms themselves: a transform that moved and was then
// destroyed and freed before the next query is passed over, and what it carried is gone.
TEST_F(BroadPhaseTest, TransformsMovedAndDestroyedBeforeAQueryAreSkipped) {
    MakeScene(30);
    ExpectSameAnswers();
    for (int i = 0; i < 10; ++i) {
        Object& o = Object::Create("passing");
        Object& part = Object::Create("part", &o.GetTransform());
        part.AddComponent<SphereCollider>(1.0f);
        o.GetTransform().SetPosition(V(-20, 20));
        roots[static_cast<std::size_t>(i)]->GetTransform().SetPosition(V(-20, 20));
        Object::DestroyNow(&o);
    }
    Step();  // the destroyed trees are freed at the frame's end
    ExpectSameAnswers();
    // Moved deep down, under a parent that was itself moved again since.
    for (int i = 10; i < 20; ++i) {
        colliders[static_cast<std::size_t>(2 * i + 1)]->GetTransform().SetLocalPosition(V(-3, 3));
        roots[static_cast<std::size_t>(i)]->GetTransform().SetLocalEulerAngles(V(-180, 180));
    }
    ExpectSameAnswers();
}

// A collider given a new parent goes where that parent takes it, however the parent came by
// it and whatever else changed in the tree since: queries between the change and the move see
// it where it was, queries after see it where it is.
TEST_F(BroadPhaseTest, CollidersGivenANewParentAreMetWhereItTakesThem) {
    MakeScene(40);
    struct Way {
        const char* name;
        // Gives collider c a new parent and returns the transform that will carry it.
        std::function<Transform&(Collider& c, int k)> reparent;
    };
    const std::vector<Way> ways = {
        {"a new parent of its own",
         [](Collider& c, int) -> Transform& {
             Transform& carrier = Object::Create("carrier").GetTransform();
             c.GetTransform().SetParent(&carrier, true);
             return carrier;
         }},
        {"its branch under a new parent",
         [](Collider& c, int) -> Transform& {
             Transform& carrier = Object::Create("carrier").GetTransform();
             Transform* top = &c.GetTransform();
             while (top->Parent()) top = top->Parent();
             top->SetParent(&carrier, true);
             return carrier;
         }},
        {"a new parent under an empty branch",
         [](Collider& c, int) -> Transform& {
             Transform& carrier = Object::Create("carrier").GetTransform();
             Transform& middle = Object::Create("middle", &carrier).GetTransform();
             c.GetTransform().SetParent(&middle, true);
             return carrier;
         }},
        {"another tree's part",
         [this](Collider& c, int k) -> Transform& {
             Transform& other =
                 *colliders[static_cast<std::size_t>(2 * k)]->GetTransform().Parent();
             c.GetTransform().SetParent(&other, true);
             return other;
         }},
    };
    int k = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (int i = 0; i < 3; ++i, ++k) {
            Collider& c = *colliders[static_cast<std::size_t>(2 * k + 1)];
            Transform& carrier = way.reparent(c, k);
            // Switches elsewhere in the tree, which change no parent.
            roots[static_cast<std::size_t>(39 - k)]->SetActive(false);
            roots[static_cast<std::size_t>(39 - k)]->SetActive(true);
            ExpectSameAnswers();
            carrier.SetPosition(glm::vec3(300.0f + 40.0f * static_cast<float>(k), 0, 0));
            ExpectSameAnswers();
            // Straight down onto it where it went, far from everything else (on every layer,
            // since some of the scene's are left out of the default casts).
            BroadPhase::SetEnabled(false);
            const glm::vec3 at = c.WorldBounds().Center();
            BroadPhase::SetEnabled(true);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(at + glm::vec3(0, 100, 0), {0, -1, 0}, &hit,
                                         Physics::kInfinity, ~0u));
            EXPECT_EQ(hit.collider, &c);
            if (i == 2) Step();
        }
    }
}

// A few colliders made or destroyed at a time are taken in without building the tree again:
// twins (copies in the same place, so every hit on them is a tie) made beside the tree, the
// original or a twin destroyed, a twin moved, are met as the loop over every collider meets
// them, equally near hits in the order the colliders were made. Many made at once build it
// again.
TEST_F(BroadPhaseTest, CollidersMadeAndDestroyedBesideTheTreeAnswerAsTheLoop) {
    MakeScene(60);
    ExpectSameAnswers();
    Object* original = &colliders[7]->GetObject();  // a part with no children
    Transform* parent = original->GetTransform().Parent();
    const glm::vec3 at = colliders[7]->WorldBounds().Center();
    std::vector<Object*> twins;
    // Each twin a copy of the last one made (the original before any).
    const auto twin = [&] {
        twins.push_back(&Object::Instantiate(twins.empty() ? *original : *twins.back(), parent));
    };
    struct Row {
        const char* what;
        std::function<void()> change;
        bool builtAgain;
    };
    const std::vector<Row> rows = {
        {"a twin of a collider in the tree", twin, false},
        {"a twin of the twin", twin, false},
        {"the original destroyed", [&] { Object::DestroyNow(original); }, false},
        {"the first twin destroyed", [&] { Object::DestroyNow(twins[0]); }, false},
        {"a twin made and destroyed before any query",
         [&] {
             twin();
             Object::DestroyNow(twins.back());
             twins.pop_back();
             twin();
         },
         false},
        {"a twin moved off and back",
         [&] {
             Transform& t = twins[1]->GetTransform();
             const glm::vec3 was = t.LocalPosition();
             t.SetLocalPosition(was + glm::vec3(0, 0, 40));
             ExpectSameAt(t.Position());
             t.SetLocalPosition(was);
         },
         false},
        {"a twin's collider destroyed, its object kept",
         [&] { Object::DestroyNow(twins[1]->GetComponent<Collider>()); }, false},
        {"as many made at once as a scene holds",
         [&] {
             for (int i = 0; i < 80; ++i) twin();
         },
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::uint64_t builds = BroadPhase::Builds();
        r.change();
        ExpectSameAt(at);
        EXPECT_EQ(BroadPhase::Builds() > builds, r.builtAgain);
        ExpectSameAnswers();
        Step();
        ExpectSameAt(at);
    }
}

// What changed along a ray, for a caller that keeps an answer while nothing on its ray changed:
// a collider made or destroyed counts where its box is, beside the tree as in it.
TEST_F(BroadPhaseTest, CollidersMadeAndDestroyedCountAsChangesWhereTheyAre) {
    MakeScene(30);
    const glm::vec3 origin(0, 100, 0), down(0, -1, 0);
    Object& onRay = Object::Create("on the ray");
    Object& offRay = Object::Create("off the ray");
    offRay.GetTransform().SetPosition({500, 0, 0});
    Collider* made = nullptr;
    struct Row {
        const char* what;
        std::function<void()> change;
        bool onTheRay;
    };
    const std::vector<Row> rows = {
        {"made off the ray", [&] { made = &offRay.AddComponent<SphereCollider>(1.0f); }, false},
        {"made on the ray", [&] { onRay.AddComponent<SphereCollider>(1.0f); }, true},
        {"destroyed off the ray", [&] { Object::DestroyNow(made); }, false},
        {"destroyed on the ray", [&] { Object::DestroyNow(onRay.GetComponent<SphereCollider>()); },
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        BroadPhase::SyncChanges();
        const std::uint64_t stamp = BroadPhase::Stamp(), builds = BroadPhase::Builds();
        r.change();
        Step();  // a destroyed component is freed at the frame's end
        BroadPhase::SyncChanges();
        EXPECT_GT(BroadPhase::Stamp(), stamp);
        EXPECT_EQ(BroadPhase::Builds(), builds) << "taken in beside the tree";
        EXPECT_EQ(BroadPhase::RayMeetsChangesSince(stamp, origin, down, Physics::kInfinity),
                  r.onTheRay);
    }
}

// Several colliders on one transform, some in the tree and one made beside it, one of them
// destroyed on the way: each is met where the transform takes it.
TEST_F(BroadPhaseTest, EveryColliderOnAMovedTransformIsMetWhereItGoes) {
    MakeScene(30);
    Object& rig = Object::Create("rig");
    Collider* shapes[3] = {&rig.AddComponent<BoxCollider>(glm::vec3(1, 1, 1)),
                           &rig.AddComponent<SphereCollider>(0.5f), nullptr};
    shapes[1]->center = {3, 0, 0};
    ExpectSameAnswers();  // the two in the tree
    shapes[2] = &rig.AddComponent<SphereCollider>(0.5f);
    shapes[2]->center = {-3, 0, 0};
    const auto expectEach = [&](const char* when) {
        SCOPED_TRACE(when);
        for (Collider* c : shapes)
            if (c) ExpectSameAt(c->WorldBounds().Center());
    };
    for (const glm::vec3 to : {glm::vec3(200, 0, 0), glm::vec3(200, 0, 60)}) {
        rig.GetTransform().SetPosition(to);
        expectEach("moved");
        Step();
        expectEach("a frame later");
        if (shapes[1]) {
            Object::DestroyNow(shapes[1]);
            shapes[1] = nullptr;
            Step();
        }
    }
}

// A switch of an object on or off is told apart as one that turned no collider on or off only
// when nothing under it holds one, as far as the tree's marks know for sure.
TEST_F(BroadPhaseTest, SwitchesOfBranchesWithoutCollidersAreToldApart) {
    MakeScene(10);
    struct Scene {
        Object* bare;    // a branch with no collider
        Object* holder;  // a branch with one on a child
        Object* part;
    };
    const struct {
        std::string what;
        std::function<void(Scene&)> before;  // done before the count is read
        std::function<void(Scene&)> change;
        bool onlyBare;
    } cases[] = {
        {"a bare branch switched off", [](Scene&) {}, [](Scene& s) { s.bare->SetActive(false); },
         true},
        {"a bare branch switched off and on again", [](Scene&) {},
         [](Scene& s) {
             s.bare->SetActive(false);
             s.bare->SetActive(true);
         },
         true},
        {"the collider's branch switched off", [](Scene&) {},
         [](Scene& s) { s.holder->SetActive(false); }, false},
        {"the collider's own object switched off", [](Scene&) {},
         [](Scene& s) { s.part->SetActive(false); }, false},
        {"a bare branch switched after the collider's", [](Scene&) {},
         [](Scene& s) {
             s.holder->SetActive(false);
             s.bare->SetActive(false);
         },
         false},
        {"a bare branch switched after another change of the tree", [](Scene&) {},
         [](Scene& s) {
             s.bare->GetTransform().SetParent(&s.holder->GetTransform());
             s.bare->SetActive(false);
         },
         false},
        {"a bare branch switched with a collider beneath it not yet taken in",
         [](Scene& s) { s.bare->AddComponent<BoxCollider>(glm::vec3(1.0f)); },
         [](Scene& s) { s.bare->SetActive(false); }, false},
        {"a bare branch switched once the collider was moved under it",
         [](Scene& s) { s.part->GetTransform().SetParent(&s.bare->GetTransform()); },
         [](Scene& s) { s.bare->SetActive(false); }, false},
    };
    for (const auto& c : cases) {
        Scene s;
        s.bare = &Object::Create("bare");
        Object::Create("bare child", &s.bare->GetTransform());
        s.holder = &Object::Create("holder");
        s.part = &Object::Create("part", &s.holder->GetTransform());
        s.part->AddComponent<BoxCollider>(glm::vec3(1.0f));
        BroadPhase::Sync();
        c.before(s);
        const std::uint64_t since = Object::TreeChanges();
        c.change(s);
        EXPECT_EQ(BroadPhase::OnlyBranchesWithoutCollidersSwitchedSince(since), c.onlyBare)
            << c.what;
        Object::DestroyNow(s.bare);
        Object::DestroyNow(s.holder);
        BroadPhase::Sync();
    }
}

}  // namespace
