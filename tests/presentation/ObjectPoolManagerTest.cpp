/*
 * Spawns and returns objects through ObjectPoolManager and checks which instance comes back, how
 * large the pool grows and when the manager itself ends. Instances in use stand without a parent,
 * while those put away are inactive children of the manager. Most checks rely on object identity:
 * getting the same pointer again proves that the pool kept track of it. The manager is created on
 * demand by the first Spawn or New and is lost with its scene, so SparkPool may be used only after
 * one of those calls.
 */
#include "support/KorvaneTest.h"

#include "presentation/ObjectPoolManager.h"

#include "platform/Object.h"
#include "platform/World.h"

#include <string>

namespace {

using Korvane::ObjectPoolManager;

const engine::Blueprint kSpark{"Spark", [](engine::Object&) {}};

class ObjectPoolManagerTest : public KorvaneTest {
protected:
    static const Korvane::Pool& SparkPool() {
        // GetPoolID gives -1 for a template without a pool, which is no valid index, so the Spark
        // pool must be registered first.
        return ObjectPoolManager::Instance()->poolList[ObjectPoolManager::GetPoolID(kSpark)];
    }
    static engine::Object* SpawnAt(float x, float duration = 0.0f) {
        return ObjectPoolManager::Spawn(kSpark, {x, 0, 0}, glm::quat(1, 0, 0, 0), duration);
    }
};

TEST_F(ObjectPoolManagerTest, AnUnregisteredTemplateGetsAPoolOfTwo) {
    engine::Object* a = SpawnAt(1.0f);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
    EXPECT_EQ(a->GetTransform().Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(SparkPool().GetTotalObjectCount(), 2);
    EXPECT_EQ(ObjectPoolManager::GetOPMTransform()->ChildCount(), 1);  // the one put away
}

// A behaviour that registers a pool of its own when its object is first shown, as a hit's
// spark ring registers its sparks.
class RegistersAPool : public engine::Component {
public:
    void OnCreate() override {
        // The list of pools grows from 1 to 41 in the middle of the Spawn call that shows the
        // ring, so Spawn has to find the ring's own pool again after such growth.
        for (int i = 0; i < 40; ++i)
            ObjectPoolManager::New(
                engine::Blueprint{"Other" + std::to_string(i), [](engine::Object&) {}}, 1);
    }
};

TEST_F(ObjectPoolManagerTest, AnInstanceThatRegistersPoolsAsItIsHandedOutStaysTracked) {
    const engine::Blueprint ring{"Ring",
                                 [](engine::Object& o) { o.AddComponent<RegistersAPool>(); }};
    ObjectPoolManager::New(ring, 1);
    engine::Object* first = ObjectPoolManager::Spawn(ring, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    // Pools are matched by the template's name, as this blueprint has no builder. The ring has ID
    // 0 and Other0 has 1, so Other39 has 40.
    EXPECT_EQ(ObjectPoolManager::GetPoolID(engine::Blueprint{"Other39", {}}), 40);
    ObjectPoolManager::Unspawn(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(ObjectPoolManager::Spawn(ring, {0, 0, 0}, glm::quat(1, 0, 0, 0)), first)
        << "the ring's own pool kept it";
}

TEST_F(ObjectPoolManagerTest, PutAwayInstancesComeBackOldestFirstAndABusyPoolGrows) {
    ObjectPoolManager::New(kSpark, 3);
    engine::Object* a = SpawnAt(0);
    engine::Object* b = SpawnAt(0);
    engine::Object* c = SpawnAt(0);
    engine::Object* d = SpawnAt(0);  // all three in use: a fourth is made
    EXPECT_EQ(SparkPool().GetTotalObjectCount(), 4);
    // c goes back before a, so the spawns below must yield c and then a; handing out the latest
    // return first would swap them.
    ObjectPoolManager::Unspawn(c);
    ObjectPoolManager::Unspawn(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(&a->GetTransform().Parent()->GetObject(),
              &ObjectPoolManager::Instance()->GetObject());
    EXPECT_EQ(SpawnAt(0), c);
    EXPECT_EQ(SpawnAt(0), a);
    EXPECT_NE(b, d);
    EXPECT_EQ(SparkPool().GetTotalObjectCount(), 4);
}

TEST_F(ObjectPoolManagerTest, NewTopsUpToTheCountAndNotPastTheCap) {
    // A count over the cap still registers the pool, under ID 0, but makes no objects for it.
    EXPECT_EQ(ObjectPoolManager::New(kSpark, 1001), 0);
    EXPECT_EQ(SparkPool().GetTotalObjectCount(), 0);
    EXPECT_EQ(ObjectPoolManager::New(kSpark, 3), 0);
    // The pool already holds 3, so asking for 2 adds nothing and removes nothing.
    EXPECT_EQ(ObjectPoolManager::New(kSpark, 2), 0);
    EXPECT_EQ(SparkPool().GetTotalObjectCount(), 3);
    const engine::Blueprint other{"Smoke", [](engine::Object&) {}};
    EXPECT_EQ(ObjectPoolManager::New(other, 1), 1);
    EXPECT_EQ(ObjectPoolManager::GetPoolID(other), 1);
}

TEST_F(ObjectPoolManagerTest, UnspawnKeepsPutAwayObjectsAndDestroysStrangers) {
    engine::Object* a = SpawnAt(0);
    ObjectPoolManager::Unspawn(a);
    // The second return must not take the inactive object for a stranger and destroy it.
    ObjectPoolManager::Unspawn(a);
    EXPECT_EQ(SparkPool().GetTotalObjectCount(), 2);
    engine::Object& stranger = engine::Object::Create("Stranger");
    ObjectPoolManager::Unspawn(&stranger);
    EXPECT_TRUE(stranger.IsDestroyed());
}

TEST_F(ObjectPoolManagerTest, ATimedReturnPutsAwayOnlyTheUseItWasSetFor) {
    // With a single instance in the pool, the second spawn has to reuse it. The first timer is due
    // at 1.0 s and the second at 0.5 + 3.0 = 3.5 s; the checks fall at 1.2 s and 3.7 s.
    ObjectPoolManager::New(kSpark, 1);
    engine::Object* a = SpawnAt(0, 1.0f);
    RunFor(0.5f);
    ObjectPoolManager::Unspawn(a);
    engine::Object* again = SpawnAt(0, 3.0f);
    ASSERT_EQ(again, a);
    // The first use's timer runs out now; the instance is in its second use and stays out.
    RunFor(0.7f);
    EXPECT_TRUE(a->ActiveSelf());
    RunFor(2.5f);
    EXPECT_FALSE(a->ActiveSelf());

    // A timer that finds its own use still out puts it away.
    engine::Object* b = SpawnAt(0);
    ObjectPoolManager::Unspawn(b, 0.5f);
    RunFor(0.6f);
    EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(ObjectPoolManagerTest, AnEmptyTemplateIsLoggedAndYieldsNothing) {
    EXPECT_EQ(ObjectPoolManager::Spawn(engine::Blueprint{}, 1.0f), nullptr);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "NullReferenceException: obj unspecified"), 1);
}

TEST_F(ObjectPoolManagerTest, TheManagerEndsWithItsSceneAndComesBackEmpty) {
    engine::World::RegisterScene("Next", [] {});
    SpawnAt(0);
    engine::World::LoadScene("Next");
    Step();
    EXPECT_EQ(ObjectPoolManager::Instance(), nullptr);
    // Without a manager the lookup answers -1. The next spawn makes a new manager, and its count
    // of 2 shows that no earlier object was carried over.
    EXPECT_EQ(ObjectPoolManager::GetPoolID(kSpark), -1);
    SpawnAt(0);
    EXPECT_EQ(SparkPool().GetTotalObjectCount(), 2);
}

}  // namespace
