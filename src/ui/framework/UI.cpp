#include "ui/framework/UI.h"

#include "platform/input/Input.h"

namespace Korvane_UI {

std::string UI::HighlightTxt(const std::string& txt) {
    return "<B><color=#ffe1afff>" + txt + "</color></B>";
}

std::string UI::TextToColor3(const std::string& txt) {
    return "<color=#ffe1afff>" + txt + "</color>";
}

bool UI::IsCursorOnUI(int inputID) {
    // The pointer is asked as the pointer; other ids are touches.
    return engine::Input::IsPointerOverUI(inputID == 0 ? -1 : inputID);
}

}  // namespace Korvane_UI
