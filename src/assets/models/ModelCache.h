#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Material;
class Mesh;
class Texture;
}  // namespace engine

namespace Korvane {

// Meshes, textures and shared materials of the procedural models, built once per program run
// and shared by every copy of a model. Reset empties it; a texture's pixels and a mesh as it was
// made are kept beyond it (a later run gets fresh objects from them), as each must be a pure
// function of its key.
class ModelCache {
public:
    static std::shared_ptr<engine::Mesh> Mesh(
        const std::string& key, const std::function<std::shared_ptr<engine::Mesh>()>& make);
    static std::shared_ptr<engine::Texture> Texture(
        const std::string& key, const std::function<std::shared_ptr<engine::Texture>()>& make);
    static std::shared_ptr<engine::Material> Material(
        const std::string& key, const std::function<std::shared_ptr<engine::Material>()>& make);
};

}  // namespace Korvane
