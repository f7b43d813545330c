#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Routine;
struct RoutineEntry;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frames, ScaledSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::None;
    std::int64_t setFrame = 0;        // the frame in which the wait began
    std::int64_t frames = 0;          // Frames: how many frames
    double until = 0.0;               // ScaledSeconds, RealSeconds: the clock value to reach
    std::function<bool()> condition;  // Until
    Routine* child = nullptr;         // Child: the nested routine being run to its end
};

// A timed routine: a coroutine returning Routine, written with co_await on the waits below.
// It does nothing until started on an owner (Object::StartRoutine or Component::StartRoutine);
// the start runs it up to its first wait. It then resumes once per frame after the per-frame
// calls, in start order. Stopping it destroys its frame, so its locals' destructors run.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        bool done = false;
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
// Checked at once, then once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// A handle to a started routine: stop it or ask whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : entry_(std::move(entry)) {}
    bool IsRunning() const;
    void Stop() const;

private:
    std::weak_ptr<RoutineEntry> entry_;
};

}  // namespace engine
