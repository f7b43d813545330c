#pragma once

#include "platform/Ref.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class Routine;
struct RoutineEntry;

// The token of the component a member routine belongs to (see Routine).
LifeToken ComponentLife(const Component& c);

// A type whose member routines are bound to it: a component. (The closure of a lambda is still
// incomplete inside its own body, and never a component.)
template <class T>
concept BindsTo = requires {
    sizeof(T);
}
&&std::is_base_of_v<Component, T>;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frames, ScaledSeconds, RealSeconds, Until, Child, FixedStep, Handle };
    Kind kind = Kind::None;
    std::int64_t setFrame = 0;            // the frame in which the wait began
    std::int64_t frames = 0;              // Frames: how many frames
    double until = 0.0;                   // ScaledSeconds, RealSeconds: the clock value to reach
    std::function<bool()> condition;      // Until
    Routine* child = nullptr;             // Child: the nested routine being run to its end
    std::int64_t fixedStep = 0;           // FixedStep: the fixed step count when the wait began
    std::weak_ptr<RoutineEntry> awaited;  // Handle: the started routine waited on
};

// A timed routine: a coroutine returning Routine, written with co_await on the waits below.
// It does nothing until started on an owner (Object::StartRoutine or Component::StartRoutine);
// the start runs it up to its first wait. It then resumes once per frame after the per-frame
// calls, in start order. Stopping it destroys its frame, so its locals' destructors run.
//
// A routine written as a member function of a component (or a function whose first parameter
// is a component) is bound to that component: it stops when the component dies, whatever
// object runs it. A routine made by a lambda must be started with the form that takes the
// lambda itself (StartRoutine([captures]() -> Routine {...})), which keeps the closure alive as
// long as the routine runs; calling the lambda first leaves the routine reading a dead closure.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        bool done = false;
        bool bound = false;
        LifeToken boundLife;  // the component this routine belongs to
        Component* boundComponent = nullptr;

        promise_type() = default;
        // A member routine of a component: the compiler hands the object first.
        template <class Self, class... A>
        requires BindsTo<std::remove_cvref_t<Self>>
        explicit promise_type(Self& self, A&&...)
            : bound(true),
              boundLife(ComponentLife(self)),
              boundComponent(const_cast<Component*>(static_cast<const Component*>(&self))) {}

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.promise().done; }
    // The component a member routine belongs to, or none.
    Component* BoundComponent() const {
        return handle_ ? handle_.promise().boundComponent : nullptr;
    }
    LifeToken BoundLife() const { return handle_ ? handle_.promise().boundLife : LifeToken{}; }
    bool IsBound() const { return handle_ && handle_.promise().bound; }
    // Whether the innermost routine of a chain of nested ones waits for a fixed step, or for a
    // started routine to end.
    bool WaitsFor(RoutineWait::Kind kind) const;

    // Runs the routine on until it waits again or ends, once its wait is over. True once done.
    bool Tick();
    // Runs the first step (up to the first wait). True once done.
    bool Begin();

    // co_await on a routine runs it to its end inside the awaiting one.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    bool WaitOver();
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready();
    void await_suspend(Handle parent);
    void await_resume() {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// Waits. Each ends on a later frame than the one it began in, except a WaitUntil whose condition
// already holds, which does not suspend.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
struct WaitFrames {
    std::int64_t frames;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
// Seconds of scaled game time; the time scale 0 holds it.
struct WaitSeconds {
    double seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
// Seconds of real time, whatever the time scale.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
// Until the next fixed step has run: the routine resumes right after it, inside the fixed-step
// part of the frame. A frame without a fixed step does not end the wait.
struct WaitFixedStep {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
// Checked at once, then once per frame from the next frame on (also when the routine was
// started from a per-frame hook). A condition that throws ends the routine with an error.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// A handle to a started routine: stop it or ask whether it still runs. A routine may wait for
// another started routine (on any owner) to end with `co_await handle;`; it resumes in the same
// frame the other one ends in, or at once when it has already ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : entry_(std::move(entry)) {}
    bool IsRunning() const;
    void Stop() const;

    struct Awaiter {
        std::weak_ptr<RoutineEntry> entry;
        bool await_ready() const;
        void await_suspend(Routine::Handle h) const;
        void await_resume() const {}
    };
    Awaiter operator co_await() const { return Awaiter{entry_}; }

private:
    std::weak_ptr<RoutineEntry> entry_;
};

}  // namespace engine
