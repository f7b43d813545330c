/*
 * Holds blueprints and type-erased assets in two separate maps, so one path can name both a
 * blueprint and an asset. The typed calls of the header reduce to Store and Lookup, which carry
 * the type beside an untyped pointer; the cast back is made only after both types compare equal.
 * Registering under a path already in use replaces the earlier entry.
 */
#include "platform/Resources.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <map>
#include <utility>

namespace engine {

namespace {

struct Asset {
    // Compared for equality, so an asset stored as a derived class is not found when asked for as
    // its base.
    std::type_index type;
    std::shared_ptr<const void> value;
};

struct State {
    std::map<std::string, Blueprint> blueprints;
    std::map<std::string, Asset> assets;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

KORVANE_REGISTER_RESET(Resources) {
    Resources::Clear();
}

void Resources::RegisterBlueprint(const std::string& path, Blueprint blueprint) {
    S().blueprints.insert_or_assign(path, std::move(blueprint));
}

Blueprint Resources::FindBlueprint(const std::string& path) {
    const auto it = S().blueprints.find(path);
    if (it == S().blueprints.end() || !it->second) {
        Log::Warning("no object template at the resource path " + path);
        return {};
    }
    return it->second;
}

bool Resources::HasBlueprint(const std::string& path) {
    const auto it = S().blueprints.find(path);
    return it != S().blueprints.end() && static_cast<bool>(it->second);
}

// Looks at the key alone, whatever the type asked for later.
bool Resources::HasAsset(const std::string& path) {
    return S().assets.count(path) > 0;
}

void Resources::Clear() {
    S().blueprints.clear();
    S().assets.clear();
}

void Resources::Store(const std::string& path, std::type_index type,
                      std::shared_ptr<const void> asset) {
    S().assets.insert_or_assign(path, Asset{type, std::move(asset)});
}

std::shared_ptr<const void> Resources::Lookup(const std::string& path, std::type_index type) {
    const auto it = S().assets.find(path);
    if (it == S().assets.end() || !it->second.value) {
        Log::Warning("no asset at the resource path " + path);
        return nullptr;
    }
    if (it->second.type != type) {
        Log::Warning("the asset at the resource path " + path + " is of another type");
        return nullptr;
    }
    return it->second.value;
}

}  // namespace engine
