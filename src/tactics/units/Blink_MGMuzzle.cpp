#include "tactics/units/Blink_MGMuzzle.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/render/Renderer.h"

#include <glm/vec3.hpp>

namespace Korvane {

Blink_MGMuzzle::Blink_MGMuzzle(const Blink_MGMuzzle& other)
    : engine::Component(other), posOffset(other.posOffset) {}

void Blink_MGMuzzle::OnStart() {
    thisT = &GetTransform();
    ren = GetComponent<engine::Renderer>();
}

void Blink_MGMuzzle::OnEnable() {
    if (engine::Renderer* r = ren.Get()) r->SetEnabled(true);
    StartRoutine(Blink());
}

engine::Routine Blink_MGMuzzle::Blink() {
    while (true) {
        engine::Renderer* r = ren.Get();
        engine::Transform* t = thisT.Get();
        if (!r || !t) {
            co_await engine::NextFrame{};
            continue;
        }
        const float p = posOffset;
        // One draw to a statement, so that a seed gives the same flash in every build (z, y, x:
        // the order the release build has always drawn them in).
        const float z = engine::Random::Range(-p, p);
        const float y = engine::Random::Range(-p, p);
        const float x = engine::Random::Range(-p, p);
        t->SetLocalPosition(glm::vec3(0.0f, 0.0f, 0.25f) + glm::vec3(x, y, z));
        r->SetEnabled(!r->IsEnabled());
        co_await engine::WaitSeconds{kBlinkTime};
    }
}

}  // namespace Korvane
