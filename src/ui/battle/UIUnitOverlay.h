#pragma once

#include "ui/battle/OverlaySlider.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace engine {
class Camera;
class CanvasGroup;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane {
class OscImageAlpha;
class Unit;
}  // namespace Korvane

namespace Korvane_UI {

// The bar set of one battle unit, added at run time to a copy of the bar-set template: it
// follows the unit on the screen every frame, shows its hull, shield, actions left (player
// units) and overwatch, animates every change of hull or shield from whatever source, is not
// drawn while the fog of war hides a hostile unit, and hides itself for good once the unit is
// gone.
class UIUnitOverlay : public engine::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

    // Binds the bar set to a unit (colours, hull bar length by full hull) and resets it.
    void Init(Korvane::Unit* tgtUnit, engine::Camera* c);
    // Finds the six named children, once.
    void InitBar();
    // Colours and values from the unit, without animation.
    void Reset();

    // A loss drops the bar at once and lets a marker of the loss shrink away in about a third
    // of a second; a gain fills the bar smoothly over the same time. Scaled time.
    engine::Routine DecreaseBar(OverlaySlider* oSlider, float tgtValue, float diff);
    engine::Routine IncreaseBar(OverlaySlider* oSlider, float diff);

    engine::Ref<engine::Text> label;  // child 0's text, emptied every frame
    engine::Ref<engine::Camera> cam;
    engine::Ref<Korvane::Unit> unit;
    engine::Ref<engine::Image> imgOverwatch;
    OverlaySlider sliderHP;                           // hull, 0 to 1
    OverlaySlider sliderAlt1;                         // shield, points / 10
    engine::Ref<Korvane::OscImageAlpha> shieldPulse;  // on the shield's fill, on while it is down
    OverlaySlider sliderAlt2;                         // hidden
    engine::Ref<engine::Object> actionObj1;
    engine::Ref<engine::Object> actionObj2;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::CanvasGroup> group;  // the bar set's own, for the fog
    bool initBar = false;
    float targetHPValue = 0.0f;
    float targetSHValue = 0.0f;

private:
    // Follows a change of the value aimed at with the matching animation.
    void Track(OverlaySlider& bar, float& target, float now);
};

}  // namespace Korvane_UI
