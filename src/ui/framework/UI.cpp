#include "ui/framework/UI.h"

#include "platform/input/Input.h"
#include "platform/ui/RichText.h"

namespace Korvane_UI {

std::string UI::HighlightTxt(const std::string& txt) {
    return "<B><color=#ffe1afff>" + txt + "</color></B>";
}

std::string UI::TextToColor3(const std::string& txt) {
    return "<color=#ffe1afff>" + txt + "</color>";
}

namespace {

// The chunk around an already tagged run.
std::string Chunk(const std::string& run) {
    std::size_t units = 0;
    for (const char32_t c : engine::RichText::Decode(run)) units += c > 0xFFFF ? 2 : 1;
    return "@" + std::to_string(units) + "@" + run;
}

}  // namespace

std::string UI::HighlightText(const std::string& txt) {
    return Chunk("<B><color=#ffe1afff>" + txt + "</color></B>");
}

std::string UI::WrapTextGain(const std::string& txt) {
    return Chunk("<B><I><color=#ffe1afff>" + txt + "</color></I></B>");
}

bool UI::IsCursorOnUI(int inputID) {
    // The pointer is asked as the pointer; other ids are touches.
    return engine::Input::IsPointerOverUI(inputID == 0 ? -1 : inputID);
}

}  // namespace Korvane_UI
