#include "ui/campaign/UIMessage.h"

#include "platform/Log.h"
#include "platform/Reset.h"

namespace Korvane_UI {
namespace {
std::string shown;
}

KORVANE_REGISTER_RESET(UIMessage) {
    shown.clear();
}

void UIMessage::DisplayMessage(const std::string& msg) {
    shown = msg;
    engine::Log::Info(msg);
}

const std::string& UIMessage::GetMessage() {
    return shown;
}

}  // namespace Korvane_UI
