#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// The per-user folders: settings in $XDG_CONFIG_HOME/korvane (default ~/.config/korvane), data
// such as save slots and the log in $XDG_DATA_HOME/korvane (default ~/.local/share/korvane).
// Both are read from the environment at each call, so tests can point them elsewhere.
class Files {
public:
    static std::filesystem::path SettingsFolder();
    static std::filesystem::path DataFolder();

    // The path of a file name inside the data folder.
    static std::filesystem::path DataPath(const std::string& name);
    static bool Exists(const std::filesystem::path& path);
    // The whole file, or nothing when it is missing or unreadable.
    static std::optional<Bytes> ReadAll(const std::filesystem::path& path);
    // Writes to a temporary file in the same folder, flushes it to disk and renames it over the
    // old one, so a crash leaves either the old or the new file whole. False on failure.
    static bool WriteAll(const std::filesystem::path& path, const Bytes& bytes);
    static bool WriteAll(const std::filesystem::path& path, const std::string& text);
    // The same write without its log line, for a thread that must not log: the reason it
    // failed ("Could not write " and the path is what WriteAll logs before it), or nothing
    // when it was written.
    static std::optional<std::string> WriteQuietly(const std::filesystem::path& path,
                                                   const Bytes& bytes);
    // Removes what earlier writes of `path` left behind when their process was killed: the
    // temporary files WriteAll makes beside it (".<name>.XXXXXX"). Only regular files of exactly
    // that pattern are touched, and none that a write still in progress holds. The number
    // removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);
};

}  // namespace engine
