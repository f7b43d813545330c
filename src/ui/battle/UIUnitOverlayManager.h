#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Event.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Object;
}

namespace Korvane {
class Unit;
}

namespace Korvane_UI {

// The unit bars of a battle: one bar set (a UIUnitOverlay on a copy of the template) for every
// unit on the field when the battle starts and for every unit that joins later. The manager
// stays at full alpha for the whole battle and never takes the pointer.
class UIUnitOverlayManager : public UIScreen {
public:
    static engine::Ref<UIUnitOverlayManager> instance;

    // The colours of the bars by side (the armour colours are kept but no bar uses them).
    static glm::vec4 GetFriendlyHPColor();
    static glm::vec4 GetHostileHPColor();
    static glm::vec4 GetFriendlySHColor();
    static glm::vec4 GetHostileSHColor();
    static glm::vec4 GetFriendlyARColor();
    static glm::vec4 GetHostileARColor();
    // The battle camera's forward direction laid flat, this frame.
    static glm::vec3 GetCameraDirection();

    void OnCreate() override;
    void OnFirstFrame() override {}
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // The battle's game-start and new-unit handlers.
    void OnGameStart();
    void AddNewUnit(Korvane::Unit* unit);

    engine::Ref<engine::Object> overlayObj;  // the bar-set template, hidden
    glm::vec3 cameraDir{0.0f, 0.0f, 1.0f};
    glm::vec4 colorHP_F{1.0f};
    glm::vec4 colorAR_F{1.0f};
    glm::vec4 colorSH_F{1.0f};
    glm::vec4 colorHP_H{1.0f};
    glm::vec4 colorAR_H{1.0f};
    glm::vec4 colorSH_H{1.0f};

private:
    engine::HandlerId gameStartHandler_{};
    engine::HandlerId newUnitHandler_{};
};

}  // namespace Korvane_UI
