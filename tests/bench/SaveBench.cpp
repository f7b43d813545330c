#include "save/SaveLoad.h"
#include "support/SaveRecords.h"

#include <benchmark/benchmark.h>

namespace {

using Korvane::KVSaveData;
using Korvane::SaveLoad;

// A mid-battle campaign: roster, crew, locations with their moving objects and 12 battle units.
void BM_SaveWriteFullRecord(benchmark::State& state) {
    const KVSaveData record = SaveRecords::FullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoad::Serialise(record));
    state.counters["bytes"] = static_cast<double>(SaveLoad::Serialise(record).size());
}
BENCHMARK(BM_SaveWriteFullRecord)->Unit(benchmark::kMicrosecond);

void BM_SaveReadFullRecord(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = SaveLoad::Serialise(SaveRecords::FullRecord());
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoad::Deserialise(bytes, why));
}
BENCHMARK(BM_SaveReadFullRecord)->Unit(benchmark::kMicrosecond);

void BM_SaveWriteAndReadFullRecord(benchmark::State& state) {
    const KVSaveData record = SaveRecords::FullRecord();
    std::string why;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveLoad::Deserialise(SaveLoad::Serialise(record), why));
    }
}
BENCHMARK(BM_SaveWriteAndReadFullRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
