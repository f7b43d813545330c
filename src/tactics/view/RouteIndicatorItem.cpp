/*
 * Draws one piece of a route as a two-point line with a repeating, moving texture. SetPosition
 * places the ends, fits the texture to the length and activates the object, while Clear collapses
 * the line and deactivates it. Both placing and scrolling go through Mat, which fetches the
 * material on first use and keeps it.
 */
#include "tactics/view/RouteIndicatorItem.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

#include <glm/geometric.hpp>

namespace Korvane {

namespace {
constexpr glm::vec3 kLift{0.0f, 0.25f, 0.0f};
}

void RouteIndicatorItem::OnCreate() {
    if (!line) line = GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* l = line.Get()) l->SetPositionCount(2);
}

void RouteIndicatorItem::OnStart() {
    Mat();
}

engine::Material* RouteIndicatorItem::Mat() {
    // The renderer's own copy, so that each piece scrolls and stretches on its own.
    if (!mat)
        if (engine::LineRenderer* l = line.Get()) {
            // Called for its effect, not its result: it gives the renderer its own material, which
            // SharedMaterial then returns.
            l->GetMaterial();
            mat = l->SharedMaterial();
        }
    return mat.get();
}

void RouteIndicatorItem::SetPosition(const glm::vec3& pos1, const glm::vec3& pos2) {
    if (engine::LineRenderer* l = line.Get()) {
        l->SetPosition(0, pos1 + kLift);
        l->SetPosition(1, pos2 + kLift);
    }
    // The repeat count follows the length: 3 units at a spacing of 1.5 give 2 repeats, so the
    // pattern keeps its size on long and short pieces.
    if (engine::Material* m = Mat())
        m->SetMainTextureScale({glm::distance(pos1, pos2) / spacing, 1.0f});
    GetObject().SetActive(true);
}

void RouteIndicatorItem::Clear() {
    if (engine::LineRenderer* l = line.Get()) {
        l->SetPosition(0, glm::vec3(0.0f));
        l->SetPosition(1, glm::vec3(0.0f));
    }
    GetObject().SetActive(false);
}

void RouteIndicatorItem::OnUpdate() {
    // The offset carries on from its last value when the piece is placed again. At speed 1 a frame
    // of 0.02 seconds shifts it by -0.02.
    uvOffset -= glm::vec2(scrollSpeed * engine::Time::DeltaTime(), 0.0f);
    if (engine::Material* m = Mat()) m->SetMainTextureOffset(uvOffset);
}

}  // namespace Korvane
