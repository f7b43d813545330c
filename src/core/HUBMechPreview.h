#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace Korvane {

class KVUnit;
class Unit;

// One mech alone on a turntable (the mech screen, the workshop's item details); the player
// spins it by dragging with the primary button.
class HUBMechPreview : public engine::Component {
public:
    static engine::Ref<HUBMechPreview> instance;

    // Builds the mech's model on the turntable and shows the preview.
    static void Show(const std::shared_ptr<KVUnit>& unit);
    // Puts the preview away: its camera draws over the screen, so whatever screen showed it
    // puts it away when it closes or no longer shows a mech.
    static void Hide();
    static void UpdateUnitColor(const std::shared_ptr<KVUnit>& unit);
    // The mech's paint on a model: main colour color1 (Alt darkens it for the second colour),
    // second colour color1 again under Single and color2 under Dual.
    static void PaintModel(Unit& model, const KVUnit& mech);
    // The preview camera draws into the screen rectangle of an interface frame: the screen
    // that shows the preview fits it to its own opening when it opens.
    static void FitViewport(const engine::RectTransform& frame);

    void OnCreate() override;
    void OnUpdate() override;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> slotT;
    glm::vec3 prevPos{0.0f};
    engine::Ref<Unit> previewObj;
};

}  // namespace Korvane
