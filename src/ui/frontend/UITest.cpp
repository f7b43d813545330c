/*
 * While a label is set, writes its preferred width to the log every update.
 */
#include "ui/frontend/UITest.h"

#include "platform/Log.h"
#include "platform/ui/Text.h"

#include <string>

namespace Korvane_UI {

void UITest::OnUpdate() {
    if (!label) return;
    engine::Log::Info(std::to_string(label->PreferredWidth()));
}

}  // namespace Korvane_UI
