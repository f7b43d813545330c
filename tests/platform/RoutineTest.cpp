/*
 * Checks how coroutine routines run on objects and components: when they start and resume, what
 * each kind of wait does, and what ends them. A routine takes its first step inside StartRoutine
 * and is then resumed by the frames that Step and RunFor drive. Small coroutines write to logs and
 * counters owned by the test, and a guard in the coroutine's locals shows whether its frame was
 * destroyed. Since routines hold references to those locals, a routine that never ends by itself
 * has to be stopped before the test returns.
 */
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/KorvaneTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts how often its destructor ran: stand-in for any cleanup a routine holds in a local.
struct Guard {
    // Written to by the destructor, so the counter has to outlive the routine that holds the
    // guard.
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

// The name is taken by value, so it is stored in the coroutine frame and survives the waits even
// when the argument was a temporary. The log is a reference and must outlive the routine.
Routine Steps(std::vector<std::string>& log, std::string name) {
    log.push_back(name + ":0");
    co_await NextFrame{};
    log.push_back(name + ":1");
    co_await NextFrame{};
    log.push_back(name + ":2");
}

// Never finishes by itself, so destroyed can rise only when the suspended frame is destroyed from
// outside. The count of ticks is 1 after the start call and grows by one with each resume.
Routine Forever(int& ticks, int& destroyed) {
    Guard g{&destroyed};
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

Routine AfterSeconds(bool& done, double seconds) {
    co_await WaitSeconds{seconds};
    done = true;
}

Routine AfterRealSeconds(bool& done, double seconds) {
    co_await WaitRealSeconds{seconds};
    done = true;
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child:start");
    co_await WaitFrames{2};
    log.push_back("child:end");
}

// Waiting on another routine runs that one to its end before the next line here.
Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent:start");
    co_await Child(log);
    log.push_back("parent:end");
}

}  // namespace

class RoutineTest : public KorvaneTest {};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    std::vector<std::string> log;
    Object& o = Object::Create("host");
    o.StartRoutine(Steps(log, "a"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:0"}));
    Step();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "a:1", "a:2"}));
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderEachFrame) {
    std::vector<std::string> log;
    Object& o = Object::Create("host");
    o.StartRoutine(Steps(log, "a"));
    o.StartRoutine(Steps(log, "b"));
    Step();
    // Both first steps come before any second one because each start call runs its routine up to
    // the first wait.
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0", "a:1", "b:1"}));
}

// The routine runs on a bare object (no component, no child): its owner going inactive in any
// way stops it at once, and its going away stops it too.
TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsAndCleansUp) {
    enum class How { ParentInactive, Destroyed, ItselfInactive, MovedUnderAnInactiveParent };
    struct Case {
        const char* name;
        How how;
    };
    for (const Case c :
         {Case{"deactivate", How::ParentInactive}, Case{"destroy", How::Destroyed},
          Case{"deactivate the host itself", How::ItselfInactive},
          Case{"move the host under an inactive parent", How::MovedUnderAnInactiveParent}}) {
        SCOPED_TRACE(c.name);
        int ticks = 0, destroyed = 0;
        Object& o = Object::Create("host");
        Object& child = Object::Create("child", &o.GetTransform());
        Object& shelf = Object::Create("shelf");
        // Inactive before the host is moved under it, so that the move alone makes the host
        // inactive.
        shelf.SetActive(false);
        child.StartRoutine(Forever(ticks, destroyed));
        Step();
        // One tick from the start call and one from the frame.
        EXPECT_EQ(ticks, 2);
        switch (c.how) {
            case How::Destroyed:
                Object::Destroy(&o);
                break;
            case How::ParentInactive:
                o.SetActive(false);  // the parent going inactive takes the child's routine too
                break;
            case How::ItselfInactive:
                child.SetActive(false);
                break;
            case How::MovedUnderAnInactiveParent:
                child.GetTransform().SetParent(&shelf.GetTransform(), false);
                break;
        }
        // Destroy does not have to take effect within the call, so that case is checked only after
        // the frames below.
        if (c.how != How::Destroyed) {
            EXPECT_EQ(destroyed, 1) << "stopped at once";
        }
        Step();
        Step();
        // Leaves room for one more tick in the frame in which a pending destroy is carried out.
        EXPECT_LE(ticks, 3);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(World::RunningRoutineCount(), 0u);
        if (c.how != How::Destroyed) {
            // Turns on every object that could hold the host back, so a routine that was merely
            // paused would tick again and be caught.
            o.SetActive(true);
            shelf.SetActive(true);
            child.SetActive(true);
            Step();
            EXPECT_LE(ticks, 3) << "a stopped routine never comes back";
        }
        // Empties the world between cases, so the next count of running routines starts from
        // nothing.
        World::Clear();
    }
}

TEST_F(RoutineTest, StoppingByHandleRunsDestructors) {
    int ticks = 0, destroyed = 0;
    Object& o = Object::Create("host");
    RoutineHandle h = o.StartRoutine(Forever(ticks, destroyed));
    EXPECT_TRUE(h.IsRunning());
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(destroyed, 1);
    Step();
    // Only the tick from the start call: the frame after Stop must not resume it.
    EXPECT_EQ(ticks, 1);
}

TEST_F(RoutineTest, ScaledWaitHoldsWhileTimeScaleIsZero) {
    bool done = false;
    Object& o = Object::Create("host");
    Time::SetTimeScale(0.0f);
    o.StartRoutine(AfterSeconds(done, 0.5));
    // Four times the wait passes, but with the time scale at 0 none of it counts. The 0.6 seconds
    // at normal scale below are then enough for the full 0.5.
    RunFor(2.0f);
    EXPECT_FALSE(done);
    Time::SetTimeScale(1.0f);
    RunFor(0.6f);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, RealWaitIgnoresTimeScale) {
    bool done = false;
    Object& o = Object::Create("host");
    Time::SetTimeScale(0.0f);
    o.StartRoutine(AfterRealSeconds(done, 0.5));
    // 0.4 seconds are short of the 0.5 asked for; the next 0.15 bring the total to 0.55 and end
    // the wait, although scaled time stands still.
    RunFor(0.4f, 0.1f);
    EXPECT_FALSE(done);
    RunFor(0.15f, 0.1f);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ZeroSecondWaitEndsOnALaterFrame) {
    bool done = false;
    Object& o = Object::Create("host");
    o.StartRoutine(AfterSeconds(done, 0.0));
    // Even a wait of zero suspends once, so code after it does not run inside the start call.
    EXPECT_FALSE(done);
    Step();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitUntilIsCheckedAtOnceThenEachFrame) {
    bool flag = true;
    int after = 0;
    // Captures nothing and takes its state as parameters, which are kept in the coroutine frame;
    // the references point at the test's locals.
    auto r = [](bool& flag, int& after) -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        ++after;
        // Cleared before the second wait, so that this one really has to suspend.
        flag = false;
        co_await WaitUntil{[&] { return flag; }};
        ++after;
    };
    Object& o = Object::Create("host");
    o.StartRoutine(r(flag, after));
    EXPECT_EQ(after, 1) << "a condition that already holds does not wait";
    Step();
    EXPECT_EQ(after, 1);
    flag = true;
    Step();
    EXPECT_EQ(after, 2);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    std::vector<std::string> log;
    Object& o = Object::Create("host");
    o.StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start"}));
    Step();
    // The child waits two frames, so the first one adds nothing. In the second the child ends and
    // the parent goes on within the same frame, with no extra frame between them.
    EXPECT_EQ(log.size(), 2u);
    Step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent:start", "child:start", "child:end", "parent:end"}));
}

TEST_F(RoutineTest, HandedToAnotherOwnerOutlivesTheCaller) {
    int ticks = 0, destroyed = 0;
    Object& caller = Object::Create("caller");
    Object& host = Object::Create("host");
    Routine r = Forever(ticks, destroyed);  // made by the caller, run by the host
    // The move hands the routine over to the host; from here its life depends on the host and not
    // on the object that is destroyed next.
    host.StartRoutine(std::move(r));
    Object::Destroy(&caller);
    RunFor(0.1f);
    EXPECT_GT(ticks, 3);
    EXPECT_EQ(destroyed, 0);
    // The routine reads this test's locals: it ends here, before they do.
    Object::DestroyNow(&host);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, ComponentOwnedRoutineStopsWithTheComponent) {
    struct Host : Component {};
    int ticks = 0, destroyed = 0;
    Object& o = Object::Create("host");
    Host& h = o.AddComponent<Host>();
    h.StartRoutine(Forever(ticks, destroyed));
    // Destroys only the component. The object stays active, so the routine's end must come from
    // the component going away.
    Object::Destroy(&h);
    Step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(o.ActiveInHierarchy());
}

TEST_F(RoutineTest, DeactivatingATreeStopsItsComponentsRoutinesAndNoOthers) {
    struct Host : Component {};
    int inTree = 0, inTreeEnded = 0, beside = 0, besideEnded = 0;
    Object& root = Object::Create("root");
    Object& child = Object::Create("child", &root.GetTransform());
    Object& grandchild = Object::Create("grandchild", &child.GetTransform());
    Object& sibling = Object::Create("sibling");
    // Two levels below the root, so stopping it requires the deactivation to reach down the whole
    // tree.
    grandchild.AddComponent<Host>().StartRoutine(Forever(inTree, inTreeEnded));
    sibling.AddComponent<Host>().StartRoutine(Forever(beside, besideEnded));
    Step();
    root.SetActive(false);
    EXPECT_EQ(inTreeEnded, 1) << "a component's routine ends with its object's tree";
    EXPECT_EQ(World::RunningRoutineCount(), 1u);
    RunFor(0.1f);
    // Still the start tick and the one from the single frame before the deactivation.
    EXPECT_EQ(inTree, 2);
    EXPECT_GT(beside, 3) << "a routine outside the tree runs on";
    EXPECT_EQ(besideEnded, 0);
    // Ended here, while the counts it writes to as it ends still exist.
    sibling.SetActive(false);
    EXPECT_EQ(besideEnded, 1);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnOwner) {
    int destroyed = 0;
    auto r = [](Object& self, int& destroyed) -> Routine {
        Guard g{&destroyed};
        co_await NextFrame{};
        // The owner goes inactive while this very routine is executing. It may run on to its next
        // wait, but must not be resumed from there, and its guard must still be destroyed.
        self.SetActive(false);
        co_await NextFrame{};
        ADD_FAILURE() << "resumed after its owner was deactivated";
    };
    Object& o = Object::Create("host");
    o.StartRoutine(r(o, destroyed));
    Step();
    Step();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, ALambdaWithCapturesKeepsThemAsLongAsItRuns) {
    std::vector<std::string> log;
    Object& o = Object::Create("host");
    {
        std::string name = "convoy";  // gone before the routine's second step
        // A coroutine lambda reads its captures through the closure object, which here is a
        // temporary. StartRoutine therefore gets the lambda itself, not the routine it returns,
        // and has to keep the closure alive as long as the routine runs.
        o.StartRoutine([name, &log]() -> Routine {
            log.push_back(name + ":0");
            co_await NextFrame{};
            log.push_back(name + ":1");
        });
    }
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"convoy:0", "convoy:1"}));
}

namespace {
// A screen whose member routine reads its own members: handed to a longer-lived host, it must
// stop when the screen goes.
class FadeScreen : public Component {
public:
    FadeScreen(int& steps, int& cleanups) : steps_(&steps), cleanups_(&cleanups) {}
    // As a member coroutine it keeps a pointer to this screen, and each resume touches alpha_.
    // Resuming it after the screen is gone would access a dead object, whichever host runs it.
    Routine Fade() {
        Guard g{cleanups_};
        for (;;) {
            alpha_ -= 0.1f;
            ++*steps_;
            co_await NextFrame{};
        }
    }

private:
    int* steps_;
    int* cleanups_;
    float alpha_ = 1.0f;
};
}  // namespace

TEST_F(RoutineTest, AMemberRoutineStopsWithItsComponentWhateverRunsIt) {
    int steps = 0, cleanups = 0;
    Object& controller = Object::Create("controller");  // the campaign's routine host
    Object& screen = Object::Create("screen");
    auto& fade = screen.AddComponent<FadeScreen>(steps, cleanups);
    // The controller runs the routine but the screen owns the data it uses, so the routine is
    // bound to the lives of both.
    const RoutineHandle h = controller.StartRoutine(fade.Fade());
    Step();
    EXPECT_EQ(steps, 2);
    Object::Destroy(&screen);
    Step();
    EXPECT_EQ(cleanups, 1) << "stopped when the screen died, its cleanup ran";
    EXPECT_FALSE(h.IsRunning());
    RunFor(0.1f);
    // At most one more step in the frame in which the screen dies, and none in the frames after
    // it.
    EXPECT_LE(steps, 3);
    EXPECT_TRUE(controller.ActiveInHierarchy());
}

TEST_F(RoutineTest, WaitingOnAHandleResumesInTheFrameTheOtherEnds) {
    std::vector<std::string> log;
    Object& a = Object::Create("a");
    Object& b = Object::Create("b");
    // Captured by reference and still empty when the waiter starts. The waiter's NextFrame lets
    // the assignment below happen before the handle is waited on.
    RoutineHandle work;
    // The waiter starts first, so it is ticked before the routine it waits for.
    a.StartRoutine([&]() -> Routine {
        co_await NextFrame{};
        log.push_back("waiting");
        co_await work;
        log.push_back("resumed:" + std::to_string(Time::FrameCount()));
        co_await work;  // already over: no wait
        log.push_back("again:" + std::to_string(Time::FrameCount()));
    });
    work = b.StartRoutine([&]() -> Routine {
        co_await WaitFrames{3};
        log.push_back("work done:" + std::to_string(Time::FrameCount()));
    });
    RunFor(0.2f);
    ASSERT_EQ(log.size(), 4u);
    // The frame number logged when the work ended. Both later entries must carry the same number:
    // the waiter resumes in that frame although its turn came earlier, and waiting on a finished
    // handle costs no frame.
    const std::string frame = log[1].substr(log[1].find(':') + 1);
    EXPECT_EQ(log[0], "waiting");
    EXPECT_EQ(log[2], "resumed:" + frame);
    EXPECT_EQ(log[3], "again:" + frame);
}

TEST_F(RoutineTest, WaitingOnAHandleOfAStoppedRoutineEndsToo) {
    int resumed = 0, ticks = 0, destroyed = 0;
    Object& a = Object::Create("a");
    Object& b = Object::Create("b");
    const RoutineHandle work = b.StartRoutine(Forever(ticks, destroyed));
    a.StartRoutine([&]() -> Routine {
        co_await work;
        ++resumed;
    });
    Step();
    EXPECT_EQ(resumed, 0);
    // The awaited routine is cut off rather than finished; the waiter must still be released and
    // not hang forever.
    Object::DestroyNow(&b);
    Step();
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, AFixedStepWaitResumesRightAfterTheNextFixedStep) {
    struct Stepper : Component {
        // Has no initial value, so it must be set right after the component is added, before a
        // fixed step can run.
        std::vector<std::string>* log;
        void OnFixedStep() override { log->push_back("step"); }
    };
    std::vector<std::string> log;
    Time::SetFixedDeltaTime(0.25f);  // steps of a quarter second, frame lengths exact in binary
    Object& o = Object::Create("host");
    o.AddComponent<Stepper>().log = &log;
    Step(0.125f);  // the first-frame call; no fixed step yet
    o.StartRoutine([&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await WaitFixedStep{};
            EXPECT_TRUE(Time::InFixedStep());
            log.push_back("resumed");
        }
    });
    Step(0.0625f);  // no fixed step in this frame: no resume
    EXPECT_TRUE(log.empty());
    // The frames so far add up to 0.125 + 0.0625 = 0.1875, below one step of 0.25. This one brings
    // the total to 0.5, which is two steps, and the routine resumes after each of them and not
    // once per frame.
    Step(0.3125f);  // two fixed steps in one frame
    EXPECT_EQ(log, (std::vector<std::string>{"step", "resumed", "step", "resumed"}));
    Step(0.25f);
    // One more fixed step adds one more pair of entries to the four already there.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log.back(), "resumed");
}

TEST_F(RoutineTest, WaitUntilFromAPerFrameHookIsCheckedOnceInItsStartingFrame) {
    struct Starter : Component {
        int* checks;
        bool started = false;
        void OnUpdate() override {
            // The hook runs every frame; without this flag each frame would start another routine
            // and the count of checks would grow too fast.
            if (started) return;
            started = true;
            StartRoutine([this]() -> Routine {
                co_await WaitUntil{[this] {
                    ++*checks;
                    // Never true, so the wait goes on and the counter shows exactly how often the
                    // condition was asked.
                    return false;
                }};
            });
        }
    };
    int checks = 0;
    Object& o = Object::Create("host");
    o.AddComponent<Starter>().checks = &checks;
    Step();
    // The start call makes the first check during the update; the routine must not then be checked
    // again later in that frame, which would give 2.
    EXPECT_EQ(checks, 1) << "at once, and not again in the same frame";
    Step();
    EXPECT_EQ(checks, 2);
    Step();
    EXPECT_EQ(checks, 3);
}
