#pragma once

#include "ui/framework/UIObject.h"

#include "platform/Component.h"
#include "platform/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The contract-objective panel at the right edge of the screen. It slides out while the
// pointer is at the right screen edge or on the panel and slides back when it leaves; it shows
// the active contract's current objective, or that no contract is active. It moves a fixed
// distance per frame, not per second.
class UIObjective : public engine::Component {
public:
    // Pointer distances from the right screen edge, in pixels: at the edge from kEdgeIn, away
    // again beyond kEdgeOut.
    static constexpr float kEdgeIn = 20.0f;
    static constexpr float kEdgeOut = 25.0f;

    void OnStart() override;
    void OnUpdate() override;

    void OnEnter(engine::Object* obj);
    void OnExit(engine::Object* obj);

    float speed = 0.05f;     // share of hidingX moved per frame
    float hidingX = 345.0f;  // the panel's local x when hidden; 0 is fully out
    engine::Ref<engine::Text> lbAcc;
    engine::Ref<engine::Text> lbContract;
    engine::Ref<engine::Text> lbContractObjective;
    engine::Ref<engine::Object> hoverObj;  // the hint shown while the panel is hidden
    engine::Ref<engine::RectTransform> rectT;
    UIObject uiObj;  // the panel itself

    glm::vec3 position{0.0f};  // the target of the slide
    bool hovered = false;      // the pointer is on the panel
    bool over = false;         // the pointer is at the right screen edge

private:
    void TrackEdge();
    void Slide();
    void UpdateTexts();
};

}  // namespace Korvane_UI
