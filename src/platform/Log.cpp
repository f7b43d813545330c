#include "platform/Log.h"

#include "platform/Files.h"
#include "platform/Reset.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::recursive_mutex mutex;
    std::FILE* file = nullptr;
    bool fileFailed = false;  // opening failed: no retry until the next Reset
    bool echo = true;
    bool inHook = false;  // a listener that logs must not hear its own lines again
    Log::ListenerId nextId = 0;
    using Entry = std::pair<Log::ListenerId, std::shared_ptr<const Log::Listener>>;
    std::shared_ptr<const std::vector<Entry>> listeners = std::make_shared<std::vector<Entry>>();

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

// A listener that throws must not leave the guard set.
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
    if (state.inHook || state.listeners->empty()) return;
    std::string failure;
    {
        const HookGuard guard(state.inHook);
        const auto listeners = state.listeners;  // a listener may add or remove listeners
        for (const auto& [id, listener] : *listeners) {
            try {
                (*listener)(level, body);
            } catch (const std::exception& e) {
                failure = std::string("a log listener failed: ") + e.what();
            } catch (...) {
                failure = "a log listener failed";
            }
        }
    }
    // Reported once, after the line has reached every listener; a failure while reporting a
    // failure is not reported again.
    static bool reporting = false;
    if (!failure.empty() && !reporting) {
        reporting = true;
        Write(LogLevel::Error, failure);
        reporting = false;
    }
}

Log::ListenerId Log::AddListener(Listener listener) {
    if (stateGone || !listener) return 0;
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    auto next = std::make_shared<std::vector<LogState::Entry>>(*state.listeners);
    const ListenerId id = ++state.nextId;
    next->emplace_back(id, std::make_shared<const Listener>(std::move(listener)));
    state.listeners = std::move(next);
    return id;
}

void Log::RemoveListener(ListenerId id) {
    if (stateGone) return;
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    auto next = std::make_shared<std::vector<LogState::Entry>>();
    for (const auto& e : *state.listeners)
        if (e.first != id) next->push_back(e);
    state.listeners = std::move(next);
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
    {
        LogState& state = State();
        const std::lock_guard lock(state.mutex);
        state.listeners = std::make_shared<std::vector<LogState::Entry>>();
    }
    Log::SetEchoToStderr(true);
}

}  // namespace engine
