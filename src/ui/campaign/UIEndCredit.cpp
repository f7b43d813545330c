#include "ui/campaign/UIEndCredit.h"

#include "platform/Log.h"
#include "platform/Reset.h"

namespace Korvane_UI {

bool UIEndCredit::showing = false;

KORVANE_REGISTER_RESET(UIEndCredit) {
    UIEndCredit::showing = false;
}

void UIEndCredit::Show() {
    showing = true;
    engine::Log::Info("end credit");
}

}  // namespace Korvane_UI
