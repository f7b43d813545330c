/*
 * Puts colliders on the shared list and reports them to the broad phase when built, and undoes
 * both when they are destroyed. Pose() checks the kept copies of the world matrix, centre and
 * shape numbers against the current ones and builds the pose again only on a difference. The
 * matrix and box getters and ToLocal() all go through it.
 */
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
    BroadPhase::Made(*this);
}

Collider::Collider(const Collider& other) : Component(other), center(other.center) {
    InstanceList<Collider>::Add(this);
    BroadPhase::Made(*this);  // a copied object's colliders are met at once, as new ones are
}

Collider::~Collider() {
    InstanceList<Collider>::Remove(this);
    BroadPhase::Gone(*this);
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
    const Transform& t = GetTransform();
    // The transform keeps its world matrix up to date cheaply; comparing it is much cheaper
    // than composing the pose again.
    const glm::mat4& world = t.WorldMatrix();
    if (poseValid_ && world_ == world && !Differ(cachedCenter_, center) &&
        !Differ(cachedShape_, ShapeKey()))
        return pose_;
    world_ = world;
    cachedCenter_ = center;
    cachedShape_ = ShapeKey();
    // The centre is applied in object space, so under an object scale of 2 a centre of (1, 0, 0)
    // lands 2 units from the object's origin.
    pose_.toWorld = glm::translate(world, center);
    // The kept inverse belongs to the matrix just replaced.
    toLocalValid_ = false;
    pose_.bounds = LocalBounds().Transformed(pose_.toWorld);
    poseValid_ = true;
    ++poseVersion_;
    return pose_;
}

const glm::mat4& Collider::ToLocal() const {
    // Has to run before the flag is read, because Pose() may clear it.
    const WorldPose& pose = Pose();
    if (!toLocalValid_) {
        toLocal_ = glm::inverse(pose.toWorld);
        toLocalValid_ = true;
    }
    return toLocal_;
}

}  // namespace engine
