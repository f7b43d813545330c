#pragma once

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Object;
struct RoutineEntry;

// An object's place in the world: local position, rotation and scale relative to its parent,
// and the world values derived from them.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return *owner_; }
    LifeToken Life() const;

    glm::vec3 LocalPosition() const { return localPosition_; }
    glm::quat LocalRotation() const { return localRotation_; }
    glm::vec3 LocalScale() const { return localScale_; }
    // Setting the value a transform already has moves nothing: kept world matrices and the
    // count of changes stay as they are.
    void SetLocalPosition(const glm::vec3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Moved();
    }
    void SetLocalRotation(const glm::quat& r) {
        if (r == localRotation_) return;
        localRotation_ = r;
        Moved();
    }
    void SetLocalScale(const glm::vec3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        Moved();
    }
    // Local rotation from Euler angles in degrees (applied Z, then X, then Y).
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalEulerAngles() const;

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;  // the product of the scales up the parent chain
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const;  // +Z turned by the world rotation
    glm::vec3 Right() const;    // +X
    glm::vec3 Up() const;       // +Y
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    glm::mat4 LocalMatrix() const;
    // Kept by the transform, current until it or a parent next changes.
    const glm::mat4& WorldMatrix() const { return CachedWorld(); }  // local to world
    const glm::mat4& InverseWorldMatrix() const;                    // world to local
    // Changes whenever the world matrix is worked out anew, which it is once this transform or
    // one above it changed: while it holds, so do the world position, rotation and scale. Unique
    // over all transforms.
    std::uint64_t WorldVersion() const {
        CachedWorld();
        return worldVersion_;
    }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // The hierarchy. SetParent keeps the world position, rotation and scale unless told not to.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const;
    Transform* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // The first direct child with the given name, or none.
    Transform* Find(const std::string& name) const;
    // Calls visit(child) for each direct child, the last first, looking the list up once.
    template <class Visit>
    void VisitChildrenFromLast(Visit&& visit) const;

    // Counts every change of any transform's local values or parent, so that a cache of world
    // poses (the ray casts' tree) can tell at a glance whether anything moved since it looked.
    static std::uint64_t ChangeCount() { return changes_; }
    // The transforms whose local values or parent changed since the last call, each once, in
    // the order they first changed, so that the ray casts' tree looks only at the colliders
    // beneath them; a transform destroyed since reads null. Starts a new list.
    static void TakeMoved(std::vector<Transform*>& out);
    // Marks the transform as one the interface's walk met (an element, or a parent of a
    // canvas): from then on its changes count in WatchedChanges too, so that a hit test kept
    // from an earlier walk can tell whether anything it stood on moved since. A transform stays
    // watched for its life.
    void Watch() const { watched_ = true; }
    // Marks the transform as an element's that the walk met: the same, and from then on every
    // change to its object's components, children or active flag, or to the active flag of one
    // of its children, counts in Object::WatchedTreeChanges too. A transform stays so marked for
    // its life.
    void WatchTree() const {
        watched_ = true;
        treeWatched_ = true;
    }
    static std::uint64_t WatchedChanges() { return watchedChanges_; }
    // A mark the ray casts' tree leaves on every transform that has a collider on or beneath
    // it, so that of a moved transform's subtree it walks only the branches that hold some.
    void SetColliderMark(std::uint64_t mark) const { colliderMark_ = mark; }
    std::uint64_t ColliderMark() const { return colliderMark_; }
    // Counts the times a transform that bore such a mark changed parent: until then the marks
    // hold (a collider made or destroyed has the tree made anew, which marks afresh anyway).
    static std::uint64_t MarkedReparents() { return markedReparents_; }
    // The first of the ray casts' tree's entries for the colliders on this transform itself,
    // kept with the count of the tree's lists it belongs to (-1 for none, or for lists made
    // since), so that the tree finds a moved transform's colliders without a search.
    void SetColliderEntry(std::uint64_t lists, int first) const {
        colliderListsAt_ = lists;
        colliderEntry_ = first;
    }
    int ColliderEntry(std::uint64_t lists) const {
        return colliderListsAt_ == lists ? colliderEntry_ : -1;
    }

private:
    friend class Object;
    void Moved() {
        ++changes_;
        if (watched_) ++watchedChanges_;
        worldStale_ = true;
        if (movedSlot_ < 0) {
            std::vector<Transform*>& moved = MovedList();
            movedSlot_ = static_cast<std::int32_t>(moved.size());
            moved.push_back(this);
        }
    }
    // Never freed: transforms destroyed while the program exits still look at it.
    static std::vector<Transform*>& MovedList() {
        static auto* list = new std::vector<Transform*>();
        return *list;
    }
    // The world matrix, remembered: worked out again when the local values or the parent
    // changed, or the parent's own world matrix was worked out again since. While no transform
    // anywhere has changed since this one last looked, neither has its chain.
    const glm::mat4& CachedWorld() const {
        if (checkedAt_ == changes_ && worldVersion_ != 0) return world_;
        return CheckWorld();
    }
    // Looks up the chain of parents to the first one already looked at since the last change,
    // then down it again, working out anew the matrices whose chain changed.
    const glm::mat4& CheckWorld() const;
    static inline std::uint64_t changes_ = 0;
    static inline std::uint64_t worldVersions_ = 0;
    // Never reset: a count seen before a fresh start must never match one after it.
    static inline std::uint64_t watchedChanges_ = 1;
    static inline std::uint64_t markedReparents_ = 1;
    Object* owner_;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 local_{1.0f};  // LocalMatrix() as of world_, kept while only a parent moves
    mutable std::uint64_t worldVersion_ = 0;       // this value of world_, unique over all
    mutable std::uint64_t parentVersionSeen_ = 0;  // the parent's when it was made; 0 for none
    mutable bool worldStale_ = true;
    mutable std::uint64_t checkedAt_ = 0;  // the count of changes when the chain was last looked at
    mutable glm::mat4 inverseWorld_{1.0f};
    mutable std::uint64_t inverseVersion_ = 0;  // the world_ it inverts
    std::int32_t movedSlot_ = -1;               // its place in MovedList(), -1 when not in it
    mutable bool watched_ = false;
    mutable bool treeWatched_ = false;
    mutable std::uint64_t colliderMark_ = 0;
    mutable std::uint64_t colliderListsAt_ = 0;
    mutable int colliderEntry_ = -1;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

// A template of objects: a function that builds an object tree on the given root and wires its
// components. Instantiating runs it; an object built from one remembers it, so a live object
// can be copied by running its blueprint again.
struct Blueprint {
    std::string name;
    std::function<void(Object& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// A thing in the world: name, transform, active flag, layer 0 to 31 and its components. Objects
// belong to the current scene unless marked persistent, which keeps them across scene loads.
class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A new empty object in the current scene, optionally under a parent.
    static Object& Create(const std::string& name, Transform* parent = nullptr);
    // Runs the blueprint on a new object named after it.
    static Object& Instantiate(const Blueprint& blueprint, Transform* parent = nullptr);
    static Object& Instantiate(const Blueprint& blueprint, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent = nullptr);
    // Copies a live object in its state of this moment (see ObjectCopy.h): its name, local
    // transform, layer and active flag, a copy of each live component and the same for every
    // live child, with handles that point into the source tree turned into the copy. The copy
    // remembers the source's blueprint. Hooks run once the whole copy is built.
    static Object& Instantiate(const Object& source, Transform* parent = nullptr);

    // Destroy takes effect at the end of the frame; DestroyNow at once. Both take the children
    // and every routine owned by them along, and run their components' disable and destroy hooks.
    //
    // DestroyNow is safe from anywhere (a hook, an event handler, a pointer handler, a routine
    // step or a routine's cleanup), on the caller itself, its parent, a sibling or any other
    // object. The tree is dead at once: it leaves its parent, lookups, queries and the frame's
    // iteration skip it, and once the call returns its handles read empty. Each hook runs once,
    // over the tree as it was when the call began; destroying a tree that is already dying does
    // nothing. The memory is kept until the end of the frame, so the code that called DestroyNow
    // (a routine that destroyed its own object, say) may run on to its next wait and its
    // cleanup; it must not rely on the dead tree's state any more.
    static void Destroy(Object* object);
    static void DestroyNow(Object* object);
    // Destroys the object once `seconds` of scaled game time have passed. The world keeps the
    // timer, so deactivating or pooling the object meanwhile does not stop it; an object gone
    // by then is skipped.
    static void Destroy(Object* object, float seconds);
    static void Destroy(Component* component);
    static void DestroyNow(Component* component);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    LifeToken Life() const { return life_; }
    // Destroyed, or queued to be destroyed at the end of this frame.
    bool IsDestroyed() const { return destroyPending_ || dead_; }

    bool ActiveSelf() const { return active_; }
    // Active itself and every parent active. Remembered per object and worked out again only
    // after some object's active flag or parent changed, since the frame asks it for every
    // component several times over.
    bool ActiveInHierarchy() const {
        return activeStamp_ == hierarchyChanges_ ? activeInHierarchy_ : WorkOutActive();
    }
    void SetActive(bool active);

    int Layer() const { return layer_; }
    // A layer outside 0..31 is refused with a warning.
    void SetLayer(int layer);
    // This object and every descendant to one layer.
    void SetLayerRecursively(int layer);

    // Survives scene loads (applies to the root of its tree).
    void MarkPersistent();
    bool IsPersistent() const;
    const Blueprint* GetBlueprint() const { return blueprint_.get(); }

    // Components.
    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    // The component as a T, or null when it is not one or has been destroyed. A final class is
    // recognised by its type alone, without a cast through the hierarchy.
    template <class T>
    static T* ComponentAs(Component& component);
    // This object first, then each parent.
    template <class T>
    T* GetComponentInParent() const;
    // This object and all descendants, depth first; inactive ones only when asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The first of those, found without walking the rest of the tree.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // A count that moves with every change anywhere to an object's children or their order,
    // its components or their enabled flags, its active flag or its life: a walk over a tree
    // that saw the same count may keep what it found there.
    static std::uint64_t TreeChanges() { return treeChanges_; }
    // A count that moves with every change anywhere of an active flag or a parent.
    static std::uint64_t HierarchyChanges() { return hierarchyChanges_; }
    // The part of TreeChanges that the interface's walks can see: a change counts here too when
    // the object it changes, or that object's parent, bears a transform a walk met
    // (Transform::WatchTree). A walk that marks every object it meets, and that saw the same
    // count, would meet the same objects with the same components again.
    static std::uint64_t WatchedTreeChanges() { return watchedTreeChanges_; }

    // Routines owned by the object stop when it is deactivated or destroyed (a member routine
    // of a component also stops when that component dies). The second form takes the callable
    // that makes the routine (a lambda with captures) and keeps it alive as long as it runs.
    RoutineHandle StartRoutine(Routine routine);
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Routine> &&
             std::is_invocable_r_v<Routine, std::decay_t<F>&>) RoutineHandle StartRoutine(F&& make);
    void StopAllRoutines();

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class ObjectCopier;
    explicit Object(std::string name);
    template <class T>
    static std::unique_ptr<Component> CopyAs(const Component& source);
    Component& Attach(std::unique_ptr<Component> component);
    // The live children; dead ones leave the list lazily, so that destroying many children of
    // one parent costs no more than destroying each.
    const std::vector<Object*>& Children() const;
    bool WorkOutActive() const;
    // Every change of an active flag or a parent anywhere: a remembered ActiveInHierarchy
    // older than the last one is worked out again.
    static void HierarchyChanged() {
        ++hierarchyChanges_;
        ++treeChanges_;
    }
    static inline std::uint64_t hierarchyChanges_ = 1;
    static void TreeChanged() { ++treeChanges_; }
    static inline std::uint64_t treeChanges_ = 1;
    // The same at a known object, counted among the watched too when it or its parent is.
    static void TreeChangedAt(const Object& o) {
        TreeChanged();
        NoteWatchedChange(o);
    }
    static void HierarchyChangedAt(const Object& o) {
        HierarchyChanged();
        NoteWatchedChange(o);
    }
    static void NoteWatchedChange(const Object& o) {
        if (o.transform_.treeWatched_ || (o.parent_ && o.parent_->transform_.treeWatched_))
            ++watchedTreeChanges_;
    }
    // Never reset: a count seen before a fresh start must never match one after it.
    static inline std::uint64_t watchedTreeChanges_ = 1;

    std::string name_;
    Transform transform_;
    Object* parent_ = nullptr;
    mutable std::vector<Object*> children_;
    mutable bool childrenDirty_ = false;  // dead children are still in children_
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::shared_ptr<RoutineEntry>> routines_;  // started on this object
    std::size_t slot_ = 0;                                 // index in the world's object list
    bool active_ = true;
    mutable bool activeInHierarchy_ = true;
    mutable std::uint64_t activeStamp_ = 0;
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool dead_ = false;     // destroyed: hooks have run or are running, the memory waits
    bool inBuild_ = false;  // made inside the blueprint or scene build under way
    int layer_ = 0;
    std::shared_ptr<const Blueprint> blueprint_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

// The first live component of a type in the whole world (current scene and persistent objects),
// on an object active in hierarchy (the component itself may be disabled), in creation order.
template <class T>
T* FindFirstOfType();

}  // namespace engine

#include "platform/Component.h"
#include "platform/World.h"

namespace engine {

template <class T, class... A>
T& Object::AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    if constexpr (std::is_copy_constructible_v<T>)
        static_cast<Component&>(ref).copier_ = &CopyAs<T>;
    static_cast<Component&>(ref).frameHooks_ = Component::FrameHooksOf<T>();
    Attach(std::move(owned));
    return ref;
}

template <class T>
std::unique_ptr<Component> Object::CopyAs(const Component& source) {
    return std::make_unique<T>(static_cast<const T&>(source));
}

template <class T>
T* Object::ComponentAs(Component& component) {
    if (component.destroyed_) return nullptr;
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
        return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
    else
        return dynamic_cast<T*>(&component);
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_)
        if (T* t = ComponentAs<T>(*c)) return t;
    return nullptr;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* t = ComponentAs<T>(*c)) out.push_back(t);
    return out;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::function<void(const Object&)> walk = [&](const Object& o) {
        if (!includeInactive && !o.ActiveInHierarchy()) return;
        for (T* t : o.GetComponents<T>()) out.push_back(t);
        for (const Object* child : o.Children()) walk(*child);
    };
    walk(*this);
    return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const Object* child : Children())
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class F>
requires(!std::is_same_v<std::decay_t<F>, Routine> &&
         std::is_invocable_r_v<Routine, std::decay_t<F>&>)
    RoutineHandle Object::StartRoutine(F&& make) {
    auto held = std::make_shared<std::decay_t<F>>(std::forward<F>(make));
    Routine routine = (*held)();
    return World::Start(std::move(routine), *this, nullptr, std::move(held));
}

template <class T>
T* FindFirstOfType() {
    for (Component* c : World::AllComponents())
        if (auto* t = dynamic_cast<T*>(c); t && c->GetObject().ActiveInHierarchy()) return t;
    return nullptr;
}

template <class Visit>
void Transform::VisitChildrenFromLast(Visit&& visit) const {
    const std::vector<Object*>& children = owner_->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) visit((*it)->transform_);
}

}  // namespace engine
