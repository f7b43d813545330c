/*
 * Keeps a component's enabled state in step with its hooks, and passes routine handling to World
 * with the component as owner.
 */
#include "platform/Component.h"

#include "platform/Object.h"
#include "platform/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

Ref<Object> Component::GetObjectRef() const {
    return Ref<Object>(object_);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Object::TreeChangedAt(*object_);
    if (enabled) World::Enabled(*this);
    // The flag is already stored, but hooks wait while the object is inactive or the world is
    // building.
    if (destroyed_ || World::IsBuilding() || !object_->ActiveInHierarchy()) return;
    if (enabled && created_ && !enabledCalled_) {
        // Set before the hook runs, so a SetEnabled call inside OnEnable sees the right state.
        enabledCalled_ = true;
        World::CallHook(*this, &Component::OnEnable);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        World::CallHook(*this, &Component::OnDisable);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && !object_->dead_ && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Start(std::move(routine), *object_, this);
}

void Component::StopAllRoutines() {
    World::StopRoutinesOf(*this);
}

}  // namespace engine
