#pragma once

#include <string>

namespace Korvane_UI {

// The message line of the campaign screen.
class UIMessage {
public:
    // Shows msg on the message line in the default colour (and writes it to the log).
    static void DisplayMessage(const std::string& msg);
    // The text on the line, empty before the first message.
    static const std::string& GetMessage();
};

}  // namespace Korvane_UI
