#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Object;
class ParticleSystem;
}  // namespace engine

namespace Korvane {

// Small helpers for putting model trees together inside blueprints.
class ModelKit {
public:
    // An empty child at a local position and rotation (Euler degrees).
    static engine::Object& Node(engine::Object& parent, const std::string& name,
                                const glm::vec3& position = glm::vec3(0.0f),
                                const glm::vec3& euler = glm::vec3(0.0f));
    // A child that draws a mesh.
    static engine::MeshRenderer& Part(engine::Object& parent, const std::string& name,
                                      std::shared_ptr<const engine::Mesh> mesh,
                                      std::shared_ptr<engine::Material> material,
                                      const glm::vec3& position = glm::vec3(0.0f),
                                      const glm::vec3& euler = glm::vec3(0.0f));
    // Makes an object draw a mesh.
    static engine::MeshRenderer& Show(engine::Object& object,
                                      std::shared_ptr<const engine::Mesh> mesh,
                                      std::shared_ptr<engine::Material> material);
    // A child that throws one burst of `count` additive sparks from a small sphere and stops:
    // speeds up to `speedMax`, sizes up to `size`, shrinking as they fade from `color` to
    // orange. Callers tune the returned system further.
    static engine::ParticleSystem& Burst(engine::Object& parent, const std::string& name, int count,
                                         float speedMax, float size, const glm::vec4& color);
};

}  // namespace Korvane
