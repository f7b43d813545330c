#include "ui/frontend/UIMenuOption.h"

#include "save/KVSave.h"

#include "platform/Reset.h"
#include "platform/render/Light.h"

#include <algorithm>

namespace Korvane_UI {

engine::Ref<UIMenuOption> UIMenuOption::instance;

KORVANE_REGISTER_RESET(UIMenuOption) {
    UIMenuOption::instance = nullptr;
}

void UIMenuOption::OnCreate() {
    instance = this;
}

void UIMenuOption::OnStart() {
    shadow = Korvane::KVSave::LoadShadow();
    Korvane::KVSave::LoadAnimationSpeed();
    Korvane::KVSave::LoadConfirmOrder();
    Korvane::KVSave::LoadRollingText();
}

int UIMenuOption::GetShadow() {
    const UIMenuOption* self = instance.Get();
    return self ? self->shadow : Korvane::KVSave::LoadShadow();
}

void UIMenuOption::AddLight(engine::Light* light) {
    UIMenuOption* self = instance.Get();
    if (!self || !light) return;
    self->lightList.emplace_back(light);
}

void UIMenuOption::RemoveLight(engine::Light* light) {
    UIMenuOption* self = instance.Get();
    if (!self || !light) return;
    auto& list = self->lightList;
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [&](const engine::Ref<engine::Light>& l) { return !l || l == light; }),
        list.end());
}

}  // namespace Korvane_UI
