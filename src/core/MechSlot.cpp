/*
 * Drives the look of one hangar bay and routes its presses. Init must run first, because locking,
 * unlocking and pulsing work through the transform it stores. SetToLock gathers the materials that
 * Unlock later recolours, and the locked flag decides which hangar call a press makes.
 */
#include "core/MechSlot.h"

#include "core/HUBHangerView.h"
#include "presentation/ScreenState.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace Korvane {

namespace {
constexpr glm::vec4 kLocked{0.25f, 0.25f, 0.25f, 1.0f};
constexpr glm::vec4 kUnlocked{1.0f, 0.7843137f, 0.5111111f, 1.0f};
constexpr float kBayScale = 4.0f;

engine::Transform* Marker(engine::Transform* anchor) {
    return anchor && anchor->ChildCount() > 0 ? anchor->Child(0) : nullptr;
}
}  // namespace

void MechSlot::Init(std::int32_t index, HUBHangerView* mv) {
    slotIndex = index;
    mechView = mv;
    thisT = &GetTransform();
}

// The list is rebuilt on each call, so locking twice stores no material twice. A missing marker or
// renderer is skipped.
void MechSlot::SetToLock() {
    matList.clear();
    for (engine::Transform* t : {thisT.Get(), Marker(thisT.Get())}) {
        auto* r = t ? t->GetObject().GetComponent<engine::MeshRenderer>() : nullptr;
        if (!r) continue;
        r->GetMaterial();
        matList.push_back(r->SharedMaterial());
    }
    for (const auto& m : matList) m->SetColor(kLocked);
    locked = true;
}

engine::Transform* MechSlot::Unlock() {
    locked = false;
    // A bay that was never locked has no materials to change.
    for (const auto& m : matList) m->SetColor(kUnlocked);
    return Marker(thisT.Get());
}

// The pulse can stop at any size, so deselecting puts the base scale back.
void MechSlot::Select(bool flag) {
    selected = flag;
    if (!flag)
        if (engine::Transform* t = thisT.Get()) t->SetLocalScale(glm::vec3(kBayScale));
}

void MechSlot::OnPointerDown3D() {
    if (ScreenState::Is(ScreenState::Ask::TutorialShowing) ||
        ScreenState::Is(ScreenState::Ask::MechViewOn) || ScreenState::Is(ScreenState::Ask::PopUpOn))
        return;
    if (locked)
        HUBHangerView::UnlockSlot(slotIndex);
    else
        HUBHangerView::OnCursorDownSlot(slotIndex);
}

void MechSlot::OnUpdate() {
    if (!selected) return;
    const auto t = static_cast<float>(engine::Time::TimeSinceStart());
    // The scale swings between 4 and 4.5. The absolute sine repeats about every 1.05 seconds; at t
    // = 0.52 it is close to 1, giving about 4.5.
    if (engine::Transform* tr = thisT.Get())
        tr->SetLocalScale(glm::vec3(kBayScale + 0.5f * std::abs(std::sin(3.0f * t))));
}

}  // namespace Korvane
