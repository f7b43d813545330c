#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The developer log: every line goes to standard error, to "korvane.log" in the data folder
// and to the hook (the developer overlay and tests listen there).
class Log {
public:
    using Hook = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // One hook at a time; an empty function removes it. Lines a hook logs itself go to standard
    // error and the file but not back to the hook. The engine's reset removes the hook and
    // turns the echo back on.
    static void SetHook(Hook hook);
    // Standard error output is on by default; tests turn it off to keep their output short.
    static void SetEchoToStderr(bool echo);
    // Closes the log file; the next line reopens it in the current data folder.
    static void Reset();
};

}  // namespace engine
