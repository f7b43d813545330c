/*
 * Times the engine layer on its own, with no game code: waking waiting routines, raising an event,
 * destroying an object tree and switching scenes. The benchmarks that use the world first clear
 * it, reset engine state and silence the log echo, and clear it again at the end so that the next
 * one inherits no objects. Setup stays outside the measured time, either ahead of the loop or
 * between a pause and a resume of the timer.
 */
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "platform/headless/Headless.h"

#include <benchmark/benchmark.h>

namespace {

// Never returns, so one start serves every measured frame. The coroutine holds a reference to the
// counter, which must therefore outlive the last resume.
engine::Routine Waiting(int& resumed) {
    for (;;) {
        co_await engine::NextFrame{};
        ++resumed;
    }
}

// One frame in which 10,000 routines each wake from a one-frame wait.
void BM_ResumeTenThousandRoutines(benchmark::State& state) {
    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::Log::SetEchoToStderr(false);
    int resumed = 0;
    engine::Object& host = engine::Object::Create("host");
    for (int i = 0; i < 10000; ++i) host.StartRoutine(Waiting(resumed));
    for (auto _ : state) engine::Headless::Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(resumed);
    engine::World::Clear();
}
BENCHMARK(BM_ResumeTenThousandRoutines)->Unit(benchmark::kMicrosecond);

void BM_RaiseEventWithHundredHandlers(benchmark::State& state) {
    engine::Event<int> event;
    int sum = 0;
    // The handlers share one sum, so a single raise with 1 adds 100 to it.
    for (int i = 0; i < 100; ++i) event.Add([&sum](int v) { sum += v; });
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RaiseEventWithHundredHandlers);

}  // namespace

namespace {

struct Payload : engine::Component {
    int value = 0;
};

// Destroying one tree of 8,000 objects (a root, 80 branches of 99 leaves), each with a
// component, and the frame that frees it.
void BM_DestroyTreeOfEightThousand(benchmark::State& state) {
    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::Log::SetEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Object& root = engine::Object::Create("root");
        root.AddComponent<Payload>();
        // With the root this makes 1 + 80 + 80 × 99 = 8,001 objects, built while the timer is
        // paused.
        for (int b = 0; b < 80; ++b) {
            engine::Object& branch = engine::Object::Create("branch", &root.GetTransform());
            branch.AddComponent<Payload>();
            for (int l = 0; l < 99; ++l)
                engine::Object::Create("leaf", &branch.GetTransform()).AddComponent<Payload>();
        }
        engine::Object& other = engine::Object::Create("other");  // one object that stays
        state.ResumeTiming();
        engine::Object::DestroyNow(&root);
        engine::Headless::Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(engine::World::ObjectCount());
        // Removing the survivor is not timed, and it keeps objects from piling up between
        // iterations.
        state.PauseTiming();
        engine::Object::DestroyNow(&other);
        engine::Headless::Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    engine::World::Clear();
}
BENCHMARK(BM_DestroyTreeOfEightThousand)->Unit(benchmark::kMillisecond);

// A scene switch that takes 8,000 root objects (each with a component) down, into an empty scene.
void BM_SceneSwitchEightThousandRoots(benchmark::State& state) {
    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::Log::SetEchoToStderr(false);
    engine::World::RegisterScene("full", [] {
        for (int i = 0; i < 8000; ++i) engine::Object::Create("unit").AddComponent<Payload>();
    });
    engine::World::RegisterScene("empty", [] {});
    for (auto _ : state) {
        state.PauseTiming();
        // Whatever the load leaves to the next frame is finished here, untimed; the same pair for
        // the empty scene is what gets measured.
        engine::World::LoadScene("full");
        engine::Headless::Step(1.0f / 60.0f);
        state.ResumeTiming();
        engine::World::LoadScene("empty");
        engine::Headless::Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(engine::World::ObjectCount());
    }
    engine::World::Clear();
}
BENCHMARK(BM_SceneSwitchEightThousandRoots)->Unit(benchmark::kMillisecond);

}  // namespace
