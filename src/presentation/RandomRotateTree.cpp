/*
 * Gives each direct child a random turn and size when the component starts.
 */
#include "presentation/RandomRotateTree.h"

#include "presentation/CosmeticRandom.h"

#include "platform/Object.h"

#include <glm/gtc/quaternion.hpp>

namespace Korvane {

void RandomRotateTree::OnStart() {
    engine::Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Transform* child = t.Child(i);
        const auto degrees = static_cast<float>(CosmeticRandom::Range(0, 359));
        // Multiplying on the right turns the child about its own axis, on top of its placed
        // rotation.
        child->SetLocalRotation(child->LocalRotation() *
                                glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
        // One factor scales all three axes, which keeps the proportions.
        child->SetLocalScale(child->LocalScale() * CosmeticRandom::Range(0.85f, 1.15f));
    }
}

}  // namespace Korvane
