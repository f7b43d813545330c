/*
 * Adds a separate random offset to each direct child's local position, so the authored layout
 * stays as the base and x and z are untouched.
 */
#include "presentation/ShuffleAsteroidPos.h"

#include "presentation/CosmeticRandom.h"

#include "platform/Object.h"

namespace Korvane {

void ShuffleAsteroidPos::OnStart() {
    engine::Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Transform* child = t.Child(i);
        child->SetLocalPosition(child->LocalPosition() +
                                glm::vec3(0.0f, CosmeticRandom::Range(-0.2f, 0.2f), 0.0f));
    }
}

}  // namespace Korvane
