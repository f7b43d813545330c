#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane_UI {

// A two-speaker chat screen: the lines of a conversation appear one after another in two
// columns (side 0 the chief, side 1 the player), typed out, and the columns scroll up as they
// fill. It holds the introduction (two conversations, then a new game) and the ending (one
// conversation, then the end credits). Nothing in the game opens it; the screen hides itself
// on its first frame. Its waits run in game time.
class UIDialogueSequence : public engine::Component {
public:
    static engine::Ref<UIDialogueSequence> instance;

    // Show the screen and play the introduction or the ending.
    static void ShowIntroSequence();
    static void ShowEndingSequence();

    void OnCreate() override;
    void OnStart() override;
    // Scrolling while a conversation plays.
    void OnUpdate() override;

    // Fill the conversation (sides and lines), then Check.
    void SetupIntroSequence1();
    void SetupIntroSequence2();
    void SetupEndingSequence();
    // Gives each side enough labels for its lines (copies of label 0); hides every label.
    void Check();
    // Where the columns head: the resting position raised 30 units per line beyond seven.
    glm::vec3 ScrollTarget() const;

    engine::Routine DisplayingText();
    engine::Routine FadeCanvasGroup(engine::CanvasGroup* group, float start, float end,
                                    float duration);
    // Ends after `duration`, or at once on a press when skippable.
    engine::Routine Wait(float duration, bool skippable);
    engine::Routine NewGameRoutine();

    bool playOnStart = true;  // kept; nothing reads it
    engine::Ref<engine::CanvasGroup> canvasG;
    engine::Ref<engine::CanvasGroup> canvasGContinue;
    engine::Ref<engine::CanvasGroup> canvasGch1;
    engine::Ref<engine::CanvasGroup> canvasGch2;
    engine::Ref<engine::RectTransform> textAnchorT;
    glm::vec3 textAnchorDPos{0.0f};
    // Label 0 of each list is the template and never holds a line.
    std::vector<engine::Ref<engine::Text>> lbList1;
    std::vector<engine::Ref<engine::Text>> lbList2;
    std::vector<std::int32_t> sideList;
    std::vector<std::string> textList;
    std::int32_t displayCount1 = 0;
    std::int32_t displayCount2 = 0;
    bool rolling = false;

private:
    engine::Routine IntroRoutine();
    engine::Routine EndingRoutine();
    engine::Routine WaitForPress();
    void Extend(std::vector<engine::Ref<engine::Text>>& list, std::size_t count);
    void HideAllLabels();
};

}  // namespace Korvane_UI
