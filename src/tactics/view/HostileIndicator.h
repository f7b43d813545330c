#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <memory>

namespace engine {
class Material;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Korvane {

// The behaviour of a hostile marker: each time the marker is shown it drops an overhead marker
// into place and shrinks a red ring onto the tile over a quarter second, and it keeps the
// overhead marker turned with the battle camera.
class HostileIndicator : public engine::Component {
public:
    engine::Routine ScaleTileHighlight();

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    engine::Ref<engine::Transform> overheadHighlightT;
    engine::Ref<engine::SpriteRenderer> overheadHighlightSP;
    engine::Ref<engine::Transform> tileHighlightT;
    std::shared_ptr<engine::Material> matHighlightT;  // the ring renderer's own material
};

}  // namespace Korvane
