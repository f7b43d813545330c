#pragma once

#include "platform/Component.h"
#include "platform/render/Bounds.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <vector>

namespace engine {

struct Ray;

// A shape on an object that ray casts and overlap tests meet. It sits at `center` in its
// object's local space and follows the object's transform (position, rotation and scale) as
// it is at the moment of the query, so a collider made or moved in this frame is met in this
// frame. Its centre and shape are set when it is built; a later change to them alone is met
// from the next frame on. A collider takes part while it is enabled and its object is active in
// hierarchy; its layer is its object's layer.
class Collider : public Component {
public:
    Collider();
    // A copy registers itself and works out its own pose.
    Collider(const Collider& other);
    ~Collider() override;

    glm::vec3 center{0.0f};

    // Shape tests in the collider's own space (centre at the origin, no scale). The ray
    // direction is not normalised: t is in units of it. False on a miss.
    virtual bool IntersectLocal(const glm::vec3& origin, const glm::vec3& dir, float& t,
                                glm::vec3& normal) const = 0;
    // Strictly inside (a point on the surface is not inside; a flat box has no inside).
    virtual bool ContainsLocal(const glm::vec3& point) const = 0;
    // The point of the shape nearest to a point (the point itself when inside).
    virtual glm::vec3 ClosestPointLocal(const glm::vec3& point) const = 0;
    virtual Bounds LocalBounds() const = 0;

    // Collider space to world: the object's matrix with the centre applied.
    glm::mat4 ColliderToWorld() const;
    Bounds WorldBounds() const;

    // The matrix and world box as of now. They are kept between queries and made again
    // whenever a transform up the parent chain, the centre or the shape has changed, which is
    // checked on every call (the chain by the transform's kept world matrix).
    struct WorldPose {
        glm::mat4 toWorld{1.0f};
        Bounds bounds;
    };
    const WorldPose& Pose() const;
    // World to collider space for the pose as of now: the inverse is made only when a query
    // first needs it after the pose changed, since most colliders that move meet no query.
    const glm::mat4& ToLocal() const;
    // Counts the times this collider's pose was made anew, so that the ray casts' tree can
    // tell which colliders moved since it last looked.
    std::uint64_t PoseVersion() const { return poseVersion_; }
    // Whether the centre or the shape changed since the pose was last made (its transform's
    // moves are told by the transform itself, see Transform::TakeMoved).
    bool ShapeChangedSincePose() const {
        return !poseValid_ || Differ(cachedCenter_, center) || Differ(cachedShape_, ShapeKey());
    }

    static const std::vector<Collider*>& All();

protected:
    // The shape's own numbers (sizes, radius, axis), so that a change to them is noticed.
    virtual std::array<float, 4> ShapeKey() const = 0;

private:
    friend class BroadPhase;
    // Whether any of the numbers differ, each compared as a float, all at once rather than one
    // after another: the ray casts' tree asks this of every collider that is on, every frame.
    static bool Differ(const glm::vec3& a, const glm::vec3& b) {
        return (int{a.x != b.x} | int{a.y != b.y} | int{a.z != b.z}) != 0;
    }
    static bool Differ(const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return (int{a[0] != b[0]} | int{a[1] != b[1]} | int{a[2] != b[2]} | int{a[3] != b[3]}) != 0;
    }
    int broadPhasePlace_ = -1;       // its entry's place in the ray casts' tree, -1 for none
    mutable glm::mat4 world_{1.0f};  // the transform's world matrix the pose is made from
    mutable std::uint64_t poseVersion_ = 0;
    mutable glm::vec3 cachedCenter_{0.0f};
    mutable std::array<float, 4> cachedShape_{};
    mutable WorldPose pose_;
    mutable glm::mat4 toLocal_{1.0f};
    mutable bool poseValid_ = false;
    mutable bool toLocalValid_ = false;
};

}  // namespace engine
