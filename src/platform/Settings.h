#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The stored-settings store: keys with 32-bit integers, reals or texts, kept in
// "settings.json" in the settings folder. A key reads with the type it was written with; any
// other type reads as the default. A missing file reads as empty. An entry that cannot be read
// (of no known type, out of its type's range, larger than 64 kB, cut off) is skipped with one
// warning naming its key, the others are kept; a file that is not a settings file at all or is
// larger than 4 MB reads as empty with one warning. A file that lost anything in the reading
// is kept aside as "settings.json.damaged-<n>" before the first write over it.
class Settings {
public:
    static std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the store atomically when it changed since the last save. Also run at program end.
    // True when the store is on disk: nothing had changed, or it was written.
    static bool Save();
    // Forgets what is in memory, unsaved changes included; the next access reads the file again.
    static void Reload();
};

}  // namespace engine
