#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The stored-settings store: keys with 32-bit integers, reals or texts, kept in
// "settings.json" in the settings folder. A key reads with the type it was written with; any
// other type reads as the default. A missing or damaged file reads as empty, reported once.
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
    static void Save();
    // Forgets what is in memory, unsaved changes included; the next access reads the file again.
    static void Reload();
};

}  // namespace engine
