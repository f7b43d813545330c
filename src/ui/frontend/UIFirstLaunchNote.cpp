#include "ui/frontend/UIFirstLaunchNote.h"

#include "platform/Settings.h"

namespace Korvane_UI {

void UIFirstLaunchNote::DisableFirstLaunch() {
    engine::Settings::SetInt("KV_FirstLaunch", 1);
}

}  // namespace Korvane_UI
