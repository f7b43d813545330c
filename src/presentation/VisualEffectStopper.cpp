/*
 * Collects the effect's particle systems once, at creation, and Stop works from that list, so
 * systems added later keep emitting until the object is destroyed.
 */
#include "presentation/VisualEffectStopper.h"

#include "presentation/DeveloperSwitch.h"

#include "platform/Object.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"

namespace Korvane {

void VisualEffectStopper::OnCreate() {
    pSystemList.clear();
    for (engine::ParticleSystem* p :
         GetObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        pSystemList.emplace_back(p);
}

void VisualEffectStopper::OnUpdate() {
    if (DeveloperSwitch::on && engine::Input::GetKeyDown(engine::KeyCode::Space)) Stop();
}

void VisualEffectStopper::Stop() {
    if (stopCallback) {
        // The callback replaces everything below: neither the emitters nor the object are touched
        // here.
        stopCallback();
        return;
    }
    for (const auto& ref : pSystemList)
        if (engine::ParticleSystem* p = ref.Get()) p->emissionEnabled = false;
    engine::Object::Destroy(&GetObject(), destroyDelay);
}

}  // namespace Korvane
