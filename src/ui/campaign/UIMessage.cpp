#include "ui/campaign/UIMessage.h"

#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIMessage> UIMessage::instance;

KORVANE_REGISTER_RESET(UIMessage) {
    UIMessage::instance = nullptr;
}

void UIMessage::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIMessage::DisplayMessage(const std::string& msg) {
    DisplayMessage(msg, glm::vec4(0.0f));
}

void UIMessage::DisplayMessage(const std::string& msg, const glm::vec4& color) {
    if (instance) instance->messages.push_back({msg, color});
}

}  // namespace Korvane_UI
