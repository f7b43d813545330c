#include "ui/campaign/UIEncounter.h"

#include "core/MainControl.h"
#include "encounters/ENode.h"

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
    if (UIEncounter* self = instance.Get()) self->node = std::move(node);
}

bool UIEncounter::IsShowing() {
    const UIEncounter* self = instance.Get();
    return self && self->node != nullptr;
}

bool UIEncounter::IsShowingSM() {
    return IsShowing() && !Korvane::MainControl::IsInBattle();
}

}  // namespace Korvane_UI
