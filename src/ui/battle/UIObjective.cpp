/*
 * Slides the panel by polling: the pointer callbacks and the screen-edge test each keep a flag,
 * and either flag sends the panel out. Every frame updates the edge flag, moves the panel one step
 * toward its target and rewrites the quest lines, so nothing here waits for a quest event. OnStart
 * has to run first, because the slide works on the RectTransform held by uiObj and does nothing
 * without it.
 */
#include "ui/battle/UIObjective.h"

#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"

#include "platform/Object.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace Korvane_UI {

void UIObjective::OnStart() {
    uiObj = UIObject(&GetObject());
    uiObj.Init();
    uiObj.SetCallback([this](engine::Object* o) { OnEnter(o); },
                      [this](engine::Object* o) { OnExit(o); }, nullptr, nullptr);
    if (lbAcc) lbAcc->SetText("");
}

void UIObjective::OnEnter(engine::Object*) {
    hovered = true;
}

void UIObjective::OnExit(engine::Object*) {
    hovered = false;
}

void UIObjective::OnUpdate() {
    // The edge flag is frozen while the pointer is on the panel. Once the pointer leaves, the next
    // frame tests the edge again and can let the panel go.
    if (!hovered) TrackEdge();
    Slide();
    UpdateTexts();
}

void UIObjective::TrackEdge() {
    // Five pixels between going out and coming back, so a pointer resting at the edge does
    // not make the panel flicker.
    const float x = engine::Input::MousePosition().x;
    const float w = static_cast<float>(engine::Screen::Width());
    // With a width of 1920 the flag turns on at x 1900 and off below 1895; in between it keeps its
    // last value.
    if (over) {
        if (x < w - kEdgeOut) over = false;
    } else if (x >= w - kEdgeIn) {
        over = true;
    }
}

void UIObjective::Slide() {
    engine::RectTransform* panel = uiObj.rectT.Get();
    if (!panel) return;
    const glm::vec3 current = panel->LocalPosition();
    position = glm::vec3(hovered || over ? 0.0f : hidingX, current.y, 0.0f);
    // The hint returns only when the panel is fully back at hidingX, which the exact landing below
    // guarantees.
    if (hoverObj) hoverObj->SetActive(current.x >= hidingX);
    // A constant step of speed x hidingX units, landing on the target once within a step.
    const float step = speed * hidingX;
    // With the default values a step is 0.05 x 345 = 17.25 units, so the full way takes 20 frames.
    const float distance = std::abs(current.x - position.x);
    if (distance <= step) {
        panel->SetLocalPosition(position);
        return;
    }
    const float x = current.x + (position.x > current.x ? step : -step);
    // The z offset shrinks by the same share of its remainder as x, so both arrive together.
    panel->SetLocalPosition({x, current.y, current.z + (position.z - current.z) * step / distance});
}

void UIObjective::UpdateTexts() {
    using Korvane::QuestManager;
    const auto quest = QuestManager::GetActiveQuest();
    // Covers a null quest too, so the objective is read only from a quest that exists.
    const bool active = quest && !QuestManager::questCompleted;
    if (lbContract) lbContract->SetText(active ? "Contract Objective:" : "No Active Contract:");
    if (lbContractObjective) lbContractObjective->SetText(active ? quest->GetObjectiveDesp() : "");
}

}  // namespace Korvane_UI
