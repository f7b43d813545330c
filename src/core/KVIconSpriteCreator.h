#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>
#include <memory>

namespace engine {
class Camera;
class Material;
class Object;
class Sprite;
class Transform;
}  // namespace engine

namespace Korvane {

class KVUnit;
class Unit;

// The mech icon maker: an icon stage (its own position and rotation, a camera that draws the
// stage into an off-screen target, and two lighting rigs) whose picture it turns into sprites:
// the portrait of a company mech, the black silhouette of an undiscovered chassis, and the icon
// of a battle unit. The camera is fitted to each model's bounds, so every chassis fills the
// frame. There is only ever one maker; it survives scene loads. Callers space their requests so
// that the stage holds one model at a time.
class KVIconSpriteCreator : public engine::Component {
public:
    static engine::Ref<KVIconSpriteCreator> instance;

    // Starts rendering the mech's icon (and with GetUnknownImage its silhouette) on the
    // registered maker; the caller does not wait. Without a maker the mech keeps its icon.
    static void AssignIconToMech(const std::shared_ptr<KVUnit>& mech, bool GetUnknownImage);
    // Renders a battle unit into its iconSprite; the caller runs the routine to its end.
    static engine::Routine AssignIcon(engine::Ref<Unit> unit);
    // A copy of what the camera drew last: width x height, 32-bit with alpha, pivot centred.
    // The camera draws only while an icon is being made (from a routine's start to its last
    // icon), so that an idle stage costs no drawing.
    static std::shared_ptr<engine::Sprite> GetIcon();

    void OnCreate() override;

    std::int32_t width = 128;
    std::int32_t height = 128;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Object> glow;         // lighting for a company mech's icon
    engine::Ref<engine::Object> glowUnknown;  // lighting for a silhouette
    std::shared_ptr<engine::Material> matBlack;
    engine::Ref<engine::Transform> thisT;

private:
    engine::Routine MechRoutine(std::shared_ptr<KVUnit> mech, bool GetUnknownImage);
    engine::Routine UnitRoutine(engine::Ref<Unit> unit);
    // Aims the stage camera at the model so that its bounds fill the frame.
    void FitCamera(const engine::Object& model);
    static void SetActive(const engine::Ref<engine::Object>& obj, bool on);
    // A routine begins (true) or ends (false) drawing icons: the camera is on while any does.
    void Drawing(bool on);

    int drawing_ = 0;
};

}  // namespace Korvane
