#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "platform/headless/Headless.h"

#include <benchmark/benchmark.h>

namespace {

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
    for (int i = 0; i < 100; ++i) event.Add([&sum](int v) { sum += v; });
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RaiseEventWithHundredHandlers);

}  // namespace
