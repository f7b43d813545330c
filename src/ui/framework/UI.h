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

    // Rolling-text chunks: "@" + length + "@" + the tagged run, so that the typewriter writes the
    // run, tags included, in one step. The length counts the run's 16-bit text units. Only for
    // texts meant for rolling.
    // Bold in the highlight colour.
    static std::string HighlightText(const std::string& txt);
    // A gain: bold italics in the highlight colour.
    static std::string WrapTextGain(const std::string& txt);

    // The pointer (0) or a touch is over an interface element.
    static bool IsCursorOnUI(int inputID);
};

}  // namespace Korvane_UI
