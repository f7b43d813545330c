#include "platform/World.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"

#include <algorithm>
#include <exception>
#include <iterator>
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
    std::size_t emptyObjectSlots = 0, emptyComponentSlots = 0;
    // The same in creation order, for the frame's passes: the components not yet started, and
    // for each repeating hook those whose class has it. Dead ones leave them when freed.
    std::vector<Component*> unstarted;
    // Components not started and not active when last looked at (templates, pooled copies,
    // hidden screens) are marked dormant and left out of the frame's start pass, held by no
    // list: only an activation of their object's tree or their own enabling finds them again,
    // and those found wait here for the pass's next look.
    std::vector<Component*> woken;
    // The frame hooks of the components destroyed since the lists were last pruned, and whether
    // one of them had not started: only the lists that may hold one of them are pruned.
    std::uint8_t deadHooks = 0;
    bool deadUnstarted = false;
    std::vector<Component*> fixedStep, update, lateUpdate, overlay;
    // For each repeating hook's list: the places of the components that were on (alive,
    // enabled and active) at its last pass, while the object tree stands as it was then.
    struct OnList {
        std::uint64_t tree = 0;  // the object tree's count of changes they hold for; 0: none
        std::size_t size = 0;    // the list's length then
        std::vector<std::size_t> places;
    };
    OnList fixedStepOn, updateOn, lateUpdateOn;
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
    // Destroyed but not yet freed: objects (leaves first), and the objects that hold destroyed
    // components or lost children.
    std::vector<std::unique_ptr<Object>> deadObjects;
    std::vector<Object*> sweep;
    // Some routine may wait for a fixed step, or for another routine (cleared by a pass that
    // finds none).
    bool fixedStepWaits = false;
    bool handleWaits = false;
};

State& S() {
    static State state;
    return state;
}

bool Alive(const Component* c) {
    return c && !c->IsDestroyed() && !c->GetObject().IsDestroyed();
}

// A list for one walk over a tree, taken from those earlier walks left behind so that waking,
// deactivating and destroying trees allocate nothing once the lists have grown. Walks nest (a
// hook wakes or destroys another tree), so each walk takes a list of its own.
template <class T>
class Scratch {
public:
    Scratch() {
        auto& spare = Spare();
        if (!spare.empty()) {
            list_.swap(spare.back());
            spare.pop_back();
        }
    }
    ~Scratch() {
        list_.clear();
        Spare().push_back(std::move(list_));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    // Never freed: a walk that ends while the program exits still hands its list back.
    static std::vector<std::vector<T>>& Spare() {
        static auto* spare = new std::vector<std::vector<T>>();
        return *spare;
    }
    std::vector<T> list_;
};

// Every live object of a tree, the root first.
void Collect(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    Transform& t = root.GetTransform();
    // Collecting runs no game code, so the children stay as they are throughout.
    const int count = t.ChildCount();
    for (int i = 0; i < count; ++i) Collect(t.Child(i)->GetObject(), out);
}

void Kill(RoutineEntry& e) {
    if (e.finished && !e.routine.Valid()) return;
    e.finished = true;
    e.stopRequested = true;
    {
        // Destroying the coroutine frame runs the destructors of its locals; the callable that
        // made it goes after it.
        Routine dead = std::move(e.routine);
    }
    e.keep.reset();
}

// Started entries, pruned of ended ones once in a while so the list stays short.
void Remember(std::vector<std::shared_ptr<RoutineEntry>>& list,
              const std::shared_ptr<RoutineEntry>& e) {
    if (list.size() >= 8 && (list.size() & (list.size() - 1)) == 0)
        std::erase_if(list, [](const auto& x) { return x->finished; });
    list.push_back(e);
}

void StopEntries(const std::vector<std::shared_ptr<RoutineEntry>>& list) {
    if (list.empty()) return;
    // Copy: stopping runs destructors, which may start or stop other routines.
    Scratch<std::shared_ptr<RoutineEntry>> entries;
    entries->assign(list.begin(), list.end());
    for (const auto& e : *entries) World::StopRoutine(*e);
}

template <class Fn>
void Guarded(const std::string& what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Error, "error in " + what + ": " + e.what(), "at " + what);
    } catch (...) {
        Log::Write(LogLevel::Error, "error in " + what, "at " + what);
    }
}

}  // namespace

void World::CallHook(Component& c, void (Component::*hook)()) {
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Error,
                   "error in a component of " + c.GetObject().Name() + ": " + e.what(),
                   "at a hook of a component of " + c.GetObject().Name());
    } catch (...) {
        Log::Write(LogLevel::Error, "error in a component of " + c.GetObject().Name(),
                   "at a hook of a component of " + c.GetObject().Name());
    }
}

void World::SetBackend(Backend backend) {
    S().backend = std::move(backend);
}

// With empty slots where components died since the list was last compacted (the finds skip
// them).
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
    State& s = S();
    s.objects.push_back(std::unique_ptr<Object>(new Object(name)));
    Object& o = *s.objects.back();
    o.slot_ = s.objects.size() - 1;
    if (s.building > 0) {
        o.inBuild_ = true;
        s.buildRoots.push_back(&o);
    }
    return o;
}

void World::RegisterComponent(Component& c) {
    State& s = S();
    c.slot_ = s.components.size();
    s.components.push_back(&c);
    s.unstarted.push_back(&c);
    if (c.frameHooks_ & Component::kFixedStepHook) s.fixedStep.push_back(&c);
    if (c.frameHooks_ & Component::kUpdateHook) s.update.push_back(&c);
    if (c.frameHooks_ & Component::kLateUpdateHook) s.lateUpdate.push_back(&c);
    if (c.frameHooks_ & Component::kOverlayHook) s.overlay.push_back(&c);
}

bool World::IsBuilding() {
    return S().building > 0;
}
void World::BeginBuild() {
    ++S().building;
}

void World::EndBuild(Object& root) {
    Ref<Object> keep(&root);
    // A root made in the build that ends here wakes with the trees built alongside it; one made
    // before it began is woken on its own.
    const bool wokenWithItsBuild = root.inBuild_ && S().building == 1;
    EndBuild();
    if (!wokenWithItsBuild && keep && !S().building && keep->ActiveInHierarchy()) Awaken(*keep);
}

void World::EndBuild() {
    State& s = S();
    if (--s.building > 0) return;
    s.building = 0;
    // The next build notes its objects in an emptied list of an earlier one.
    Scratch<Object*> built;
    built->swap(s.buildRoots);
    // Only the tops of the trees built: children are awakened with their roots.
    Scratch<Ref<Object>> roots;
    for (Object* o : *built) {
        if (o->dead_) continue;
        const Transform* parent = o->GetTransform().Parent();
        if (!parent || !parent->GetObject().inBuild_) roots->emplace_back(o);
    }
    for (Object* o : *built) o->inBuild_ = false;
    for (const Ref<Object>& r : *roots)
        if (r && r->ActiveInHierarchy()) Awaken(*r);
}

void World::NoteDead(const Component& c) {
    State& s = S();
    s.deadHooks |= c.frameHooks_;
    // A dormant one is in no start list; one not started otherwise may be.
    s.deadUnstarted = s.deadUnstarted || (!c.started_ && !c.dormant_);
}

void World::MakeDormant(Component& c) {
    c.dormant_ = true;
}

bool World::CreatedBefore(const Component* a, const Component* b) {
    return a->slot_ < b->slot_;
}

void World::Enabled(Component& c) {
    if (!c.dormant_) return;
    c.dormant_ = false;
    S().woken.push_back(&c);
}

void World::Awaken(Object& root) {
    Scratch<Object*> tree;
    Collect(root, *tree);
    // Only this tree's dormant components go back to the start pass.
    for (Object* o : *tree)
        for (const auto& c : o->components_)
            if (c && c->dormant_) {
                c->dormant_ = false;
                S().woken.push_back(c.get());
            }
    if (S().building > 0) return;
    Scratch<Ref<Object>> refs;
    refs->assign(tree->begin(), tree->end());
    for (Ref<Object>& ref : *refs) {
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
    // A bare object (one just made under an inactive parent) has no hook to call and no routine
    // to stop.
    if (root.components_.empty() && root.routines_.empty() && root.Children().empty()) return;
    Scratch<Object*> tree;
    Collect(root, *tree);
    Scratch<Ref<Object>> refs;
    refs->assign(tree->begin(), tree->end());
    for (Ref<Object>& ref : *refs) {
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
    if (object.IsDestroyed()) return;
    object.destroyPending_ = true;
    S().destroyObjects.emplace_back(&object);
}

void World::QueueDestroyAfter(Object& object, float seconds) {
    S().timedDestroys.emplace_back(&object, Time::TimeSinceStart() + seconds);
}

void World::QueueDestroy(Component& component) {
    if (component.destroyed_) return;
    S().destroyComponents.emplace_back(&component);
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_ || c.object_->dead_) return;  // gone, or going with its object
    State& s = S();
    // Dead at once: lookups and the frame's iteration skip it from here on.
    c.destroyed_ = true;
    World::NoteDead(c);
    if (c.slot_ < s.components.size() && s.components[c.slot_] == &c) {
        s.components[c.slot_] = nullptr;
        ++s.emptyComponentSlots;
    }
    s.dirty = true;
    StopRoutinesOf(c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        World::CallHook(c, &Component::OnDisable);
    }
    if (c.created_) World::CallHook(c, &Component::OnDestroy);
    c.life_.reset();
    Object::TreeChangedAt(*c.object_);
    // The memory stays on its object until the frame's end.
    s.sweep.push_back(c.object_);
}

void World::DestroyObjectNow(Object& object) {
    if (object.dead_) return;  // already going: a hook of its tree destroyed it again
    State& s = S();
    // The tree as it is now; every hook below runs over this snapshot once.
    Scratch<Object*> treeList;
    std::vector<Object*>& tree = *treeList;
    Collect(object, tree);
    Object::TreeChangedAt(object);
    Scratch<Component*> compList;
    std::vector<Component*>& comps = *compList;
    for (Object* o : tree) {
        o->dead_ = true;
        o->destroyPending_ = true;
        // The components stay readable to their own tree's hooks (GetComponent from a disable
        // hook), but the frame's iteration and the world-wide finds no longer see them.
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            comps.push_back(c.get());
            World::NoteDead(*c);
            if (c->slot_ < s.components.size() && s.components[c->slot_] == c.get()) {
                s.components[c->slot_] = nullptr;
                ++s.emptyComponentSlots;
            }
        }
    }
    // Out of its parent's children at once (the list drops it lazily).
    if (Object* parent = object.parent_) {
        parent->childrenDirty_ = true;
        s.sweep.push_back(parent);
    }
    s.dirty = true;
    // Routines first, so that none of them runs again once its owner starts going away. A
    // routine that is running right now (it destroyed its own object) ends at its next wait.
    for (Object* o : tree) StopEntries(o->routines_);
    for (Component* c : comps) StopEntries(c->routines_);
    for (Component* c : comps) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            World::CallHook(*c, &Component::OnDisable);
        }
    }
    for (Component* c : comps) {
        c->destroyed_ = true;
        if (c->created_) World::CallHook(*c, &Component::OnDestroy);
    }
    // Handles read empty from here on; the memory goes at the frame's end, leaves first.
    for (Component* c : comps) c->life_.reset();
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        Object* o = *it;
        o->life_.reset();
        if (o->slot_ < s.objects.size() && s.objects[o->slot_].get() == o) {
            s.deadObjects.push_back(std::move(s.objects[o->slot_]));
            ++s.emptyObjectSlots;
        }
    }
    object.parent_ = nullptr;
    Object::HierarchyChanged();
}

void World::FreeDestroyed() {
    State& s = S();
    std::vector<std::unique_ptr<Component>> comps;
    const auto sweep = std::move(s.sweep);
    s.sweep.clear();
    if (!sweep.empty() || !s.deadObjects.empty()) Object::TreeChanged();
    for (Object* o : sweep) {
        o->Children();
        auto& list = o->components_;
        for (auto& c : list)
            if (c && c->destroyed_) comps.push_back(std::move(c));
        std::erase(list, nullptr);
    }
    if (s.dirty) {
        // The frame's lists let go of the dead before their memory goes: those lists only that
        // may hold one (a dormant component is in none).
        const auto dead = [](const Component* c) { return c->destroyed_; };
        if (s.deadUnstarted) std::erase_if(s.unstarted, dead);
        std::erase_if(s.woken, dead);
        const std::pair<std::uint8_t, std::vector<Component*>*> hooked[] = {
            {Component::kFixedStepHook, &s.fixedStep},
            {Component::kUpdateHook, &s.update},
            {Component::kLateUpdateHook, &s.lateUpdate},
            {Component::kOverlayHook, &s.overlay}};
        for (const auto& [hook, list] : hooked)
            if (s.deadHooks & hook) std::erase_if(*list, dead);
        s.deadHooks = 0;
        s.deadUnstarted = false;
    }
    auto objects = std::move(s.deadObjects);
    s.deadObjects.clear();
    comps.clear();    // destructors of game code may run here
    objects.clear();  // leaves first
    // The world's lists lose their empty slots once those are an eighth of them (a walk over
    // the list, so not each frame something dies), and everything after the first of them
    // learns its new place; the places keep creation order either way.
    if (!s.dirty) return;
    s.dirty = false;
    const auto compact = [](auto& list, std::size_t& emptySlots) {
        if (emptySlots * 8 <= list.size()) return;
        emptySlots = 0;
        const auto first = std::find(list.begin(), list.end(), nullptr);
        if (first == list.end()) return;
        const auto from = static_cast<std::size_t>(first - list.begin());
        list.erase(std::remove(first, list.end(), nullptr), list.end());
        for (std::size_t i = from; i < list.size(); ++i) list[i]->slot_ = i;
    };
    compact(s.objects, s.emptyObjectSlots);
    compact(s.components, s.emptyComponentSlots);
}

// ---- routines ------------------------------------------------------------------------------

RoutineHandle World::Start(Routine routine, Object& ownerObject, Component* ownerComponent,
                           std::shared_ptr<void> keep) {
    if (!routine.Valid()) return {};
    if (ownerObject.IsDestroyed() || !ownerObject.ActiveInHierarchy() ||
        (ownerComponent && ownerComponent->destroyed_)) {
        Log::Warning("a routine cannot start on the inactive object " + ownerObject.Name());
        return {};
    }
    Component* boundTo = routine.BoundComponent();
    if (routine.IsBound() && (routine.BoundLife().expired() || boundTo->destroyed_)) {
        Log::Warning("a routine of a destroyed component cannot start on " + ownerObject.Name());
        return {};
    }
    auto entry = std::make_shared<RoutineEntry>();
    entry->routine = std::move(routine);
    entry->ownerObject = &ownerObject;
    entry->owner = ownerComponent ? ownerComponent->Life() : ownerObject.Life();
    entry->bound = entry->routine.IsBound();
    entry->boundLife = entry->routine.BoundLife();
    entry->keep = std::move(keep);
    S().routines.push_back(entry);
    if (ownerComponent)
        Remember(ownerComponent->routines_, entry);
    else
        Remember(ownerObject.routines_, entry);
    if (boundTo && boundTo != ownerComponent) Remember(boundTo->routines_, entry);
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
    const auto stopOn = [](Object& o) {
        StopEntries(o.routines_);
        // Routines owned by the object's components run on it as well.
        for (auto& c : o.components_) {
            if (!c || c->routines_.empty()) continue;
            Scratch<std::shared_ptr<RoutineEntry>> entries;
            entries->assign(c->routines_.begin(), c->routines_.end());
            for (const auto& e : *entries)
                if (e->ownerObject == &o) StopRoutine(*e);
        }
    };
    // One object alone (each object of a deactivated tree in turn) needs no list of the tree.
    if (!includeChildren) return stopOn(const_cast<Object&>(object));
    Scratch<Object*> tree;
    Collect(const_cast<Object&>(object), *tree);
    for (Object* o : *tree) stopOn(*o);
}

void World::StopRoutinesOf(Component& component) {
    StopEntries(component.routines_);
}

void World::StopRoutinesOwnedBy(const LifeToken& owner) {
    const auto entries = S().routines;
    for (const auto& e : entries)
        if (!e->finished && !e->owner.owner_before(owner) && !owner.owner_before(e->owner))
            StopRoutine(*e);
}

void World::NoteWait(RoutineWait::Kind kind) {
    if (kind == RoutineWait::Kind::FixedStep) S().fixedStepWaits = true;
    if (kind == RoutineWait::Kind::Handle) S().handleWaits = true;
}

std::size_t World::RunningRoutineCount() {
    return std::count_if(S().routines.begin(), S().routines.end(),
                         [](const auto& e) { return !e->finished; });
}

std::size_t World::StartPassSize() {
    return S().unstarted.size() + S().woken.size();
}

// ---- scenes --------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    S().scenes[name] = std::move(builder);
}

std::shared_ptr<const World::SceneLoad> World::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    if (!S().scenes.count(name)) {
        Log::Error("no scene named " + name + " to load");
        load->done = true;
        load->failed = true;
        return load;
    }
    load->framesLeft = 3;
    S().loads.push_back(PendingLoad{load, 3});
    return load;
}

bool World::LoadScene(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    if (!S().scenes.count(name)) {
        Log::Error("no scene named " + name + " to load");
        return false;
    }
    S().loads.push_back(PendingLoad{load, 0});
    return true;
}

const std::string& World::CurrentSceneName() {
    return S().currentScene;
}

namespace {
bool ReplaceScene(const std::string& name) {
    State& s = S();
    auto it = s.scenes.find(name);
    if (it == s.scenes.end()) {
        Log::Error("no scene named " + name);
        return false;
    }
    for (Object* root : World::RootObjects())
        if (!root->IsPersistent()) World::DestroyObjectNow(*root);
    s.currentScene = name;
    Time::SceneLoaded();
    const World::SceneBuilder builder = it->second;  // the builder may register scenes
    // In build mode, as a blueprint: the scene's objects wake once all of them are made.
    World::BeginBuild();
    Guarded("the builder of scene " + name, builder);
    World::EndBuild();
    return true;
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
    load.load->failed = !ReplaceScene(load.load->name);
    load.load->progress = load.load->failed ? 0.0f : 1.0f;
    load.load->done = true;
}

// One pass of the frame over a list in creation order; components added meanwhile wait a frame.
template <class Fn>
void ForEachLive(std::vector<Component*>& list, Fn&& fn) {
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        if (Alive(c) && c->IsActiveAndEnabled()) fn(*c);
    }
}

void RunStarts() {
    State& s = S();
    if (!s.woken.empty()) {
        // The dormant ones whose tree was activated or that were enabled since are looked at
        // again, in creation order among the others.
        std::sort(s.woken.begin(), s.woken.end(), World::CreatedBefore);
        std::vector<Component*> merged;
        merged.reserve(s.unstarted.size() + s.woken.size());
        std::merge(s.unstarted.begin(), s.unstarted.end(), s.woken.begin(), s.woken.end(),
                   std::back_inserter(merged), World::CreatedBefore);
        s.unstarted.swap(merged);
        s.woken.clear();
    }
    if (s.unstarted.empty()) return;
    const std::size_t count = s.unstarted.size();
    ForEachLive(s.unstarted, [](Component& c) {
        if (!c.HasStarted()) {
            c.MarkStarted();
            World::CallHook(c, &Component::OnStart);
        }
    });
    // Of those looked at, the ones that could not start wait among the dormant; the ones added
    // meanwhile get their look next frame.
    std::vector<Component*> waiting;
    for (std::size_t i = 0; i < s.unstarted.size(); ++i) {
        Component* c = s.unstarted[i];
        if (c->HasStarted()) continue;
        if (i < count && Alive(c) && !c->IsActiveAndEnabled())
            World::MakeDormant(*c);
        else
            waiting.push_back(c);
    }
    s.unstarted.swap(waiting);
}

// A hook's pass in creation order over the components that are on, as ForEachLive makes it.
// Most of a list is off (hidden screens, templates): while the object tree does not change,
// nothing can be switched on or off, made or destroyed, so the pass visits the places found on
// at the last one; a change during the pass sends the rest of it back to looking at each.
void RunHook(std::vector<Component*>& list, State::OnList& on, void (Component::*hook)()) {
    const std::size_t count = list.size();
    const auto call = [hook](Component& c) {
        if (c.HasStarted()) World::CallHook(c, hook);
    };
    // Looks at each from `from` on, as ForEachLive does.
    const auto rest = [&](std::size_t from) {
        for (std::size_t i = from; i < count && i < list.size(); ++i) {
            Component* c = list[i];
            if (Alive(c) && c->IsActiveAndEnabled()) call(*c);
        }
    };
    const std::uint64_t tree = Object::TreeChanges();
    if (on.tree == tree && on.size == count) {
        for (const std::size_t i : on.places) {
            call(*list[i]);
            if (Object::TreeChanges() != tree) {
                on.tree = 0;
                return rest(i + 1);
            }
        }
        return;
    }
    on.places.clear();
    on.tree = 0;
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        if (!Alive(c) || !c->IsActiveAndEnabled()) continue;
        on.places.push_back(i);
        call(*c);
        if (Object::TreeChanges() != tree) return rest(i + 1);
    }
    on.tree = tree;
    on.size = count;
}

// Whether a routine may go on: its owner, its host object and the component it belongs to
// (for a member routine) all still alive and the host active.
bool MayRun(const RoutineEntry& e) {
    if (e.owner.expired() || (e.bound && e.boundLife.expired())) return false;
    return !e.ownerObject->IsDestroyed() && e.ownerObject->ActiveInHierarchy();
}

// One routine's turn. The caller holds the entry: the step may start routines (growing the
// world's list) or stop this one.
void Step(RoutineEntry& e) {
    if (e.finished) return;
    if (!MayRun(e)) {
        Kill(e);
        return;
    }
    e.running = true;
    const bool done = e.routine.Tick();
    e.running = false;
    if (done || e.stopRequested) Kill(e);
}

// Steps the routines (of those there at the start) whose innermost wait is of a kind; false
// when none waited so.
bool StepWaiting(RoutineWait::Kind kind, bool& progressed) {
    State& s = S();
    bool any = false;
    const std::size_t count = s.routines.size();
    for (std::size_t i = 0; i < count && i < s.routines.size(); ++i) {
        if (s.routines[i]->finished || !s.routines[i]->routine.WaitsFor(kind)) continue;
        any = true;
        const std::shared_ptr<RoutineEntry> e = s.routines[i];
        Step(*e);
        if (e->finished || !e->routine.WaitsFor(kind)) progressed = true;
    }
    return any;
}

// The routines that wait for a fixed step, right after one (inside it).
void TickFixedStepRoutines() {
    State& s = S();
    if (!s.fixedStepWaits) return;
    bool progressed = false;
    s.fixedStepWaits = StepWaiting(RoutineWait::Kind::FixedStep, progressed);
}

void TickRoutines() {
    State& s = S();
    const std::size_t count = s.routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineEntry> e = s.routines[i];
        Step(*e);
    }
    // A routine waiting for another that ended in this pass (after it, in start order) goes on
    // in this frame too; and so on down a chain of such waits.
    for (bool again = s.handleWaits; again;) {
        again = false;
        s.handleWaits = StepWaiting(RoutineWait::Kind::Handle, again);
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
    if (s.backend.beginFrame) Guarded("reading input", s.backend.beginFrame);

    RunStarts();
    const int steps = Time::TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        Time::SetInFixedStep(true);
        RunHook(s.fixedStep, s.fixedStepOn, &Component::OnFixedStep);
        TickFixedStepRoutines();
        Time::SetInFixedStep(false);
    }

    RunStarts();
    RunHook(s.update, s.updateOn, &Component::OnUpdate);
    TickRoutines();
    RunHook(s.lateUpdate, s.lateUpdateOn, &Component::OnLateUpdate);

    if (s.backend.draw) Guarded("drawing", s.backend.draw);
    ForEachLive(s.overlay, [](Component& c) { World::CallHook(c, &Component::OnOverlay); });

    RunTimedDestroys();
    RunDestroys();
    AdvanceLoads();
    // The safe point: no game code runs below, so nothing can still point into the dead.
    FreeDestroyed();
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
    FreeDestroyed();
}

}  // namespace engine
