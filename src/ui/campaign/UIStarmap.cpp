#include "ui/campaign/UIStarmap.h"

#include "starmap/SMObject.h"

#include "platform/Ref.h"
#include "platform/Reset.h"

namespace Korvane_UI {
namespace {
engine::Ref<Korvane::SMObject> hoverItem;
}

bool UIStarmap::on = true;

KORVANE_REGISTER_RESET(UIStarmap) {
    UIStarmap::on = true;
    hoverItem = nullptr;
}

bool UIStarmap::IsOn() {
    return on;
}

void UIStarmap::HoverItem(Korvane::SMObject* obj) {
    hoverItem = obj;
}

void UIStarmap::ExitItem() {
    hoverItem = nullptr;
}

Korvane::SMObject* UIStarmap::GetHoverItem() {
    return hoverItem.Get();
}

}  // namespace Korvane_UI
