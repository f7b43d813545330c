#pragma once

#include "platform/Object.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// Things the game finds by resource path: object templates ("HexTile", the battle object) and
// settings assets of any C++ type ("DB_Dravik/SettingDB"). Paths are exact. The game registers
// them at start-up (its scene builders do); a path with nothing under it, or with an asset of
// another type, answers none and logs a warning.
class Resources {
public:
    static void RegisterBlueprint(const std::string& path, Blueprint blueprint);
    // The blueprint under the path, or an empty one.
    static Blueprint FindBlueprint(const std::string& path);
    static bool HasBlueprint(const std::string& path);

    template <class T>
    static void RegisterAsset(const std::string& path, std::shared_ptr<T> asset) {
        Store(path, std::type_index(typeid(T)), std::shared_ptr<const void>(std::move(asset)));
    }
    // The asset under the path when it is a T, else none.
    template <class T>
    static std::shared_ptr<T> FindAsset(const std::string& path) {
        const std::shared_ptr<const void> found = Lookup(path, std::type_index(typeid(T)));
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(found));
    }
    static bool HasAsset(const std::string& path);

    // Forgets every registration (the platform's reset calls it).
    static void Clear();

private:
    static void Store(const std::string& path, std::type_index type,
                      std::shared_ptr<const void> asset);
    static std::shared_ptr<const void> Lookup(const std::string& path, std::type_index type);
};

}  // namespace engine
