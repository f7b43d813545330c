#include "assets/models/ModelKit.h"

#include "platform/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Korvane {

engine::Object& ModelKit::Node(engine::Object& parent, const std::string& name,
                               const glm::vec3& position, const glm::vec3& euler) {
    engine::Object& o = engine::Object::Create(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalEulerAngles(euler);
    o.GetTransform().SetLocalScale(glm::vec3(1.0f));
    o.SetLayer(parent.Layer());
    return o;
}

engine::MeshRenderer& ModelKit::Part(engine::Object& parent, const std::string& name,
                                     std::shared_ptr<const engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material,
                                     const glm::vec3& position, const glm::vec3& euler) {
    return Show(Node(parent, name, position, euler), std::move(mesh), std::move(material));
}

engine::MeshRenderer& ModelKit::Show(engine::Object& object,
                                     std::shared_ptr<const engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material) {
    return object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

}  // namespace Korvane
