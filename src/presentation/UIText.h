#pragma once

#include "platform/Event.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Text;
}  // namespace engine

namespace Korvane_UI {

// The text helpers shared by the screens and the content code: condition colours, rich-text
// wrappers, typewriter chunks, numbers, the over-interface test, the message line and the
// typewriter itself. The screens reach them through their framework class UI, which adds the
// helpers that need a screen; the model, which never includes a screen, reaches them here.
//
// Typewriter chunks: "@" + N + "@" + a run of exactly N characters that the typewriter appends
// in one step, so that a tagged word never shows half-written. N counts the run's bytes (UTF-8),
// the unit every writer and the typewriter share.
class UIText {
public:
    // Condition from 0 (red) over 0.6 (yellow) to 1 (green).
    static glm::vec4 GetStatusColor(float status);

    // Plain wrappers for texts set directly on labels (never rolled as a unit).
    static std::string TextToColor1(const std::string& txt);  // orange
    static std::string TextToColor3(const std::string& txt);  // highlight
    static std::string TextToColor4(const std::string& txt);  // loss red
    static std::string TextToRed(const std::string& txt);     // warning red
    static std::string TextToGreen(const std::string& txt);
    static std::string HighlightTxt(const std::string& txt);   // bold highlight
    static std::string HighlightTxtI(const std::string& txt);  // italic highlight
    static std::string WrapTxtGain(const std::string& txt);    // bold italic highlight
    static std::string TextToSize(const std::string& txt, int size);

    // Chunk writers for texts meant for the typewriter.
    static std::string HighlightText(const std::string& txt);
    static std::string HighlightTextI(const std::string& txt);
    static std::string ItalicText(const std::string& txt);
    static std::string WrapTextGain(const std::string& txt);
    static std::string WrapTextLost(const std::string& txt);
    static std::string WrapTextCBonus(const std::string& txt);

    // Below 1000 the plain number, else the thousands, "," and the last three digits. Always
    // the C locale's digits.
    static std::string IntToString(int val);

    // Whether the primary pointer (the mouse, or without one the first touch) is over an
    // interface element that takes pointer hits. The argument is not used.
    static bool IsCursorOnUI(int inputID);

    // A line for the message feed: raises onMessageE, which the feed listens to.
    static void Message(const std::string& msg);
    static engine::Event<const std::string&> onMessageE;

    // The typewriter: empties the label and appends the text a character (or a chunk) at a
    // time, `step` seconds of scaled time per character, then waits `delay`. Once two
    // characters are shown a key or pointer press finishes it in that frame (when skippable);
    // with rolling off the whole text is there in the starting call. One roll runs at a time:
    // a new roll first completes the running one's label. Start it on an owner of the caller.
    static engine::Routine RollingText(engine::Text* label, std::string text, float delay,
                                       bool skippable, float step);
    // The text as the typewriter leaves it: chunk marks removed.
    static std::string ResolveChunks(const std::string& text);

    static bool enableRollingText;  // the player's option
    static bool rollingText;        // a typewriter routine is running
};

}  // namespace Korvane_UI
