#include "platform/World.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"

#include <algorithm>
#include <exception>
#include <map>

namespace engine {

namespace {

struct PendingLoad {
    std::shared_ptr<World::SceneLoad> load;
    int framesLeft = 0;
};

struct State {
    std::vector<std::unique_ptr<Object>> objects;  // creation order; empty slots until compacted
    std::vector<Component*> components;            // creation order; null slots until compacted
    std::vector<std::shared_ptr<RoutineEntry>> routines;  // start order
    std::vector<Ref<Object>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<std::pair<Ref<Object>, double>> timedDestroys;  // object and scaled time due
    std::vector<Object*> buildRoots;
    int building = 0;
    World::Backend backend;
    std::map<std::string, World::SceneBuilder> scenes;
    std::string currentScene;
    std::vector<PendingLoad> loads;
    bool dirty = false;
};

State& S() {
    static State state;
    return state;
}

bool Alive(const Component* c) {
    return c && !c->GetObject().IsDestroyed();
}

// Every object of a tree, the root first.
void Collect(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    Transform& t = root.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) Collect(t.Child(i)->GetObject(), out);
}

void Kill(RoutineEntry& e) {
    e.finished = true;
    e.stopRequested = true;
    // Destroying the coroutine frame runs the destructors of its locals.
    Routine dead = std::move(e.routine);
}

}  // namespace

void World::CallHook(Component& c, void (Component::*hook)()) {
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        Log::Error("error in a component of " + c.GetObject().Name() + ": " + e.what());
    } catch (...) {
        Log::Error("error in a component of " + c.GetObject().Name());
    }
}

void World::SetBackend(Backend backend) {
    S().backend = std::move(backend);
}

const std::vector<Component*>& World::AllComponents() {
    return S().components;
}

std::vector<Object*> World::RootObjects() {
    std::vector<Object*> roots;
    for (const auto& o : S().objects)
        if (o && !o->GetTransform().Parent()) roots.push_back(o.get());
    return roots;
}

std::size_t World::ObjectCount() {
    return std::count_if(S().objects.begin(), S().objects.end(),
                         [](const auto& o) { return o != nullptr; });
}

// ---- objects and components ----------------------------------------------------------------

Object& World::NewObject(const std::string& name) {
    S().objects.push_back(std::unique_ptr<Object>(new Object(name)));
    Object& o = *S().objects.back();
    if (S().building > 0) S().buildRoots.push_back(&o);
    return o;
}

void World::RegisterComponent(Component& c) {
    S().components.push_back(&c);
}

bool World::IsBuilding() {
    return S().building > 0;
}
void World::BeginBuild() {
    ++S().building;
}

void World::EndBuild(Object& root) {
    State& s = S();
    if (--s.building > 0) return;
    s.building = 0;
    std::vector<Object*> roots;
    roots.swap(s.buildRoots);
    Ref<Object> keep(&root);
    for (Object* r : roots) {
        // Only the tops of the trees built: children are awakened with their roots.
        if (r->GetTransform().Parent() &&
            std::find(roots.begin(), roots.end(), &r->GetTransform().Parent()->GetObject()) !=
                roots.end())
            continue;
        if (r->ActiveInHierarchy()) Awaken(*r);
    }
    if (keep && keep->ActiveInHierarchy()) Awaken(*keep);
}

void World::Awaken(Object& root) {
    if (S().building > 0) return;
    std::vector<Object*> tree;
    Collect(root, tree);
    std::vector<Ref<Object>> refs(tree.begin(), tree.end());
    for (Ref<Object>& ref : refs) {
        if (!ref || !ref->ActiveInHierarchy()) continue;
        // Index loop: a hook may add components to its own object.
        for (std::size_t i = 0; ref && i < ref->components_.size(); ++i) {
            Component* c = ref->components_[i].get();
            if (c->destroyed_) continue;
            Ref<Component> cref(c);
            if (!c->created_) {
                c->created_ = true;
                World::CallHook(*c, &Component::OnCreate);
            }
            if (cref && ref && ref->ActiveInHierarchy() && c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                World::CallHook(*c, &Component::OnEnable);
            }
        }
    }
}

void World::Deactivated(Object& root) {
    std::vector<Object*> tree;
    Collect(root, tree);
    std::vector<Ref<Object>> refs(tree.begin(), tree.end());
    for (Ref<Object>& ref : refs) {
        if (!ref) continue;
        StopRoutinesOf(*ref, false);
        for (std::size_t i = 0; ref && i < ref->components_.size(); ++i) {
            Component* c = ref->components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                World::CallHook(*c, &Component::OnDisable);
            }
        }
    }
}

void World::QueueDestroy(Object& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    S().destroyObjects.emplace_back(&object);
}

void World::QueueDestroyAfter(Object& object, float seconds) {
    S().timedDestroys.emplace_back(&object, Time::TimeSinceStart() + seconds);
}

void World::QueueDestroy(Component& component) {
    S().destroyComponents.emplace_back(&component);
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    StopRoutinesOwnedBy(c.Life());
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        World::CallHook(c, &Component::OnDisable);
    }
    if (c.created_) World::CallHook(c, &Component::OnDestroy);
    Object& o = *c.object_;
    State& s = S();
    std::replace(s.components.begin(), s.components.end(), &c, static_cast<Component*>(nullptr));
    s.dirty = true;
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);
}

void World::DestroyObjectNow(Object& object) {
    State& s = S();
    std::vector<Object*> tree;
    Collect(object, tree);
    for (Object* o : tree) o->destroyPending_ = true;
    // Routines first, so that none of them runs again once its owner starts going away.
    for (Object* o : tree) StopRoutinesOf(*o, false);
    for (Object* o : tree) {
        for (auto& c : o->components_) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                World::CallHook(*c, &Component::OnDisable);
            }
        }
    }
    for (Object* o : tree) {
        for (auto& c : o->components_) {
            if (c->created_ && !c->destroyed_) {
                c->destroyed_ = true;
                World::CallHook(*c, &Component::OnDestroy);
            }
            c->destroyed_ = true;
        }
    }
    // Unlink from the parent, then free the tree from the leaves up.
    if (Transform* parent = object.GetTransform().Parent()) {
        auto& siblings = parent->GetObject().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        Object* o = *it;
        for (auto& c : o->components_)
            std::replace(s.components.begin(), s.components.end(), c.get(),
                         static_cast<Component*>(nullptr));
        o->children_.clear();
        for (auto& slot : s.objects)
            if (slot.get() == o) {
                slot.reset();
                break;
            }
    }
    s.dirty = true;
}

// ---- routines ------------------------------------------------------------------------------

RoutineHandle World::Start(Routine routine, Object& ownerObject, LifeToken owner) {
    if (!routine.Valid()) return {};
    if (ownerObject.IsDestroyed() || !ownerObject.ActiveInHierarchy()) {
        Log::Warning("a routine cannot start on the inactive object " + ownerObject.Name());
        return {};
    }
    auto entry = std::make_shared<RoutineEntry>();
    entry->routine = std::move(routine);
    entry->ownerObject = &ownerObject;
    entry->owner = std::move(owner);
    S().routines.push_back(entry);
    // The first step runs inside the start call.
    entry->running = true;
    const bool done = entry->routine.Begin();
    entry->running = false;
    if (done || entry->stopRequested) Kill(*entry);
    return RoutineHandle(entry);
}

void World::StopRoutine(RoutineEntry& entry) {
    if (entry.finished) return;
    entry.stopRequested = true;
    if (!entry.running) Kill(entry);
}

void World::StopRoutinesOf(const Object& object, bool includeChildren) {
    std::vector<Object*> tree;
    if (includeChildren)
        Collect(const_cast<Object&>(object), tree);
    else
        tree.push_back(const_cast<Object*>(&object));
    // Copy: stopping runs destructors, which may start or stop other routines.
    const auto entries = S().routines;
    for (const auto& e : entries)
        if (!e->finished && std::find(tree.begin(), tree.end(), e->ownerObject) != tree.end())
            StopRoutine(*e);
}

void World::StopRoutinesOwnedBy(const LifeToken& owner) {
    const auto entries = S().routines;
    for (const auto& e : entries)
        if (!e->finished && !e->owner.owner_before(owner) && !owner.owner_before(e->owner))
            StopRoutine(*e);
}

std::size_t World::RunningRoutineCount() {
    return std::count_if(S().routines.begin(), S().routines.end(),
                         [](const auto& e) { return !e->finished; });
}

// ---- scenes --------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    S().scenes[name] = std::move(builder);
}

std::shared_ptr<const World::SceneLoad> World::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    load->framesLeft = 3;
    S().loads.push_back(PendingLoad{load, 3});
    return load;
}

void World::LoadScene(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    S().loads.push_back(PendingLoad{load, 0});
}

const std::string& World::CurrentSceneName() {
    return S().currentScene;
}

namespace {
void ReplaceScene(const std::string& name) {
    State& s = S();
    auto it = s.scenes.find(name);
    if (it == s.scenes.end()) {
        Log::Error("no scene named " + name);
        return;
    }
    for (Object* root : World::RootObjects())
        if (!root->IsPersistent()) World::DestroyObjectNow(*root);
    s.currentScene = name;
    Time::SceneLoaded();
    const World::SceneBuilder builder = it->second;  // the builder may register scenes
    builder();
}

void AdvanceLoads() {
    State& s = S();
    if (s.loads.empty()) return;
    PendingLoad& front = s.loads.front();
    if (front.framesLeft > 0) {
        front.framesLeft -= 1;
        front.load->framesLeft = front.framesLeft;
        front.load->progress = 0.9f * (1.0f - static_cast<float>(front.framesLeft) / 3.0f);
        return;
    }
    const PendingLoad load = front;
    s.loads.erase(s.loads.begin());
    ReplaceScene(load.load->name);
    load.load->progress = 1.0f;
    load.load->done = true;
}

void Compact() {
    State& s = S();
    if (!s.dirty) return;
    s.dirty = false;
    s.objects.erase(std::remove(s.objects.begin(), s.objects.end(), nullptr), s.objects.end());
    s.components.erase(std::remove(s.components.begin(), s.components.end(), nullptr),
                       s.components.end());
}

template <class Fn>
void ForEachLive(Fn&& fn) {
    State& s = S();
    const std::size_t count = s.components.size();  // components added now wait a frame
    for (std::size_t i = 0; i < count && i < s.components.size(); ++i) {
        Component* c = s.components[i];
        if (Alive(c) && c->IsActiveAndEnabled()) fn(*c);
    }
}

void RunStarts() {
    ForEachLive([](Component& c) {
        if (!c.HasStarted()) {
            c.MarkStarted();
            World::CallHook(c, &Component::OnStart);
        }
    });
}

void TickRoutines() {
    State& s = S();
    const std::size_t count = s.routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineEntry> e = s.routines[i];
        if (e->finished) continue;
        if (e->owner.expired() || e->ownerObject->IsDestroyed() ||
            !e->ownerObject->ActiveInHierarchy()) {
            Kill(*e);
            continue;
        }
        e->running = true;
        const bool done = e->routine.Tick();
        e->running = false;
        if (done || e->stopRequested) Kill(*e);
    }
    s.routines.erase(std::remove_if(s.routines.begin(), s.routines.end(),
                                    [](const auto& e) { return e->finished; }),
                     s.routines.end());
}

// Timed destroys that are due join this frame's deferred destroys.
void RunTimedDestroys() {
    State& s = S();
    if (s.timedDestroys.empty()) return;
    const double now = Time::TimeSinceStart();
    std::vector<Ref<Object>> due;
    auto& list = s.timedDestroys;
    for (auto it = list.begin(); it != list.end();) {
        if (!it->first) {
            it = list.erase(it);
        } else if (it->second <= now) {
            due.push_back(it->first);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    for (Ref<Object>& o : due)
        if (o) World::QueueDestroy(*o);
}

void RunDestroys() {
    State& s = S();
    while (!s.destroyComponents.empty() || !s.destroyObjects.empty()) {
        auto comps = std::move(s.destroyComponents);
        s.destroyComponents.clear();
        for (auto& c : comps)
            if (c) World::DestroyComponentNow(*c);
        auto objs = std::move(s.destroyObjects);
        s.destroyObjects.clear();
        for (auto& o : objs)
            if (o) World::DestroyObjectNow(*o);
    }
}
}  // namespace

void World::Frame(float realDelta) {
    State& s = S();
    Time::BeginFrame(realDelta);
    if (s.backend.beginFrame) s.backend.beginFrame();

    RunStarts();
    const int steps = Time::TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        Time::SetInFixedStep(true);
        ForEachLive([](Component& c) {
            if (c.HasStarted()) World::CallHook(c, &Component::OnFixedStep);
        });
        Time::SetInFixedStep(false);
    }

    RunStarts();
    ForEachLive([](Component& c) {
        if (c.HasStarted()) World::CallHook(c, &Component::OnUpdate);
    });
    TickRoutines();
    ForEachLive([](Component& c) {
        if (c.HasStarted()) World::CallHook(c, &Component::OnLateUpdate);
    });

    if (s.backend.draw) s.backend.draw();
    ForEachLive([](Component& c) { World::CallHook(c, &Component::OnOverlay); });

    RunTimedDestroys();
    RunDestroys();
    AdvanceLoads();
    Compact();
}

void World::Clear() {
    State& s = S();
    for (Object* root : RootObjects()) DestroyObjectNow(*root);
    for (auto& e : s.routines) Kill(*e);
    s.routines.clear();
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    s.timedDestroys.clear();
    s.buildRoots.clear();
    s.building = 0;
    s.loads.clear();
    s.scenes.clear();
    s.currentScene.clear();
    s.dirty = true;
    Compact();
}

}  // namespace engine
