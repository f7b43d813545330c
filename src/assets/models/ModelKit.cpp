/*
 * Puts together the object trees of models. Node makes a placed child, Show gives an object a
 * renderer, and Part chains the two; Burst makes a child with a particle system instead. Each
 * returns a reference to what it made, so callers can hang further children on it or adjust it.
 */
#include "assets/models/ModelKit.h"

#include "platform/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include "assets/models/ModelMaterials.h"

namespace Korvane {

engine::Object& ModelKit::Node(engine::Object& parent, const std::string& name,
                               const glm::vec3& position, const glm::vec3& euler) {
    engine::Object& o = engine::Object::Create(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalEulerAngles(euler);
    o.GetTransform().SetLocalScale(glm::vec3(1.0f));
    // The layer is read from the parent at this moment, so a parent's layer should be set before
    // its children are made.
    o.SetLayer(parent.Layer());
    return o;
}

engine::MeshRenderer& ModelKit::Part(engine::Object& parent, const std::string& name,
                                     std::shared_ptr<const engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material,
                                     const glm::vec3& position, const glm::vec3& euler) {
    return Show(Node(parent, name, position, euler), std::move(mesh), std::move(material));
}

// Draws on the given object itself, without a child in between, so the mesh follows that object's
// own transform.
engine::MeshRenderer& ModelKit::Show(engine::Object& object,
                                     std::shared_ptr<const engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material) {
    return object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

engine::ParticleSystem& ModelKit::Burst(engine::Object& parent, const std::string& name, int count,
                                        float speedMax, float size, const glm::vec4& color) {
    engine::Object& o = engine::Object::Create(name, &parent.GetTransform());
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.loop = false;
    ps.duration = 1.0f;
    ps.shape = engine::ParticleSystem::Shape::Sphere;
    ps.shapeRadius = 0.15f;
    // No steady stream: the single entry at time 0 releases all the sparks at once, and without
    // looping it is not repeated.
    ps.rateOverTime = 0.0f;
    ps.bursts = {{0.0f, count}};
    ps.startLifetime = {0.4f, 1.2f};
    // Both ranges derive from the given maxima: speedMax 5 and size 0.2 give speeds from 1.5 to 5,
    // starting sizes from 0.1 to 0.2 and an end size of 0.04, below even the smallest start.
    ps.startSpeed = {speedMax * 0.3f, speedMax};
    ps.startSize = {size * 0.5f, size};
    ps.startColor = color;
    ps.startColorAlt = {1.0f, 0.4f, 0.1f, 1.0f};
    ps.endSize = size * 0.2f;
    ps.SetSharedMaterial(ModelMaterials::Sparks());
    return ps;
}

}  // namespace Korvane
