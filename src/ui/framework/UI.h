#pragma once

#include <string>

namespace Korvane_UI {

// Text helpers shared by every screen and tooltip.
class UI {
public:
    // Bold in the highlight colour.
    static std::string HighlightTxt(const std::string& txt);
    // The highlight colour only.
    static std::string TextToColor3(const std::string& txt);
    // The pointer (0) or a touch is over an interface element.
    static bool IsCursorOnUI(int inputID);
};

}  // namespace Korvane_UI
