#include "ui/framework/UI.h"

namespace Korvane_UI {

std::string UI::HighlightTxt(const std::string& txt) {
    return "<B><color=#ffe1afff>" + txt + "</color></B>";
}

std::string UI::TextToColor3(const std::string& txt) {
    return "<color=#ffe1afff>" + txt + "</color>";
}

}  // namespace Korvane_UI
