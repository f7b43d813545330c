/*
 * Takes the resting height and a random phase in OnStart, then rewrites only the local y each
 * frame, leaving x and z as they are.
 */
#include "presentation/Hover.h"

#include "presentation/CosmeticRandom.h"

#include "platform/Object.h"
#include "platform/Time.h"

#include <cmath>
#include <numbers>

namespace Korvane {

void Hover::OnStart() {
    anchor = GetTransform().LocalPosition().y;
    offset = CosmeticRandom::Range(0.0f, std::numbers::pi_v<float>);
}

void Hover::OnUpdate() {
    engine::Transform& t = GetTransform();
    glm::vec3 p = t.LocalPosition();
    const float time = static_cast<float>(engine::Time::TimeSinceStart());
    // Adding 1 shifts the sine to 0 to 2: anchor 3 and magnitude 0.1 give heights from 3 to 3.2.
    p.y = anchor + magnitude * (std::sin(time * frequency + offset) + 1.0f);
    t.SetLocalPosition(p);
}

}  // namespace Korvane
