/*
 * Drives coroutines by polling. Awaiting a wait that is not over yet writes a record into the
 * promise and suspends; each later Tick tests that record and resumes the body once it is met.
 * Nested routines form a chain: a Tick on the outer one goes down to the innermost, and a parent
 * resumes in the same call in which its child ends. Exceptions from a body or a wait condition are
 * logged and end that routine alone.
 */
#include "platform/Routine.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"

#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A routine must never take the frame loop down with it: log it and let the routine end.
    try {
        // Rethrown only to learn its type. On return the coroutine goes on to its final suspend
        // point, which sets done.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

LifeToken ComponentLife(const Component& c) {
    return c.Life();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The coroutine is created suspended, so this first resume enters the body.
bool Routine::Begin() {
    if (Done()) return true;
    handle_.resume();
    return Done();
}

bool Routine::WaitOver() {
    RoutineWait& w = handle_.promise().wait;
    const std::int64_t frame = Time::FrameCount();
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::Frames:
            // Begun in frame 10 with frames = 1, this is over from frame 11 on.
            return frame >= w.setFrame + w.frames;
        case RoutineWait::Kind::ScaledSeconds:
            // The frame test makes even a wait of zero seconds last until a later frame.
            return frame > w.setFrame && Time::TimeSinceStart() >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return frame > w.setFrame && Time::RealTime() >= w.until;
        case RoutineWait::Kind::Until:
            // Checked at once by the wait itself, then once per frame from the next one on.
            return frame > w.setFrame && w.condition();
        case RoutineWait::Kind::Child:
            // The nested routine runs inside this one; this one goes on once it has ended.
            return w.child->Tick();
        case RoutineWait::Kind::FixedStep:
            return Time::InFixedStep() && Time::FixedStepCount() > w.fixedStep;
        case RoutineWait::Kind::Handle: {
            // An entry that no longer exists counts as ended.
            const auto e = w.awaited.lock();
            return !e || e->finished || e->stopRequested;
        }
    }
    return true;
}

bool Routine::WaitsFor(RoutineWait::Kind kind) const {
    if (Done()) return false;
    const RoutineWait& w = handle_.promise().wait;
    if (w.kind == RoutineWait::Kind::Child) return w.child && w.child->WaitsFor(kind);
    return w.kind == kind;
}

bool Routine::Tick() {
    if (Done()) return true;
    bool over = false;
    try {
        over = WaitOver();
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception in its wait condition: ") + e.what());
        // The condition runs outside the coroutine body, so the promise's own handler never sees
        // this exception; done has to be set here.
        handle_.promise().done = true;
        return true;
    } catch (...) {
        Log::Error("routine ended by an unknown exception in its wait condition");
        handle_.promise().done = true;
        return true;
    }
    if (!over) return false;
    // Cleared before the resume, because the body writes its next wait into this same record while
    // it runs. The child also lives in an awaiter that the resumed body destroys.
    RoutineWait& w = handle_.promise().wait;
    w.kind = RoutineWait::Kind::None;
    w.child = nullptr;
    if (w.condition) w.condition = nullptr;
    w.awaited.reset();
    handle_.resume();
    return Done();
}

// A child that ends without waiting does not suspend its parent.
bool Routine::ChildAwaiter::await_ready() {
    return child.Begin();
}

void Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    // The awaiter holding the child sits in the parent's frame, so the pointer stays valid while
    // the parent is suspended.
    w.child = &child;
    parent.promise().wait = std::move(w);
}

namespace {
// In place: a routine resumed every frame sets a wait every frame.
void SetWait(Routine::Handle h, RoutineWait::Kind kind) {
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    w.setFrame = Time::FrameCount();
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::Frames);
    h.promise().wait.frames = 1;
}

void WaitFrames::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::Frames);
    // Counts below 1 are raised, so WaitFrames{0} acts like NextFrame.
    h.promise().wait.frames = frames < 1 ? 1 : frames;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::ScaledSeconds);
    // Kept as a deadline: at clock 12.0, a wait of 1.5 is over at 13.5.
    h.promise().wait.until = Time::TimeSinceStart() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::RealSeconds);
    h.promise().wait.until = Time::RealTime() + seconds;
}

void WaitFixedStep::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::FixedStep);
    h.promise().wait.fixedStep = Time::FixedStepCount();
    World::NoteWait(RoutineWait::Kind::FixedStep);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::Until);
    // Copied into the promise, where Tick drops it once the wait is over.
    h.promise().wait.condition = condition;
}

bool RoutineHandle::IsRunning() const {
    const auto e = entry_.lock();
    // A requested stop already counts as not running.
    return e && !e->finished && !e->stopRequested;
}

void RoutineHandle::Stop() const {
    if (const auto e = entry_.lock()) World::StopRoutine(*e);
}

bool RoutineHandle::Awaiter::await_ready() const {
    const auto e = entry.lock();
    return !e || e->finished || e->stopRequested;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::Handle);
    h.promise().wait.awaited = entry;
    World::NoteWait(RoutineWait::Kind::Handle);
}

}  // namespace engine
