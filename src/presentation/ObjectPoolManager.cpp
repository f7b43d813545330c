/*
 * Keeps one Pool per template name and routes spawning and returning through a single manager,
 * created on demand. Spawn finds or registers the template's pool, takes an instance from it and,
 * when a duration is given, starts a timed return on the manager. An immediate return asks the
 * pools in turn whether they own the object and destroys it when none does. A timed return carries
 * the use number read when its timer started, and compares it with the current one on waking.
 */
#include "presentation/ObjectPoolManager.h"

#include "platform/Log.h"
#include "platform/Reset.h"

namespace Korvane {

engine::Ref<ObjectPoolManager> ObjectPoolManager::instance;

void ObjectPoolManager::ResetClassWide() {
    instance = nullptr;
}

KORVANE_REGISTER_RESET(ObjectPoolManager) {
    ObjectPoolManager::ResetClassWide();
}

void ObjectPoolManager::OnCreate() {
    // A second manager in a scene stays unregistered and idle.
    if (!instance) instance = this;
}

ObjectPoolManager& ObjectPoolManager::Init() {
    // The return below relies on OnCreate having set `instance` by the time AddComponent comes
    // back.
    if (!instance) engine::Object::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    return *instance;
}

engine::Transform* ObjectPoolManager::GetOPMTransform() {
    return &Init().GetTransform();
}

int ObjectPoolManager::GetPoolID(const engine::Blueprint& obj) {
    const ObjectPoolManager* m = instance.Get();
    if (!m) return -1;
    // Only names are compared, so two templates of the same name share the pool, and the
    // instances, of the one registered first.
    for (std::size_t i = 0; i < m->poolList.size(); ++i)
        if (m->poolList[i].Template().name == obj.name) return static_cast<int>(i);
    return -1;
}

int ObjectPoolManager::New(const engine::Blueprint& obj, int count) {
    ObjectPoolManager& m = Init();
    if (!obj) return -1;
    const int id = GetPoolID(obj);
    if (id >= 0) {
        m.poolList[id].MatchObjectCount(count);
        return id;
    }
    m.poolList.emplace_back(obj, &m.GetTransform());
    m.poolList.back().MatchObjectCount(count);
    return static_cast<int>(m.poolList.size()) - 1;
}

engine::Object* ObjectPoolManager::Spawn(const engine::Blueprint& obj, const glm::vec3& pos,
                                         const glm::quat& rot, float activeDuration) {
    if (!obj) {
        engine::Log::Info("NullReferenceException: obj unspecified");
        return nullptr;
    }
    ObjectPoolManager& m = Init();
    int id = GetPoolID(obj);
    if (id < 0) id = New(obj, 2);
    Pool& pool = m.poolList[id];
    engine::Object* spawned = pool.Spawn(pos, rot);
    // The use number is read right after the hand-out, which ties the timer to this hand-out
    // alone.
    if (activeDuration > 0.0f)
        m.StartRoutine(m.TimedUnspawn(spawned, pool.UseOf(spawned), activeDuration));
    return spawned;
}

engine::Object* ObjectPoolManager::Spawn(const engine::Blueprint& obj, float activeDuration) {
    return Spawn(obj, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), activeDuration);
}

Pool* ObjectPoolManager::ActivePool(const engine::Object* obj, std::uint64_t& use) {
    for (Pool& p : poolList) {
        use = p.UseOf(obj);
        if (use) return &p;
    }
    use = 0;
    return nullptr;
}

void ObjectPoolManager::Unspawn(engine::Object* obj) {
    if (!obj) return;
    ObjectPoolManager& m = Init();
    // A pool also claims an instance it has already put away, so a second return does not reach
    // the Destroy below.
    for (Pool& p : m.poolList)
        if (p.Unspawn(obj)) return;
    engine::Object::Destroy(obj);
}

void ObjectPoolManager::Unspawn(engine::Object* obj, float delay) {
    if (!obj) return;
    ObjectPoolManager& m = Init();
    std::uint64_t use = 0;
    m.ActivePool(obj, use);
    m.StartRoutine(m.TimedUnspawn(obj, use, delay));
}

void ObjectPoolManager::Unspawn(engine::Transform* obj) {
    if (obj) Unspawn(&obj->GetObject());
}

void ObjectPoolManager::Unspawn(engine::Transform* obj, float delay) {
    if (obj) Unspawn(&obj->GetObject(), delay);
}

engine::Routine ObjectPoolManager::TimedUnspawn(engine::Ref<engine::Object> obj, std::uint64_t use,
                                                float delay) {
    co_await engine::WaitSeconds{delay};
    if (!obj) co_return;
    // An instance that was put away and handed out again since belongs to its new use: this
    // late return must not cut that short.
    std::uint64_t now = 0;
    ActivePool(obj.Get(), now);
    // If use 5 was returned early and handed out again as use 6, the timer reads 6 here and stops.
    // A starting use of 0 skips the test, so that an object outside the pools still gets
    // destroyed.
    if (use != 0 && now != use) co_return;
    Unspawn(obj.Get());
}

void ObjectPoolManager::ClearAll() {
    // Reads `instance` directly, so that clearing does not create a manager.
    ObjectPoolManager* m = instance.Get();
    if (!m) return;
    for (Pool& p : m->poolList) p.Clear();
    m->poolList.clear();
}

}  // namespace Korvane
