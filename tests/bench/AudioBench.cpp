#include "assets/audio/Composer.h"
#include "assets/audio/MusicBank.h"
#include "assets/audio/SoundBank.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Resident memory of a process in MiB (VmRSS, or VmHWM for the peak), from /proc.
double Memory(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return 0.0;
}

// The CPU time a process has used so far, in seconds (its threads' user and system time).
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis: utime and stime are the 12th and
    // 13th of them.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream rest(text.substr(close + 1));
    std::string field;
    double ticks = 0.0;
    for (int i = 1; i <= 13 && rest >> field; ++i)
        if (i >= 12) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct GameFigures {
    double rss = 0.0, peak = 0.0;  // MiB
    double idleCpu = 0.0;          // per cent of one core
};

// Starts the game (offscreen, a fresh home folder, its output dropped), waits `seconds` at the
// first scene (the menu music playing), reads its memory; with `idleSeconds`, then waits for
// the menu to settle and measures the CPU it uses over that long; and ends it. With
// `silentDevice` the sound library plays into its null device, as on a machine with a sound
// card.
GameFigures RunGame(const std::string& binary, double seconds, bool silentDevice = false,
                    double idleSeconds = 0.0) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("korvane-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        if (silentDevice) setenv("ALSOFT_DRIVERS", "null", 1);
        if (std::FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), 1);
            dup2(fileno(null), 2);
        }
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return {};
    auto waitFor = [](double s) {
        const auto until = Clock::now() + std::chrono::duration<double>(s);
        while (Clock::now() < until) usleep(20000);
    };
    waitFor(seconds);
    GameFigures out{Memory(pid, "VmRSS"), Memory(pid, "VmHWM")};
    if (idleSeconds > 0.0) {
        waitFor(3.0);  // the mech icons drawn at the start are done by then
        const double before = CpuSeconds(pid);
        const auto t0 = Clock::now();
        waitFor(idleSeconds);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        out.idleCpu = (CpuSeconds(pid) - before) / wall * 100.0;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(home);
    return out;
}

// Resident memory 5 s after start, at the menu: with the machine's sound output (none, on a
// machine without a sound card), and with the sound library's silent device; and, on the
// silent device, the CPU the still menu uses over 10 s once it has settled. With
// KORVANE_REFERENCE_GAME naming another build of the game (an older one), it is measured the
// same way in this run.
void BM_MenuResidentMemory(benchmark::State& state) {
    GameFigures ours, silent, reference, referenceSilent;
    const char* other = std::getenv("KORVANE_REFERENCE_GAME");
    for (auto _ : state) {
        ours = RunGame(KORVANE_GAME_BINARY, 5.0);
        silent = RunGame(KORVANE_GAME_BINARY, 5.0, true, 10.0);
        if (other) {
            reference = RunGame(other, 5.0);
            referenceSilent = RunGame(other, 5.0, true, 10.0);
        }
    }
    state.counters["rss_MiB"] = ours.rss;
    state.counters["peak_MiB"] = ours.peak;
    state.counters["silent_device_rss_MiB"] = silent.rss;
    state.counters["menu_idle_cpu_pct"] = silent.idleCpu;
    if (other) {
        state.counters["reference_rss_MiB"] = reference.rss;
        state.counters["reference_peak_MiB"] = reference.peak;
        state.counters["reference_silent_device_rss_MiB"] = referenceSilent.rss;
        state.counters["reference_menu_idle_cpu_pct"] = referenceSilent.idleCpu;
        state.counters["rss_ratio"] = reference.rss > 0.0 ? ours.rss / reference.rss : 0.0;
    }
}
BENCHMARK(BM_MenuResidentMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// What the start costs the sound: the bank of 59 clips set up (each is made when first asked
// for), then the first seconds of every track (on the worker thread in the game; here in turn);
// and what making every clip costs when the campaign's scene loads (on a few threads).
void BM_AudioStartUp(benchmark::State& state) {
    double bank = 0.0, heads = 0.0, made = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Korvane::SoundBank::Build();
        const auto t1 = Clock::now();
        Korvane::MusicBank::MenuTrack()->PrepareHead();
        for (const auto& t : Korvane::MusicBank::IdleTracks()) t->PrepareHead();
        for (const auto& t : Korvane::MusicBank::BattleTracks()) t->PrepareHead();
        const auto t2 = Clock::now();
        Korvane::SoundBank::Prepare();
        const auto t3 = Clock::now();
        bank = std::chrono::duration<double, std::milli>(t1 - t0).count();
        heads = std::chrono::duration<double, std::milli>(t2 - t1).count();
        made = std::chrono::duration<double, std::milli>(t3 - t2).count();
    }
    state.counters["sound_bank_ms"] = bank;
    state.counters["six_track_heads_ms"] = heads;
    state.counters["every_clip_made_ms"] = made;
}
BENCHMARK(BM_AudioStartUp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Streaming cost while a track plays: how many times faster than it plays a track is made.
void BM_TrackStreaming(benchmark::State& state) {
    const Korvane::Composer::Song song =
        Korvane::MusicBank::Songs(Korvane::MusicBank::Mood::Battle)[0];
    std::vector<float> block(8192 * 2);
    std::int64_t frames = 0;
    for (auto _ : state) {
        auto stream = Korvane::Composer::Open(song);
        for (int n; (n = stream->Read(block.data(), 8192)) > 0;) frames += n;
    }
    state.counters["times_real_time"] = benchmark::Counter(
        static_cast<double>(frames) / Korvane::Synth::kRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TrackStreaming)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
