#include "platform/physics/Collider.h"

#include "platform/Object.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/InstanceList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* RaycastHit::GetTransform() const {
    return collider ? &collider->GetTransform() : nullptr;
}

Collider::Collider() {
    InstanceList<Collider>::Add(this);
    BroadPhase::SetChanged();
}

Collider::Collider(const Collider& other) : Component(other), center(other.center) {
    InstanceList<Collider>::Add(this);
    BroadPhase::SetChanged();  // a copied object's colliders are met at once, as new ones are
}

Collider::~Collider() {
    InstanceList<Collider>::Remove(this);
    BroadPhase::SetChanged();
}

const std::vector<Collider*>& Collider::All() {
    return InstanceList<Collider>::Items();
}

glm::mat4 Collider::ColliderToWorld() const {
    return Pose().toWorld;
}

Bounds Collider::WorldBounds() const {
    return Pose().bounds;
}

const Collider::WorldPose& Collider::Pose() const {
    // Comparing the chain's local values is much cheaper than composing its matrices.
    bool same = poseValid_ && cachedCenter_ == center && cachedShape_ == ShapeKey();
    std::size_t depth = 0;
    for (const Transform* t = &GetTransform(); same && t; t = t->Parent(), ++depth) {
        if (depth >= chain_.size()) {
            same = false;
            break;
        }
        const Level& l = chain_[depth];
        same = l.transform == t && l.position == t->LocalPosition() &&
               l.rotation == t->LocalRotation() && l.scale == t->LocalScale();
    }
    if (same && depth == chain_.size()) return pose_;
    chain_.clear();
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        chain_.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
    cachedCenter_ = center;
    cachedShape_ = ShapeKey();
    pose_.toWorld = glm::translate(GetTransform().WorldMatrix(), center);
    pose_.toLocal = glm::inverse(pose_.toWorld);
    pose_.bounds = LocalBounds().Transformed(pose_.toWorld);
    poseValid_ = true;
    return pose_;
}

}  // namespace engine
