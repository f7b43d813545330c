#include "core/HUBHangerView.h"

#include "platform/Reset.h"

namespace Korvane {

bool HUBHangerView::showing = false;

KORVANE_REGISTER_RESET(HUBHangerView) {
    HUBHangerView::showing = false;
}

void HUBHangerView::Show() {
    showing = true;
}
void HUBHangerView::Hide() {
    showing = false;
}
bool HUBHangerView::IsShowing() {
    return showing;
}

}  // namespace Korvane
