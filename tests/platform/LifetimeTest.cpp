/*
 * Checks that the world survives game code that destroys objects or throws in the middle of a
 * callback. The first test crosses nine places code can run from with four objects it can destroy,
 * and compares handles, hook counts and event calls with a computed set of dead objects. The
 * second throws from builders, a wait condition, an event handler and a log listener, then checks
 * that the world still creates and updates components. Shorter tests cover scene building, unknown
 * scenes and layer limits. The components report through pointers to the tests' local counters, so
 * they must be gone before those locals are.
 */
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiTestScene.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

using namespace engine;

namespace {

struct Counts {
    int disables = 0;
    int destroys = 0;
    int pings = 0;
};

// Counts the hooks a component hears on the way out.
class Probe : public Component {
public:
    // The component keeps a pointer to counters it does not own, and writes to them as late as
    // OnDestroy. The counters must therefore outlive the component.
    explicit Probe(Counts& counts) : counts_(&counts) {}
    void OnDisable() override { ++counts_->disables; }
    void OnDestroy() override { ++counts_->destroys; }

private:
    Counts* counts_;
};

// The place the destroying code runs from. The hook cases come in pairs because OnDisable and
// OnDestroy can be reached from above, through the parent, or through the object itself.
enum class Caller {
    DisableHookParentDestroyed,
    DisableHookOwnObjectDeactivated,
    DestroyHookParentDestroyed,
    DestroyHookOwnObjectDestroyed,
    PointerDown,
    PointerExit,
    EventHandler,
    RoutineStep,
    RoutineCleanup,
};
// The object that gets destroyed, seen from the actor. The order matters: the test uses the value
// as an index into its victims array.
enum class Target { Itself, Parent, Sibling, Listener };

const char* Name(Caller c) {
    switch (c) {
        case Caller::DisableHookParentDestroyed:
            return "disable hook (parent destroyed at once)";
        case Caller::DisableHookOwnObjectDeactivated:
            return "disable hook (own object deactivated)";
        case Caller::DestroyHookParentDestroyed:
            return "destroy hook (parent destroyed at once)";
        case Caller::DestroyHookOwnObjectDestroyed:
            return "destroy hook (own object destroyed at once)";
        case Caller::PointerDown:
            return "pointer down";
        case Caller::PointerExit:
            return "pointer exit";
        case Caller::EventHandler:
            return "event handler";
        case Caller::RoutineStep:
            return "routine step";
        case Caller::RoutineCleanup:
            return "routine cleanup";
    }
    return "?";
}
const char* Name(Target t) {
    switch (t) {
        case Target::Itself:
            return "itself";
        case Target::Parent:
            return "its parent";
        case Target::Sibling:
            return "a sibling";
        case Target::Listener:
            return "a listener";
    }
    return "?";
}

// Runs `act` from the hook, handler or routine the case names.
class Actor : public Probe, public PointerReceiver {
public:
    Actor(Counts& counts, Caller caller)
        : Probe(counts),
          PointerReceiver(PointerEvent::Down | PointerEvent::Exit),
          caller_(caller) {}

    std::function<void()> act;
    bool armed = false;    // the routine acts once this is set
    int* steps = nullptr;  // how far the routine got after acting

    // The call is counted before act runs, so a nested destroy inside act cannot make it go
    // missing from the count.
    void OnDisable() override {
        Probe::OnDisable();
        if (caller_ == Caller::DisableHookParentDestroyed ||
            caller_ == Caller::DisableHookOwnObjectDeactivated)
            act();
    }
    void OnDestroy() override {
        Probe::OnDestroy();
        if (caller_ == Caller::DestroyHookParentDestroyed ||
            caller_ == Caller::DestroyHookOwnObjectDestroyed)
            act();
    }
    void OnPointerDown(PointerEventData&) override {
        if (caller_ == Caller::PointerDown) act();
    }
    void OnPointerExit(PointerEventData&) override {
        if (caller_ == Caller::PointerExit) act();
    }

    // Acts in its second step, then goes on reading and writing its own members up to its
    // next wait: that must stay safe when the act destroyed this component.
    Routine Run() {
        // The first wait holds the routine until the test arms it, so act runs inside a frame's
        // routine step and not when the routine is started.
        co_await WaitUntil{[this] { return armed; }};
        act();
        // Reads the member steps after act may have destroyed this component, so the component's
        // memory has to last until the routine next suspends. The counter it points to is the
        // test's own local.
        ++*steps;
        co_await NextFrame{};
        // Reached if the routine is resumed once more, which a routine whose component is gone
        // should not be. The test therefore asks for at least one step, not exactly two.
        ++*steps;
    }

    // Acts from a destructor, which runs when the routine's coroutine frame is torn down. It uses
    // self again after act, so the component must still be in memory even when act destroyed it.
    struct OnCleanup {
        Actor* self;
        ~OnCleanup() {
            self->act();
            ++*self->steps;
        }
    };
    // The loop has no way out, so the guard's destructor runs only when the suspended routine is
    // destroyed, for instance by Stop.
    Routine Holding() {
        OnCleanup cleanup{this};
        for (;;) co_await NextFrame{};
    }

private:
    Caller caller_;
};

class LifetimeTest : public UiTest {};

}  // namespace

// Runs 36 cases, nine callers by four targets. Each one builds a fresh tree, fires a single
// trigger, and expects exactly the objects in the dead set to be gone.
TEST_F(LifetimeTest, DestroyingAtOnceFromAnywhereIsSafe) {
    const Caller callers[] = {
        Caller::DisableHookParentDestroyed,
        Caller::DisableHookOwnObjectDeactivated,
        Caller::DestroyHookParentDestroyed,
        Caller::DestroyHookOwnObjectDestroyed,
        Caller::PointerDown,
        Caller::PointerExit,
        Caller::EventHandler,
        Caller::RoutineStep,
        Caller::RoutineCleanup,
    };
    for (const Caller caller : callers) {
        for (const Target target :
             {Target::Itself, Target::Parent, Target::Sibling, Target::Listener}) {
            SCOPED_TRACE(std::string(Name(caller)) + " destroys " + Name(target) + " at once");
            // A panel (P) holding the acting element (A) and its sibling (B); elsewhere a
            // listener (L) of an event.
            Counts cp, ca, cb, cl;
            // A covers 100 to 200 on both axes and B covers 300 to 400 across at the same height.
            // So (150, 150) hits A, (350, 150) hits B, and (10, 10) touches the panel alone.
            RectTransform& p = Panel("P", nullptr, {0, 0}, {600, 400});
            RectTransform& a = Panel("A", &p.GetTransform(), {100, 100}, {100, 100});
            RectTransform& b = Panel("B", &p.GetTransform(), {300, 100}, {100, 100});
            Object& l = Object::Create("L");
            p.GetObject().AddComponent<Probe>(cp);
            Actor& actor = a.GetObject().AddComponent<Actor>(ca, caller);
            int steps = 0;
            actor.steps = &steps;
            b.GetObject().AddComponent<Probe>(cb);
            Probe& listener = l.AddComponent<Probe>(cl);
            // The handles read as null once their object is destroyed, which is how the test
            // learns who is gone without touching a dead object.
            const Ref<Object> refs[] = {&p.GetObject(), &a.GetObject(), &b.GetObject(), &l};
            // This follows the order of Target (A, P, B, L), while refs, counts and the dead set
            // use P, A, B, L. Mixing up the two orders would check the wrong object.
            Object* victims[] = {&a.GetObject(), &p.GetObject(), &b.GetObject(), &l};
            Object* victim = victims[static_cast<int>(target)];
            int acts = 0;
            // When the trigger already destroys the same object, this asks for its destruction a
            // second time from inside the first. The hooks must still run once.
            actor.act = [victim, &acts] {
                ++acts;
                Object::DestroyNow(victim);
            };
            Event<> ping;
            // Each handler is added with an owner, which ties it to that component's life. The
            // actor's comes first, so destroying the listener from it must skip the second handler
            // within the same raise.
            ping.Add(&actor, [&actor, caller] {
                if (caller == Caller::EventHandler) actor.act();
            });
            ping.Add(&listener, [&cl] { ++cl.pings; });
            RoutineHandle cleanupRoutine;
            if (caller == Caller::RoutineStep) actor.StartRoutine(actor.Run());
            if (caller == Caller::RoutineCleanup)
                cleanupRoutine = actor.StartRoutine(actor.Holding());
            // Puts the pointer on A before the trigger, so that the later move to B has an element
            // to leave.
            Mouse({150, 150}, false);  // the pointer over A
            const int pingsBefore = cl.pings;

            // Who goes: the trigger's tree and the target's.
            std::set<int> dead;  // indices into refs: P, A, B, L
            const auto kill = [&](std::initializer_list<int> which) { dead.insert(which); };
            switch (target) {
                case Target::Itself:
                    kill({1});
                    break;
                case Target::Parent:
                    kill({0, 1, 2});
                    break;
                case Target::Sibling:
                    kill({2});
                    break;
                case Target::Listener:
                    kill({3});
                    break;
            }
            switch (caller) {
                case Caller::DisableHookParentDestroyed:
                case Caller::DestroyHookParentDestroyed:
                    kill({0, 1, 2});
                    Object::DestroyNow(&p.GetObject());
                    break;
                // Deactivating destroys nothing by itself, so only the target's entry goes into
                // the dead set.
                case Caller::DisableHookOwnObjectDeactivated:
                    a.GetObject().SetActive(false);
                    break;
                case Caller::DestroyHookOwnObjectDestroyed:
                    kill({1});
                    Object::DestroyNow(&a.GetObject());
                    break;
                case Caller::PointerDown:
                    Mouse({150, 150}, true);
                    break;
                case Caller::PointerExit:
                    Mouse({350, 150}, false);  // from A onto B
                    break;
                case Caller::EventHandler:
                    ping.Raise();
                    break;
                case Caller::RoutineStep:
                    actor.armed = true;
                    Step();
                    break;
                case Caller::RoutineCleanup:
                    cleanupRoutine.Stop();
                    break;
            }
            // The act ran, and ran once: a hook repeated by the nested destroy would raise this to
            // 2.
            EXPECT_EQ(acts, 1);
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE("object " + std::string(1, "PABL"[i]));
                EXPECT_EQ(refs[i] == nullptr, dead.count(i) == 1) << "its handle";
            }
            // Each hook ran once: the dead heard disable and destroy once, the living none.
            const Counts* counts[] = {&cp, &ca, &cb, &cl};
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE("hooks of " + std::string(1, "PABL"[i]));
                const bool gone = dead.count(i) == 1;
                EXPECT_EQ(counts[i]->destroys, gone ? 1 : 0);
                if (gone) {
                    EXPECT_EQ(counts[i]->disables, 1);
                }
                // The living get an upper bound and not zero, since a deactivated A that survives
                // has heard OnDisable once.
                EXPECT_LE(counts[i]->disables, 1);
            }
            // A raise under way and a later one skip a handler whose owner is gone.
            if (caller != Caller::EventHandler) ping.Raise();
            // Whichever caller ran, ping has been raised exactly once by now. A living listener
            // therefore heard one ping, and a dead one heard none, even when it died during that
            // raise.
            EXPECT_EQ(cl.pings - pingsBefore, dead.count(3) ? 0 : 1);
            // The frames go on; a routine that destroyed its own component ran on to its wait.
            Mouse({10, 10}, false);
            Step();
            // Later frames must not run the act again, whether from a routine, a hook or a stale
            // pointer target.
            EXPECT_EQ(acts, 1);
            for (const Counts* c : counts) EXPECT_LE(c->destroys, 1);
            if (caller == Caller::RoutineStep || caller == Caller::RoutineCleanup) {
                EXPECT_GE(steps, 1);
            }
            // What survived is destroyed while the counters are still in scope. Destroying P takes
            // A and B with it, so each handle is checked again just before use.
            for (const Ref<Object>& r : refs)
                if (r) Object::DestroyNow(r.Get());
            Step();
            EXPECT_EQ(World::RunningRoutineCount(), 0u);
        }
    }
}

namespace {

// Counts its creation and per-frame calls.
class Later : public Component {
public:
    // Both counters belong to the caller and must outlive the component.
    explicit Later(int& created, int& updates) : created_(&created), updates_(&updates) {}
    void OnCreate() override { ++*created_; }
    void OnUpdate() override { ++*updates_; }

private:
    int* created_;
    int* updates_;
};

// Runs a piece of game code from its per-frame call.
class Runs : public Component {
public:
    std::function<void()> code;
    void OnUpdate() override {
        // The code is taken out before it is called, so it runs in one frame only, even if it
        // throws. That is what lets the test expect a single logged error after two frames.
        if (code) std::exchange(code, {})();
    }
};

// Counts its own destruction. As a local of a routine, it shows that the routine's frame was torn
// down after the throw.
struct Cleanup {
    int* ran;
    ~Cleanup() { ++*ran; }
};

}  // namespace

// Each case throws "broke" from a different place, expects one error line that names the place,
// then makes a new component to show that the world still works.
TEST_F(LifetimeTest, GameCodeThatThrowsIsLoggedAndTheWorldGoesOn) {
    enum class Where { BlueprintBuild, SceneBuilder, WaitCondition, EventHandler, LogListener };
    struct Case {
        Where where;
        const char* name;
        const char* logged;
    };
    const Case cases[] = {
        {Where::BlueprintBuild, "blueprint build", "error building Broken: broke"},
        {Where::SceneBuilder, "scene builder", "error in the builder of scene Broken: broke"},
        {Where::WaitCondition, "wait condition", "in its wait condition: broke"},
        {Where::EventHandler, "event handler", "error in an event handler: broke"},
        {Where::LogListener, "log listener", "a log listener failed: broke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int created = 0, updates = 0, cleanups = 0, heard = 0;
        Object& host = Object::Create("Host");
        host.MarkPersistent();
        Runs& runs = host.AddComponent<Runs>();
        Event<> event;
        Log::ListenerId listener = 0;
        switch (c.where) {
            case Where::BlueprintBuild: {
                // The part built before the throw is kept and wakes up as usual.
                const Blueprint broken{"Broken", [&](Object& root) {
                                           root.AddComponent<Later>(created, updates);
                                           throw std::runtime_error("broke");
                                       }};
                // The blueprint is captured by copy, because the local one goes out of scope with
                // this case, before the frame that runs the code.
                runs.code = [broken] { Object::Instantiate(broken); };
                break;
            }
            case Where::SceneBuilder:
                World::RegisterScene("Broken", [&] {
                    Object::Create("First").AddComponent<Later>(created, updates);
                    throw std::runtime_error("broke");
                });
                World::LoadScene("Broken");
                break;
            case Where::WaitCondition:
                runs.code = [&] {
                    host.StartRoutine([&]() -> Routine {
                        Cleanup cleanup{&cleanups};
                        int checks = 0;
                        co_await WaitUntil{[&checks]() -> bool {
                            // The first check returns false and lets the routine wait. The second
                            // makes checks 2 and throws, so the error comes from polling a routine
                            // that is already waiting.
                            if (++checks > 1) throw std::runtime_error("broke");
                            return false;
                        }};
                        ADD_FAILURE() << "went on past a condition that threw";
                    });
                };
                break;
            case Where::EventHandler:
                // The throwing handler is added first, so heard can reach 1 only if the raise
                // carries on past it.
                event.Add([] { throw std::runtime_error("broke"); });
                event.Add([&] { ++heard; });
                runs.code = [&] { event.Raise(); };
                break;
            case Where::LogListener:
                listener = Log::AddListener([](LogLevel, const std::string& text) {
                    // Throws on this one text only. The report of the failure is itself a log
                    // line, and throwing on that as well would fail again.
                    if (text == "a line") throw std::runtime_error("broke");
                });
                runs.code = [] { Log::Info("a line"); };
                break;
        }
        // Two frames, because the wait condition throws only at its second check.
        Step();
        Step();
        Log::RemoveListener(listener);
        // A builder that throws must still leave build mode, or the creation hooks of later
        // components would be held back.
        EXPECT_FALSE(World::IsBuilding());
        EXPECT_EQ(CountLog(LogLevel::Error, c.logged), 1);
        // Components made afterwards are created, enabled and called as ever.
        int laterCreated = 0, laterUpdates = 0;
        Object& after = Object::Create("After");
        after.AddComponent<Later>(laterCreated, laterUpdates);
        // No frame has run since AddComponent, so outside a build OnCreate is called within it,
        // while OnUpdate waits for the next Step.
        EXPECT_EQ(laterCreated, 1);
        Step();
        EXPECT_EQ(laterUpdates, 1);
        switch (c.where) {
            case Where::BlueprintBuild:
            case Where::SceneBuilder:
                EXPECT_EQ(created, 1) << "what was built before the throw wakes up";
                EXPECT_GE(updates, 1);
                break;
            case Where::WaitCondition:
                EXPECT_EQ(cleanups, 1);
                EXPECT_EQ(World::RunningRoutineCount(), 0u);
                break;
            case Where::EventHandler:
                EXPECT_EQ(heard, 1) << "the handler after the one that threw";
                break;
            case Where::LogListener:
                EXPECT_EQ(CountLog(LogLevel::Info, "a line"), 1);
                break;
        }
        // Components from this round point at its local counters, so they go before the next round
        // starts.
        World::Clear();
    }
}

TEST_F(LifetimeTest, SceneBuilderRunsInBuildMode) {
    // A creation hook sees the sibling added after it, as in a blueprint.
    struct Needs : Component {
        bool sawSibling = false;
        void OnCreate() override { sawSibling = GetComponent<Probe>() != nullptr; }
    };
    Counts counts;
    Needs* needs = nullptr;
    World::RegisterScene("Battle", [&] {
        Object& o = Object::Create("Unit");
        // Needs is added before Probe, so its OnCreate finds the sibling only if creation hooks
        // wait until the builder has finished.
        needs = &o.AddComponent<Needs>();
        o.AddComponent<Probe>(counts);
    });
    ASSERT_TRUE(World::LoadScene("Battle"));
    Step();
    ASSERT_NE(needs, nullptr);
    EXPECT_TRUE(needs->sawSibling);
    World::Clear();  // the probe counts into this test's locals
}

TEST_F(LifetimeTest, AnUnknownSceneIsRefusedAndLogged) {
    EXPECT_FALSE(World::LoadScene("Nowhere"));
    // The asynchronous load of an unknown name comes back already done and failed, with no frame
    // in between. Together with the direct load that makes two errors.
    const auto load = World::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(load->done);
    EXPECT_TRUE(load->failed);
    EXPECT_EQ(CountLog(LogLevel::Error, "no scene named Nowhere"), 2);
}

TEST_F(LifetimeTest, ALayerOutsideTheRangeIsRefusedWithAWarning) {
    Object& o = Object::Create("Unit");
    o.SetLayer(5);
    // -1 and 32 lie just outside the two ends of the range and 100 lies well past it. Each refusal
    // keeps layer 5 and logs one warning.
    for (const int bad : {-1, 32, 100}) {
        o.SetLayer(bad);
        EXPECT_EQ(o.Layer(), 5);
    }
    EXPECT_EQ(CountLog(LogLevel::Warning, "outside 0..31"), 3);
}
