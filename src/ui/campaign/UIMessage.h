#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Korvane_UI {

// The stacked game-message feed. A colour whose alpha is 0 stands for the feed's default
// colour. Every message is also written to the log; the feed shows it when the scene has one.
class UIMessage : public UIScreen {
public:
    static engine::Ref<UIMessage> instance;

    static void DisplayMessage(const std::string& msg);
    static void DisplayMessage(const std::string& msg, const glm::vec4& color);
    // The latest text, empty before the first message.
    static const std::string& GetMessage();

    void OnCreate() override;

    struct Shown {
        std::string text;
        glm::vec4 color;
    };
    std::vector<Shown> messages;  // the feed, oldest first
};

}  // namespace Korvane_UI
