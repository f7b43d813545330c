#include "platform/Log.h"

#include "platform/Files.h"
#include "platform/Reset.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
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
    using Entry = std::pair<Log::ListenerId, std::shared_ptr<const Log::TraceListener>>;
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

// The length of the UTF-8 sequence at the start of `text` (2 to 4), or 0 when it is not one
// (overlong forms, surrogates and values beyond U+10FFFF are not).
std::size_t Utf8Sequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string Log::Escape(std::string_view text, std::size_t limit) {
    const std::string_view shown = text.substr(0, std::min(text.size(), limit));
    std::string out;
    out.reserve(shown.size() + 16);
    for (std::size_t i = 0; i < shown.size();) {
        const auto c = static_cast<unsigned char>(shown[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8Sequence(shown.substr(i));
            if (length > 0) {
                out.append(shown.substr(i, length));
                i += length;
                continue;
            }
        }
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c >= 0x7F) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    if (shown.size() < text.size())
        out += "... (" + std::to_string(text.size() - shown.size()) + " more bytes)";
    return out;
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

namespace {

// A line never carries raw control bytes into the file or the terminal, whatever a caller
// quoted: each but the new line and the tab becomes "\xNN".
std::string SafeBody(std::string_view text) {
    const auto control = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\n' && c != '\t') || u == 0x7F;
    };
    if (std::none_of(text.begin(), text.end(), control)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (const char c : text) {
        if (!control(c)) {
            out += c;
            continue;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        const auto u = static_cast<unsigned char>(c);
        out += "\\x";
        out += kHex[u >> 4];
        out += kHex[u & 15];
    }
    return out;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    Write(level, text, {});
}

void Log::Write(LogLevel level, std::string_view text, std::string_view stackTrace) {
    const std::string body = SafeBody(text);
    const std::string trace = SafeBody(stackTrace);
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
                (*listener)(level, body, trace);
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
    if (!listener) return 0;
    return AddListener(
        TraceListener([plain = std::move(listener)](LogLevel level, const std::string& text,
                                                    const std::string&) { plain(level, text); }));
}

Log::ListenerId Log::AddListener(TraceListener listener) {
    if (stateGone || !listener) return 0;
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    auto next = std::make_shared<std::vector<LogState::Entry>>(*state.listeners);
    const ListenerId id = ++state.nextId;
    next->emplace_back(id, std::make_shared<const TraceListener>(std::move(listener)));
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
