#include "assets/models/ModelCache.h"

#include "platform/Reset.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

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

// The pixels of every texture made so far. Each one is a pure function of its key, so they
// outlive a reset: a later program run gets fresh textures from them without painting again.
// The textures share these pixels (one copy between the store and them), or the painting they
// wait for, which then paints once for all of them.
struct Painted {
    int width = 0, height = 0;
    bool mipmaps = false;
    engine::FilterMode filter = engine::FilterMode::Bilinear;
    engine::WrapMode wrap = engine::WrapMode::Repeat;
    std::string name;
    std::shared_ptr<engine::PaintedPixels> painting;
};
std::map<std::string, Painted>& PaintedTextures() {
    static std::map<std::string, Painted> painted;
    return painted;
}

// Every mesh made so far, as it came from its maker. A mesh too is a pure function of its key,
// and nothing changes a cached mesh once made (every copy of a model shares it), so a later
// program run gets a copy of its own (with a fresh id) instead of building it again.
std::map<std::string, std::shared_ptr<const engine::Mesh>>& BuiltMeshes() {
    static std::map<std::string, std::shared_ptr<const engine::Mesh>> built;
    return built;
}
}  // namespace

KORVANE_REGISTER_RESET(ModelCache) {
    S() = Store{};
}

std::shared_ptr<engine::Mesh> ModelCache::Mesh(
    const std::string& key, const std::function<std::shared_ptr<engine::Mesh>()>& make) {
    return Get<engine::Mesh>(S().meshes, key, [&key, &make] {
        auto& built = BuiltMeshes();
        if (const auto it = built.find(key); it != built.end())
            return std::make_shared<engine::Mesh>(*it->second);
        std::shared_ptr<engine::Mesh> made = make();
        if (made) built.emplace(key, made);
        return made;
    });
}

std::shared_ptr<engine::Texture> ModelCache::Texture(
    const std::string& key, const std::function<std::shared_ptr<engine::Texture>()>& make) {
    return Get<engine::Texture>(S().textures, key, [&key, &make] {
        auto& painted = PaintedTextures();
        if (const auto it = painted.find(key); it != painted.end()) {
            const Painted& p = it->second;
            auto t = std::make_shared<engine::Texture>(p.width, p.height, p.mipmaps);
            t->SetPixels(p.painting);
            t->name = p.name;
            t->filter = p.filter;
            t->wrap = p.wrap;
            return t;
        }
        std::shared_ptr<engine::Texture> made = make();
        if (made)
            painted.emplace(key,
                            Painted{made->Width(), made->Height(), made->HasMipmaps(), made->filter,
                                    made->wrap, made->name, made->SharedPainting()});
        return made;
    });
}

std::shared_ptr<engine::Material> ModelCache::Material(
    const std::string& key, const std::function<std::shared_ptr<engine::Material>()>& make) {
    return Get(S().materials, key, make);
}

}  // namespace Korvane
