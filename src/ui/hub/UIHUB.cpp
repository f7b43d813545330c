#include "ui/hub/UIHUB.h"

#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIHUB> UIHUB::instance;

KORVANE_REGISTER_RESET(UIHUB) {
    UIHUB::instance = nullptr;
}

void UIHUB::OnCreate() {
    instance = this;
}

void UIHUB::Show() {
    if (UIHUB* self = instance.Get()) self->showing = true;
}

}  // namespace Korvane_UI
