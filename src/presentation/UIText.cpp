#include "presentation/UIText.h"

#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <memory>

namespace Korvane_UI {

bool UIText::enableRollingText = false;
bool UIText::rollingText = false;
engine::Event<const std::string&> UIText::onMessageE;

namespace {

std::string Wrap(const char* open, const std::string& txt, const char* close) {
    return open + txt + close;
}

// "@" + N + "@" + run, where N is the run's length (the text plus the fixed tags).
std::string Chunk(const char* open, const std::string& txt, const char* close) {
    const std::string run = Wrap(open, txt, close);
    return "@" + std::to_string(run.size()) + "@" + run;
}

// The chunk that starts at an "@", as the index of its run's first byte and its length; false
// when the mark is malformed or the run would pass the end of the text (the "@" then stands
// for itself: player-typed names reach these texts).
bool ParseChunk(const std::string& text, std::size_t at, std::size_t& runStart,
                std::size_t& runLength) {
    for (std::size_t close = at + 2; close <= at + 6 && close < text.size(); ++close) {
        if (text[close] != '@') continue;
        std::size_t n = 0;
        for (std::size_t i = at + 1; i < close; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            n = n * 10 + static_cast<std::size_t>(text[i] - '0');
        }
        if (n == 0 || n > text.size() - close - 1) return false;
        runStart = close + 1;
        runLength = n;
        return true;
    }
    return false;
}

// The bytes of the character (UTF-8 sequence) that starts at `at`.
std::size_t CharLength(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    n = std::min(n, text.size() - at);
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return i;
    return n;
}

// The next piece the typewriter appends from `p` (a character or a whole chunk's run), and the
// index after it.
std::string NextPiece(const std::string& text, std::size_t& p) {
    std::size_t start = 0, length = 0;
    if (text[p] == '@' && ParseChunk(text, p, start, length)) {
        p = start + length;
        return text.substr(start, length);
    }
    const std::size_t n = CharLength(text, p);
    std::string piece = text.substr(p, n);
    p += n;
    return piece;
}

// The roll now running: its label and its text with the chunks resolved, so that a later roll
// can complete it. Held by the running routine and reached through `current`.
struct Roll {
    engine::Ref<engine::Text> label;
    std::string whole;
    bool superseded = false;
};
std::shared_ptr<Roll> current;

// Clears the running flag however the routine ends: at its end, or stopped with its owner.
struct RollGuard {
    std::shared_ptr<Roll> roll;
    ~RollGuard() {
        if (current != roll) return;
        current.reset();
        UIText::rollingText = false;
    }
};

}  // namespace

KORVANE_REGISTER_RESET(UIText) {
    UIText::enableRollingText = false;
    UIText::rollingText = false;
    current.reset();
    UIText::onMessageE.Clear();
}

glm::vec4 UIText::GetStatusColor(float status) {
    const float r = 1.0f - std::clamp(status - 0.6f, 0.0f, 0.4f) / 0.4f;
    const float g = std::clamp(status - 0.2f, 0.0f, 0.4f) / 0.4f;
    return {r, g, 0.0f, 1.0f};
}

std::string UIText::TextToColor1(const std::string& txt) {
    return Wrap("<color=#ff9600ff>", txt, "</color>");
}

std::string UIText::TextToColor3(const std::string& txt) {
    return Wrap("<color=#ffe1afff>", txt, "</color>");
}

std::string UIText::TextToColor4(const std::string& txt) {
    return Wrap("<color=#ff3232ff>", txt, "</color>");
}

std::string UIText::TextToRed(const std::string& txt) {
    return Wrap("<color=#ff6464ff>", txt, "</color>");
}

std::string UIText::TextToGreen(const std::string& txt) {
    return Wrap("<color=#64ff64ff>", txt, "</color>");
}

std::string UIText::HighlightTxt(const std::string& txt) {
    return Wrap("<B><color=#ffe1afff>", txt, "</color></B>");
}

std::string UIText::HighlightTxtI(const std::string& txt) {
    return Wrap("<I><color=#ffe1afff>", txt, "</color></I>");
}

std::string UIText::WrapTxtGain(const std::string& txt) {
    return Wrap("<B><I><color=#ffe1afff>", txt, "</color></I></B>");
}

std::string UIText::TextToSize(const std::string& txt, int size) {
    return "<size=" + std::to_string(size) + ">" + txt + "</size>";
}

std::string UIText::HighlightText(const std::string& txt) {
    return Chunk("<B><color=#ffe1afff>", txt, "</color></B>");
}

std::string UIText::HighlightTextI(const std::string& txt) {
    return Chunk("<I><color=#ffe1afff>", txt, "</color></I>");
}

std::string UIText::ItalicText(const std::string& txt) {
    return Chunk("<I>", txt, "</I>");
}

std::string UIText::WrapTextGain(const std::string& txt) {
    return Chunk("<B><I><color=#ffe1afff>", txt, "</color></I></B>");
}

std::string UIText::WrapTextLost(const std::string& txt) {
    return Chunk("<B><I><color=#ff3232ff>", txt, "</color></I></B>");
}

std::string UIText::WrapTextCBonus(const std::string& txt) {
    return Chunk("<color=#64ff64ff>", txt, "</color>");
}

std::string UIText::IntToString(int val) {
    // std::to_string formats with the C locale's digits whatever the user's locale.
    if (val < 1000) return std::to_string(val);
    const std::string rest = std::to_string(val % 1000);
    return std::to_string(val / 1000) + "," + std::string(3 - rest.size(), '0') + rest;
}

bool UIText::IsCursorOnUI(int /*inputID*/) {
    return engine::Input::IsPointerOverUI();
}

std::string UIText::ResolveChunks(const std::string& text) {
    std::string out;
    for (std::size_t p = 0; p < text.size();) out += NextPiece(text, p);
    return out;
}

engine::Routine UIText::RollingText(engine::Text* label, std::string text, float delay,
                                    bool skippable, float step) {
    engine::Ref<engine::Text> target(label);
    // One roll at a time: the one still running is completed first, so no text is ever lost.
    if (current) {
        current->superseded = true;
        if (current->label) current->label->SetText(current->whole);
    }
    if (target) target->SetText("");
    auto roll = std::make_shared<Roll>(Roll{target, ResolveChunks(text), false});
    current = roll;
    rollingText = true;
    const RollGuard guard{roll};

    std::string shown;
    for (std::size_t p = 0; p < text.size();) {
        shown += NextPiece(text, p);
        if (target) target->SetText(shown);
        for (float remaining = step; remaining > 0.0f;) {
            if (p >= 2 && skippable && engine::Input::AnyKeyDown()) break;
            if (!enableRollingText) break;
            remaining -= engine::Time::DeltaTime();
            co_await engine::NextFrame{};
            if (roll->superseded) co_return;
        }
    }
    if (delay > 0.0f) co_await engine::WaitSeconds{delay};
}

void UIText::Message(const std::string& msg) {
    onMessageE.Raise(msg);
}

}  // namespace Korvane_UI
