#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/nrbf/NrbfCodec.h"
#include "save/SaveLoad.h"
#include "support/HostileSlots.h"
#include "support/SaveRecords.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using Korvane::KVSaveData;
using Korvane::SaveLoad;
using Clock = std::chrono::steady_clock;

// A data folder of this benchmark's own, so that nothing lands in the user's.
fs::path BenchFolder() {
    static const fs::path dir = [] {
        const fs::path d =
            fs::temp_directory_path() / ("korvane-save-bench-" + std::to_string(::getpid()));
        ::setenv("XDG_DATA_HOME", d.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", d.c_str(), 1);
        fs::create_directories(engine::Files::DataFolder());
        return d;
    }();
    return dir;
}

// Mean microseconds of one call of f over `count` calls, after a warm-up.
template <class F>
double MicrosecondsPerCall(int count, F&& f) {
    for (int i = 0; i < count / 10 + 1; ++i) f();
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) f();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / count;
}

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

// The full record written and read by the game and by Mono's BinaryFormatter (the check
// program's bench mode, on the file the game wrote), in one run: microseconds per call and
// how many times faster the game is.
void BM_SaveAgainstMonoBinaryFormatter(benchmark::State& state) {
#ifndef KORVANE_MONO_EXE
    state.SkipWithError("mono and mcs were not found when the build was configured");
#else
    const KVSaveData record = SaveRecords::FullRecord();
    const std::vector<std::uint8_t> bytes = SaveLoad::Serialise(record);
    const fs::path file = BenchFolder() / "mono-bench.save";
    engine::Files::WriteAll(file, bytes);
    constexpr int kCount = 1000;
    double monoWrite = 0, monoRead = 0, ourWrite = 0, ourRead = 0;
    for (auto _ : state) {
        const std::string command = std::string(KORVANE_MONO) + " " + KORVANE_MONO_EXE +
                                    " bench '" + file.string() + "' " + std::to_string(kCount);
        FILE* pipe = ::popen(command.c_str(), "r");
        char line[512] = {};
        const bool got = pipe && std::fgets(line, sizeof line, pipe) != nullptr;
        if (pipe) ::pclose(pipe);
        const char* w = got ? std::strstr(line, "write ") : nullptr;
        const char* r = got ? std::strstr(line, "read ") : nullptr;
        if (!w || !r) {
            state.SkipWithError("the Mono bench printed no timings");
            return;
        }
        monoWrite = std::atof(w + 6);
        monoRead = std::atof(r + 5);
        std::string why;
        ourWrite = MicrosecondsPerCall(
            kCount, [&] { benchmark::DoNotOptimize(SaveLoad::Serialise(record)); });
        ourRead = MicrosecondsPerCall(
            kCount, [&] { benchmark::DoNotOptimize(SaveLoad::Deserialise(bytes, why)); });
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["mono_write_us"] = monoWrite;
    state.counters["mono_read_us"] = monoRead;
    state.counters["game_write_us"] = ourWrite;
    state.counters["game_read_us"] = ourRead;
    state.counters["write_x_faster"] = monoWrite / ourWrite;
    state.counters["read_x_faster"] = monoRead / ourRead;
#endif
}
BENCHMARK(BM_SaveAgainstMonoBinaryFormatter)->Iterations(1)->Unit(benchmark::kMillisecond);

// A 2 MB slot file whose 65,000 extra objects have ids chosen to share one bucket of a hash
// table (multiples of the bucket count std::unordered_map takes for the file, or of 2^16),
// beside the same file with ids counting up: the read is to cost the same.
void BM_SaveReadIds(benchmark::State& state) {
    const auto ids = static_cast<HostileSlots::Ids>(state.range(0));
    const std::vector<std::uint8_t> bytes = HostileSlots::ManyStrings(2 << 20, ids);
    std::string why;
    engine::NrbfReadStats stats;
    bool ok = false;
    for (auto _ : state) {
        KVSaveData record(false);
        ok = engine::NrbfCodec::Read(bytes, record, why, &stats);
        benchmark::DoNotOptimize(record);
    }
    state.counters["read"] = ok ? 1 : 0;
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["probes_per_id"] =
        stats.idCalls ? static_cast<double>(stats.idProbes) / stats.idCalls : 0;
}
BENCHMARK(BM_SaveReadIds)
    ->ArgName("ordinary0_prime1_pow2")
    ->Arg(static_cast<int>(HostileSlots::Ids::Ordinary))
    ->Arg(static_cast<int>(HostileSlots::Ids::PrimeBuckets))
    ->Arg(static_cast<int>(HostileSlots::Ids::PowerOfTwo))
    ->Unit(benchmark::kMillisecond);

// Bytes of a field of /proc/self/status ("VmRSS:", "VmHWM:").
std::size_t StatusBytes(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::strlen(field))) * 1024;
    }
    return 0;
}

// Peak memory of loading one hostile 4 MiB slot file through the slot layer, in a process of
// its own (forked), over its resident memory before the load: the file's own bytes are
// part of it, and the reference is that file size. Whether the slot read is reported too.
void BM_SaveLoadHostileSlotPeakMemory(benchmark::State& state) {
    BenchFolder();
    constexpr std::size_t kSize = SaveLoad::kMaxFileBytes;
    std::vector<std::uint8_t> bytes;
    switch (state.range(0)) {
        case 0:
            bytes = HostileSlots::SharedReferences(kSize);
            break;
        case 1:
            bytes = HostileSlots::HugeCounts(1500000);
            break;
        case 2:
            bytes = HostileSlots::ManyStrings(kSize, HostileSlots::Ids::Ordinary);
            break;
        default:
            bytes = HostileSlots::HugeShape(kSize);
            break;
    }
    if (bytes.size() < kSize) bytes.resize(kSize, 0);  // trailing bytes up to the limit
    const std::string name = "Hostile" + std::to_string(state.range(0));
    engine::Files::WriteAll(SaveLoad::GetFilePath(name), bytes);
    double peak = 0, loaded = 0;
    for (auto _ : state) {
        int out[2];
        if (::pipe(out) != 0) return;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(out[0]);
            ::malloc_trim(0);
            std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
            const std::size_t before = StatusBytes("VmRSS:");
            const bool ok = SaveLoad::_Load(name);
            const double result[2] = {double(StatusBytes("VmHWM:") - before), ok ? 1.0 : 0.0};
            if (::write(out[1], result, sizeof result) != sizeof result) ::_exit(1);
            ::_exit(0);
        }
        ::close(out[1]);
        double result[2] = {0, 0};
        if (::read(out[0], result, sizeof result) != sizeof result) {
            state.SkipWithError("the reading process failed");
        }
        ::close(out[0]);
        ::waitpid(child, nullptr, 0);
        peak = result[0];
        loaded = result[1];
    }
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1048576.0;
    state.counters["peak_MB"] = peak / 1048576.0;
    state.counters["over_file_MB"] = (peak - static_cast<double>(bytes.size())) / 1048576.0;
    state.counters["read"] = loaded;
}
BENCHMARK(BM_SaveLoadHostileSlotPeakMemory)
    ->ArgName("shared0_counts1_objects2_shape3")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Temporary files in the data folder.
void CountTemporaries(double& files, double& bytes) {
    files = bytes = 0;
    for (const auto& entry : fs::directory_iterator(engine::Files::DataFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".KillSlot.save.", 0) == 0) {
            ++files;
            bytes += static_cast<double>(entry.file_size());
        }
    }
}

// 250 processes that each save the full record to one slot over and over until they are
// killed with SIGKILL at a random moment, then the temporary files left in the data folder;
// with Files::WriteAll alone (the reference: every save killed while writing leaves its file)
// and through the slot layer, which removes the slot's leftovers at its next save. The slot
// layer's figure is taken after one last save, as the player's next save would leave it.
void BM_SaveKilledSaves(benchmark::State& state) {
    BenchFolder();
    const bool slotLayer = state.range(0) == 1;
    const fs::path path = SaveLoad::GetFilePath("KillSlot");
    // A large record, so that a kill often lands while its file is being written.
    KVSaveData record = SaveRecords::FullRecord();
    record.KV_SaveTime = std::string(600000, 'k');
    const std::vector<std::uint8_t> bytes = SaveLoad::Serialise(record);
    std::mt19937 random(7);
    double files = 0, size = 0;
    engine::Log::SetEchoToStderr(false);  // a line per removal, 250 times
    for (auto _ : state) {
        for (const auto& entry : fs::directory_iterator(engine::Files::DataFolder())) {
            if (entry.path().filename().string().find("KillSlot") != std::string::npos) {
                fs::remove(entry.path());
            }
        }
        for (int k = 0; k < 250; ++k) {
            const pid_t child = ::fork();
            if (child == 0) {
                for (;;) {
                    if (slotLayer) {
                        SaveLoad::data = record;
                        SaveLoad::_Save("KillSlot");
                    } else {
                        engine::Files::WriteAll(path, bytes);
                    }
                }
            }
            ::usleep(std::uniform_int_distribution<int>(500, 6000)(random));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        if (slotLayer) {
            SaveLoad::data = record;
            SaveLoad::_Save("KillSlot");
        }
        CountTemporaries(files, size);
    }
    engine::Log::SetEchoToStderr(true);
    state.counters["temporary_files"] = files;
    state.counters["temporary_MB"] = size / 1e6;
}
BENCHMARK(BM_SaveKilledSaves)
    ->ArgName("writeall0_slotlayer1")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
