#include "assets/models/ModelCache.h"

#include "platform/Reset.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <map>

namespace Korvane {
namespace {
struct Store {
    std::map<std::string, std::shared_ptr<engine::Mesh>> meshes;
    std::map<std::string, std::shared_ptr<engine::Texture>> textures;
    std::map<std::string, std::shared_ptr<engine::Material>> materials;
};
Store& S() {
    static Store store;
    return store;
}
template <class T>
std::shared_ptr<T> Get(std::map<std::string, std::shared_ptr<T>>& map, const std::string& key,
                       const std::function<std::shared_ptr<T>()>& make) {
    auto it = map.find(key);
    if (it != map.end()) return it->second;
    auto made = make();
    map.emplace(key, made);
    return made;
}
}  // namespace

KORVANE_REGISTER_RESET(ModelCache) {
    S() = Store{};
}

std::shared_ptr<engine::Mesh> ModelCache::Mesh(
    const std::string& key, const std::function<std::shared_ptr<engine::Mesh>()>& make) {
    return Get(S().meshes, key, make);
}

std::shared_ptr<engine::Texture> ModelCache::Texture(
    const std::string& key, const std::function<std::shared_ptr<engine::Texture>()>& make) {
    return Get(S().textures, key, make);
}

std::shared_ptr<engine::Material> ModelCache::Material(
    const std::string& key, const std::function<std::shared_ptr<engine::Material>()>& make) {
    return Get(S().materials, key, make);
}

}  // namespace Korvane
