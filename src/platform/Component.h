#pragma once

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class Transform;
struct RoutineEntry;

// Base of every behaviour placed on an object. The engine calls the hooks below; each is empty
// by default. OnCreate runs the first time the object is active in hierarchy (a component added
// to an inactive object waits); OnStart runs once before the first per-frame call. A hook that
// throws is logged as an error and the frame goes on. Each hook runs at most once on the way
// out (disable, then destroy), also when a hook destroys its own object or its parent again.
// A member routine (Routine Fade();) is bound to its component: started on any object, it stops
// when the component dies.
class Component {
public:
    Component() = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Hooks, in the order a component meets them.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnOverlay() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The object this component sits on; never empty while the component lives.
    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    Ref<Object> GetObjectRef() const;

    // A disabled component gets no per-frame calls; its routines go on.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in hierarchy.
    bool IsActiveAndEnabled() const;

    // Routines owned by this component stop when its object is deactivated or it is destroyed.
    // The second form takes the callable that makes the routine (a lambda with captures) and
    // keeps it alive as long as the routine runs.
    RoutineHandle StartRoutine(Routine routine);
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Routine> &&
             std::is_invocable_r_v<Routine, std::decay_t<F>&>) RoutineHandle StartRoutine(F&& make);
    void StopAllRoutines();

    // Lookups on the component's object (see Object).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;

    // Empty once the component is destroyed (also while its own destroy hooks still run).
    LifeToken Life() const { return life_; }
    bool IsDestroyed() const { return destroyed_; }

    // Engine use: whether the first-frame hook has run.
    bool HasStarted() const { return started_; }
    void MarkStarted() { started_ = true; }

    // Engine use: the repeating hooks a component's class overrides. The frame calls each hook
    // only on the components whose class has it.
    enum FrameHook : std::uint8_t {
        kFixedStepHook = 1,
        kUpdateHook = 2,
        kLateUpdateHook = 4,
        kOverlayHook = 8,
        kAllFrameHooks = 15,
    };
    // Worked out from the class at compile time; a hook that cannot be told apart from the
    // base's (declared private, say) counts as present.
    template <class T>
    static constexpr std::uint8_t FrameHooksOf();

protected:
    // Copying an object copies its components through their copy constructors (see
    // ObjectCopy.h): the copy takes the enabled flag, gets a life of its own and meets its hooks
    // like any new component. A class whose members must not be shared (caches of other objects,
    // engine registrations, pointer state, event handlers) writes its own copy constructor.
    Component(const Component& other) : enabled_(other.enabled_) {}

private:
    friend class Object;
    friend class World;
    friend class ObjectCopier;
    using Copier = std::unique_ptr<Component> (*)(const Component&);
    Copier copier_ = nullptr;  // set when added: copies the component as its own class
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
    // Not started, and not active when the start pass last looked: out of the pass until its
    // object's tree is activated or it is enabled.
    bool dormant_ = false;
    std::uint8_t frameHooks_ = kAllFrameHooks;
    std::size_t slot_ = 0;                                 // index in the world's component list
    std::vector<std::shared_ptr<RoutineEntry>> routines_;  // owned by or bound to it
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace engine

#include "platform/Object.h"
#include "platform/World.h"

namespace engine {
template <class T>
constexpr std::uint8_t Component::FrameHooksOf() {
    using Base = void (Component::*)();
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFixedStep), Base>; })
        hooks |= kFixedStepHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnUpdate), Base>; })
        hooks |= kUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnLateUpdate), Base>; })
        hooks |= kLateUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnOverlay), Base>; })
        hooks |= kOverlayHook;
    return hooks;
}
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}
template <class F>
requires(!std::is_same_v<std::decay_t<F>, Routine> &&
         std::is_invocable_r_v<Routine, std::decay_t<F>&>)
    RoutineHandle Component::StartRoutine(F&& make) {
    auto held = std::make_shared<std::decay_t<F>>(std::forward<F>(make));
    Routine routine = (*held)();
    return World::Start(std::move(routine), *object_, this, std::move(held));
}
}  // namespace engine
