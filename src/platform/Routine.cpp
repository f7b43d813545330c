#include "platform/Routine.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"

#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A routine must never take the frame loop down with it: log it and let the routine end.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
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
            return frame >= w.setFrame + w.frames;
        case RoutineWait::Kind::ScaledSeconds:
            return frame > w.setFrame && Time::TimeSinceStart() >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return frame > w.setFrame && Time::RealTime() >= w.until;
        case RoutineWait::Kind::Until:
            return w.condition();
        case RoutineWait::Kind::Child:
            // The nested routine runs inside this one; this one goes on once it has ended.
            return w.child->Tick();
    }
    return true;
}

bool Routine::Tick() {
    if (Done()) return true;
    if (!WaitOver()) return false;
    handle_.promise().wait = RoutineWait{};
    handle_.resume();
    return Done();
}

bool Routine::ChildAwaiter::await_ready() {
    return child.Begin();
}

void Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    w.child = &child;
    parent.promise().wait = std::move(w);
}

namespace {
void SetWait(Routine::Handle h, RoutineWait::Kind kind) {
    RoutineWait w;
    w.kind = kind;
    w.setFrame = Time::FrameCount();
    h.promise().wait = std::move(w);
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::Frames);
    h.promise().wait.frames = 1;
}

void WaitFrames::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::Frames);
    h.promise().wait.frames = frames < 1 ? 1 : frames;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::ScaledSeconds);
    h.promise().wait.until = Time::TimeSinceStart() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::RealSeconds);
    h.promise().wait.until = Time::RealTime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::Until);
    h.promise().wait.condition = condition;
}

bool RoutineHandle::IsRunning() const {
    const auto e = entry_.lock();
    return e && !e->finished && !e->stopRequested;
}

void RoutineHandle::Stop() const {
    if (const auto e = entry_.lock()) World::StopRoutine(*e);
}

}  // namespace engine
