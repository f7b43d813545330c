/*
 * Gives units reported by the battle's game-start and new-unit events a bar set cloned from one
 * template, and refreshes a flat camera direction every frame. Both events end in AddNewUnit; the
 * UIUnitOverlay created there reads its colours and the direction back through the static getters,
 * which depend on instance being set in OnCreate.
 */
#include "ui/battle/UIUnitOverlayManager.h"

#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/units/Unit.h"
#include "tactics/view/CameraControl.h"
#include "ui/battle/UIUnitOverlay.h"
#include "ui/framework/UI.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"

#include <glm/geometric.hpp>

namespace Korvane_UI {

engine::Ref<UIUnitOverlayManager> UIUnitOverlayManager::instance;

KORVANE_REGISTER_RESET(UIUnitOverlayManager) {
    UIUnitOverlayManager::instance = nullptr;
}

namespace {

// Null until OnCreate has run and again after a reset, so each getter has a fallback: white for
// colours, +Z for the direction.
const UIUnitOverlayManager* M() {
    return UIUnitOverlayManager::instance.Get();
}

}  // namespace

glm::vec4 UIUnitOverlayManager::GetFriendlyHPColor() {
    return M() ? M()->colorHP_F : glm::vec4(1.0f);
}
glm::vec4 UIUnitOverlayManager::GetHostileHPColor() {
    return M() ? M()->colorHP_H : glm::vec4(1.0f);
}
glm::vec4 UIUnitOverlayManager::GetFriendlySHColor() {
    return M() ? M()->colorSH_F : glm::vec4(1.0f);
}
glm::vec4 UIUnitOverlayManager::GetHostileSHColor() {
    return M() ? M()->colorSH_H : glm::vec4(1.0f);
}
glm::vec4 UIUnitOverlayManager::GetFriendlyARColor() {
    return M() ? M()->colorAR_F : glm::vec4(1.0f);
}
glm::vec4 UIUnitOverlayManager::GetHostileARColor() {
    return M() ? M()->colorAR_H : glm::vec4(1.0f);
}
// Has length 1 in every case, the fallback included; UIUnitOverlay subtracts it from a unit's
// position, so its length sets how far the bars stand off.
glm::vec3 UIUnitOverlayManager::GetCameraDirection() {
    return M() ? M()->cameraDir : glm::vec3(0.0f, 0.0f, 1.0f);
}

void UIUnitOverlayManager::OnCreate() {
    UIScreen::OnCreate();
    if (canvasGroup) {
        canvasGroup->SetInteractable(false);
        canvasGroup->SetBlocksRaycasts(false);
        canvasGroup->SetAlpha(1.0f);
    }
    if (overlayObj) overlayObj->SetActive(false);
    engine::Log::Warning("UIUnitOverlay class needs a lot of simplification");
    instance = this;
}

// The handler ids are kept because OnDisable needs them to remove these same two handlers.
void UIUnitOverlayManager::OnEnable() {
    gameStartHandler_ = Korvane::Dravik::onGameStartE.Add(this, [this] { OnGameStart(); });
    newUnitHandler_ =
        Korvane::Dravik::onNewUnitE.Add(this, [this](Korvane::Unit* u) { AddNewUnit(u); });
}

void UIUnitOverlayManager::OnDisable() {
    Korvane::Dravik::onGameStartE.Remove(gameStartHandler_);
    Korvane::Dravik::onNewUnitE.Remove(newUnitHandler_);
}

void UIUnitOverlayManager::OnUpdate() {
    const engine::Camera* cam = Korvane::CameraControl::GetCamera();
    if (!cam) return;
    glm::vec3 dir = cam->GetTransform().Forward();
    // Dropping y and normalising keeps only the heading: (0, -0.6, 0.8) becomes (0, 0, 0.8) and
    // then (0, 0, 1).
    dir.y = 0.0f;
    // A camera looking straight down keeps the last direction rather than none.
    if (glm::length(dir) > 1e-6f) cameraDir = glm::normalize(dir);
}

void UIUnitOverlayManager::OnGameStart() {
    for (Korvane::Unit* u : Korvane::FactionManager::GetAllUnit()) AddNewUnit(u);
}

// Does not look for an existing bar set, so a second call for the same unit would add a second
// one.
void UIUnitOverlayManager::AddNewUnit(Korvane::Unit* unit) {
    const engine::Object* tmpl = overlayObj.Get();
    if (!tmpl || !unit) return;
    engine::Object& copy = UI::Clone(*tmpl, "UnitOverlay", glm::vec3(0.0f));
    copy.SetActive(true);
    auto& bars = copy.AddComponent<UIUnitOverlay>();
    // Init comes after AddComponent because it works on the new component, and it ends by setting
    // the bars to the unit's current values without animation.
    bars.Init(unit, Korvane::CameraControl::GetCamera());
}

}  // namespace Korvane_UI
