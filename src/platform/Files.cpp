#include "platform/Files.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The user's home: $HOME, else the password database, else the working folder.
fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return fs::path(".");
}

// An XDG base folder: the variable when it holds an absolute path (the XDG rules say a
// relative one is to be ignored), else the default under the home folder.
fs::path BaseFolder(const char* variable, const char* defaultUnderHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') return value;
    return HomeFolder() / defaultUnderHome;
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too. Some file systems cannot
// sync a folder; the new file is in place regardless, so that is not a failed write.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The temporary file of a write of `target`: "." + the target's name + "." + the six letters
// and digits mkstemp puts in place of "XXXXXX".
std::string TemporaryPattern(const fs::path& target) {
    return "." + target.filename().string() + ".XXXXXX";
}

bool IsTemporaryOf(std::string_view name, const std::string& pattern) {
    const std::size_t stem = pattern.size() - 6;
    if (name.size() != pattern.size() || name.compare(0, stem, pattern, 0, stem) != 0) {
        return false;
    }
    for (std::size_t i = stem; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

// The atomic replace behind the WriteAll forms: the reason it failed, or nothing.
std::optional<std::string> WriteWhole(const fs::path& path, const std::uint8_t* data,
                                      std::size_t size) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const auto fail = [](const std::string& why) { return std::optional<std::string>(why); };
    if (path.filename().empty()) return fail("not a file name");

    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return fail(error.message());

    // A temporary file beside the target, so the final rename never crosses file systems.
    // Its lock is held until it has its final name (or the process dies), so that
    // RemoveStaleTemporaries, in this process or another, leaves a write in progress alone.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = (folder / TemporaryPattern(path)).string();
        fd = ::mkstemp(temporary.data());
        if (fd < 0) return fail(ErrnoText(errno));
        // A clearing that came between the creation and the lock took the file for a stale
        // one and removed it: this write starts again with a new one.
        // A file system without locks gives none, and the write goes on unguarded.
        const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        struct stat info {};
        if (!taken && ::fstat(fd, &info) == 0 && info.st_nlink > 0) break;
        ::close(fd);
        fd = -1;
        if (attempt == 8) return fail("the temporary file was taken away while being made");
    }
    const auto failAndRemove = [&](int savedErrno) {
        ::unlink(temporary.c_str());
        ::close(fd);
        return fail(ErrnoText(savedErrno));
    };

    if (!WriteFully(fd, data, size) || ::fsync(fd) != 0) return failAndRemove(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return failAndRemove(errno);
    // The whole file was synced before its rename; what close says now cannot undo it.
    ::close(fd);
    SyncFolder(folder);
    return std::nullopt;
}

bool WriteLogged(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    const std::optional<std::string> why = WriteWhole(path, data, size);
    if (why) Log::Warning("Could not write " + Log::Escape(path.string()) + ": " + *why);
    return !why;
}

}  // namespace

fs::path Files::SettingsFolder() {
    return BaseFolder("XDG_CONFIG_HOME", ".config") / "korvane";
}

fs::path Files::DataFolder() {
    return BaseFolder("XDG_DATA_HOME", ".local/share") / "korvane";
}

fs::path Files::DataPath(const std::string& name) {
    return DataFolder() / name;
}

bool Files::Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::optional<Bytes> Files::ReadAll(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return bytes;
}

bool Files::WriteAll(const fs::path& path, const Bytes& bytes) {
    return WriteLogged(path, bytes.data(), bytes.size());
}

bool Files::WriteAll(const fs::path& path, const std::string& text) {
    return WriteLogged(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::optional<std::string> Files::WriteQuietly(const fs::path& path, const Bytes& bytes) {
    return WriteWhole(path, bytes.data(), bytes.size());
}

int Files::RemoveStaleTemporaries(const fs::path& path) {
    if (path.filename().empty()) return 0;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string pattern = TemporaryPattern(path);
    // Every save looks, so the folder is read by its raw entries: only a name of the pattern
    // is looked at further.
    std::vector<fs::path> stale;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryOf(entry->d_name, pattern)) continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            regular = ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISREG(info.st_mode);
        }
        if (regular) stale.push_back(folder / entry->d_name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const fs::path& file : stale) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // A write in progress holds its lock; a killed one held it until it died.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(file.c_str()) == 0) ++removed;
        ::close(fd);
    }
    if (removed > 0) {
        Log::Info("removed " + std::to_string(removed) + " unfinished temporary file" +
                  (removed == 1 ? "" : "s") + " of " + Log::Escape(path.filename().string()));
    }
    return removed;
}

}  // namespace engine
