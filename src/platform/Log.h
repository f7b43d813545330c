#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The developer log: every line goes to standard error, to "korvane.log" in the data folder
// and to each listener (the developer overlay and tests listen). A line may carry a stack
// trace: where it came from, as far as the writer knows (an error the engine caught names the
// hook or step it escaped from); it is empty when there is none.
class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;
    // A listener that also hears each line's stack trace (empty when none).
    using TraceListener =
        std::function<void(LogLevel, const std::string& text, const std::string& stackTrace)>;
    using ListenerId = std::uint64_t;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    static void Write(LogLevel level, std::string_view text, std::string_view stackTrace);
    // Outside input (a stored key, a file's bytes, a path) made safe to quote in a line: control
    // bytes and NULs, backslashes, double quotes and bytes that are not UTF-8 become escapes
    // ("\n", "\x00"), and a text longer than `limit` bytes is cut, saying how many were left out.
    static std::string Escape(std::string_view text, std::size_t limit = 200);

    // Listeners hear every line in the order they were added. Lines a listener logs itself go
    // to standard error and the file but to no listener. A listener that throws is reported as
    // an error (to the others too) and the line goes on to the next. A listener may add or
    // remove listeners while it runs; that takes effect from the next line. The engine's reset
    // removes every listener and turns the echo back on.
    static ListenerId AddListener(Listener listener);
    static ListenerId AddListener(TraceListener listener);
    static void RemoveListener(ListenerId id);
    // Standard error output is on by default; tests turn it off to keep their output short.
    static void SetEchoToStderr(bool echo);
    // Closes the log file; the next line reopens it in the current data folder.
    static void Reset();
};

}  // namespace engine
