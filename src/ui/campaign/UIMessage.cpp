#include "ui/campaign/UIMessage.h"

#include "platform/Log.h"
#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIMessage> UIMessage::instance;

namespace {
std::string latest;
}

KORVANE_REGISTER_RESET(UIMessage) {
    UIMessage::instance = nullptr;
    latest.clear();
}

void UIMessage::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIMessage::DisplayMessage(const std::string& msg) {
    DisplayMessage(msg, glm::vec4(0.0f));
}

void UIMessage::DisplayMessage(const std::string& msg, const glm::vec4& color) {
    latest = msg;
    engine::Log::Info(msg);
    if (instance) instance->messages.push_back({msg, color});
}

const std::string& UIMessage::GetMessage() {
    return latest;
}

}  // namespace Korvane_UI
