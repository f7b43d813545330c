#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Korvane_UI {

// The stacked game-message feed. A colour whose alpha is 0 stands for the feed's default
// colour. The class-wide operations do nothing without a feed.
class UIMessage : public UIScreen {
public:
    static engine::Ref<UIMessage> instance;

    static void DisplayMessage(const std::string& msg);
    static void DisplayMessage(const std::string& msg, const glm::vec4& color);

    void OnCreate() override;

    struct Shown {
        std::string text;
        glm::vec4 color;
    };
    std::vector<Shown> messages;  // the feed, oldest first
};

}  // namespace Korvane_UI
