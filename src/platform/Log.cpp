#include "platform/Log.h"

#include "platform/Files.h"
#include "platform/Reset.h"

#include <cstdio>
#include <mutex>
#include <system_error>
#include <utility>

namespace engine {

namespace {

struct LogState {
    std::recursive_mutex mutex;
    std::FILE* file = nullptr;
    bool fileFailed = false;  // opening failed: no retry until the next Reset
    bool echo = true;
    bool inHook = false;  // a hook that logs must not hear its own lines again
    Log::Hook hook;

    ~LogState();
};

// Set once the state has been destroyed at program end. Later lines (the settings store saves
// then) still reach standard error. A plain bool, so it outlives every other static.
bool stateGone = false;

LogState::~LogState() {
    if (file != nullptr) std::fclose(file);
    stateGone = true;
}

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "[?] ";
}

void CloseFile(LogState& state) {
    if (state.file != nullptr) std::fclose(state.file);
    state.file = nullptr;
    state.fileFailed = false;
}

// Opened on the first line, so the data folder is the one current at that moment. A folder
// that cannot be made or a file that cannot be opened only costs the file copy of the log.
std::FILE* OpenFile(LogState& state) {
    if (state.file != nullptr || state.fileFailed) return state.file;
    const std::filesystem::path folder = Files::DataFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    state.file = error ? nullptr : std::fopen((folder / "korvane.log").c_str(), "ae");
    state.fileFailed = state.file == nullptr;
    return state.file;
}

void WriteLine(std::FILE* stream, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

// A hook that throws must not leave the guard set.
struct HookGuard {
    explicit HookGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~HookGuard() { flag_ = false; }
    bool& flag_;
};

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    const std::string body(text);
    const std::string line = LevelTag(level) + body + "\n";
    if (stateGone) {
        WriteLine(stderr, line);
        return;
    }
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.echo) WriteLine(stderr, line);
    if (std::FILE* file = OpenFile(state)) WriteLine(file, line);
    if (state.hook && !state.inHook) {
        const HookGuard guard(state.inHook);
        const Hook hook = state.hook;  // the hook may replace itself while it runs
        hook(level, body);
    }
}

void Log::SetHook(Hook hook) {
    if (stateGone) return;
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.hook = std::move(hook);
}

void Log::SetEchoToStderr(bool echo) {
    if (stateGone) return;
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.echo = echo;
}

void Log::Reset() {
    if (stateGone) return;
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    CloseFile(state);
}

// A fresh program: no file open yet, no listener, echo on.
KORVANE_REGISTER_RESET(Log) {
    Log::Reset();
    Log::SetHook({});
    Log::SetEchoToStderr(true);
}

}  // namespace engine
