/*
 * Animates a hostile marker and keeps its overhead part facing with the battle camera. OnCreate
 * fetches the ring's material, which OnEnable requires before it starts ScaleTileHighlight, while
 * OnUpdate handles the turning separately. The routine looks its targets up again on every pass,
 * since they may go away between frames.
 */
#include "tactics/view/HostileIndicator.h"

#include "tactics/grid/GridManager.h"
#include "tactics/view/CameraControl.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

#include <glm/glm.hpp>

namespace Korvane {

namespace {
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

glm::vec4 Red(float alpha) {
    return {kRed.r, kRed.g, kRed.b, alpha};
}
}  // namespace

void HostileIndicator::OnCreate() {
    if (engine::Transform* ring = tileHighlightT.Get())
        if (auto* r = ring->GetObject().GetComponent<engine::MeshRenderer>()) {
            // Called for its effect, before SharedMaterial, so that matHighlightT is the ring
            // renderer's own material and tinting it leaves other rings alone.
            r->GetMaterial();
            matHighlightT = r->SharedMaterial();
        }
}

void HostileIndicator::OnEnable() {
    if (matHighlightT) StartRoutine(ScaleTileHighlight());
}

void HostileIndicator::OnUpdate() {
    engine::Transform* overhead = overheadHighlightT.Get();
    const engine::Camera* cam = CameraControl::GetCamera();
    // The camera's direct parent is taken as the rig, whose yaw alone is copied.
    const engine::Transform* rig = cam ? cam->GetTransform().Parent() : nullptr;
    if (!overhead || !rig) return;
    overhead->SetLocalRotation(
        glm::angleAxis(glm::radians(rig->EulerAngles().y), glm::vec3(0, 1, 0)));
}

engine::Routine HostileIndicator::ScaleTileHighlight() {
    const float end = GridManager::GetTileSize();
    const float start = 2.5f * end;
    // With a tile size of 2 the ring shrinks from 5 to 2; at t = 0.5 it is 3.5, the overhead
    // marker is 1 up and both alphas are 0.15.
    for (float t = 0.0f; t < 1.0f; t += engine::Time::DeltaTime() * 4.0f) {
        if (engine::Transform* o = overheadHighlightT.Get())
            o->SetLocalPosition({0.0f, 2.0f * (1.0f - t), 0.0f});
        if (engine::Transform* ring = tileHighlightT.Get())
            ring->SetLocalScale(glm::vec3(start + (end - start) * t));
        if (matHighlightT) matHighlightT->SetColor("_TintColor", Red(0.3f * t));
        if (engine::SpriteRenderer* sp = overheadHighlightSP.Get()) sp->color = Red(0.3f * t);
        co_await engine::NextFrame{};
    }
    // The fade stops near 0.3, then the sprite jumps to full red and the ring to half.
    if (engine::SpriteRenderer* sp = overheadHighlightSP.Get()) sp->color = kRed;
    if (matHighlightT) matHighlightT->SetColor("_TintColor", Red(0.5f));
    if (engine::Transform* ring = tileHighlightT.Get()) ring->SetLocalScale(glm::vec3(end));
}

}  // namespace Korvane
