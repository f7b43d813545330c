#include "ui/campaign/UITutorial_UnitInfoButton.h"

#include "ui/battle/UIUnitOrder.h"

#include "platform/ui/Image.h"

namespace Korvane_UI {

void UITutorial_UnitInfoButton::OnStart() {
    if (!img) return;
    // Without a turn order to read, the page keeps its own picture.
    if (auto icon = UIUnitOrder::GetFirstUnitIcon()) img->SetSprite(std::move(icon));
}

}  // namespace Korvane_UI
