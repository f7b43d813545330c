#include "ui/campaign/UIEncounter.h"

#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "save/KVSave.h"

#include "platform/Log.h"
#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIEncounter> UIEncounter::instance;

KORVANE_REGISTER_RESET(UIEncounter) {
    UIEncounter::instance = nullptr;
}

void UIEncounter::OnCreate() {
    instance = this;
}

void UIEncounter::Show(std::shared_ptr<Korvane::ENode> node) {
    if (!node) return;
    UIEncounter* self = instance.Get();
    if (!self) return;
    Korvane::TimeControl::PauseGame();
    self->node = std::move(node);
}

bool UIEncounter::IsShowing() {
    const UIEncounter* self = instance.Get();
    return self && self->node != nullptr;
}

bool UIEncounter::IsShowingSM() {
    return IsShowing() && !Korvane::MainControl::IsInBattle();
}

std::shared_ptr<Korvane::ENode> UIEncounter::GetNode() {
    const UIEncounter* self = instance.Get();
    return self ? self->node : nullptr;
}

void UIEncounter::EndNode() {
    using Korvane::MainControl;
    UIEncounter* self = instance.Get();
    if (!self) return;
    const std::shared_ptr<Korvane::ENode> last = self->node;
    const bool inBattle = MainControl::IsInBattle();
    const bool isQuest = last && last->isQuest;
    if (!inBattle && !isQuest && !(last && last->encEndNode))
        engine::Log::Warning(
            "Encounter just ended? node is not a quest, end encounter or start battle");
    if (!isQuest && !inBattle) Korvane::EncManager::EndEncounter();
    if (!inBattle) Korvane::KVSave::Save();
    self->node = nullptr;
}

}  // namespace Korvane_UI
