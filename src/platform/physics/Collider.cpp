#include "platform/physics/Collider.h"

#include "platform/Object.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/InstanceList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* RaycastHit::GetTransform() const {
    return collider ? &collider->GetTransform() : nullptr;
}

Collider::Collider() { InstanceList<Collider>::Add(this); }

Collider::~Collider() { InstanceList<Collider>::Remove(this); }

const std::vector<Collider*>& Collider::All() { return InstanceList<Collider>::Items(); }

glm::mat4 Collider::ColliderToWorld() const {
    return glm::translate(GetTransform().WorldMatrix(), center);
}

Bounds Collider::WorldBounds() const { return LocalBounds().Transformed(ColliderToWorld()); }

}  // namespace engine
