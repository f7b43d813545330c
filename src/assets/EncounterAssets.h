#pragma once

#include "platform/Ref.h"

namespace engine {
class Transform;
}

namespace Korvane_UI {
class UICutscene;
class UIDialogueSequence;
class UIEncounter;
}  // namespace Korvane_UI

namespace Korvane {

// The layouts of the story windows of the game scene: the encounter window (six choice buttons,
// the title and page labels, a portrait on each side and the reward panel with three rows), the
// cutscene screen (nine pictures, the page label and the continue hint) and the two-speaker
// dialogue screen (two portraits, two columns of lines over a label template each, the continue
// hint). Sizes are interface units of the 1600 x 900 canvas.
class EncounterAssets {
public:
    static constexpr int kChoiceButtons = 6;
    static constexpr int kRewardRows = 3;

    struct Made {
        engine::Ref<Korvane_UI::UIEncounter> encounter;
        engine::Ref<Korvane_UI::UICutscene> cutscene;
        engine::Ref<Korvane_UI::UIDialogueSequence> dialogue;
    };
    // All three under the canvas; the cutscene pictures are rendered on the frames that follow.
    static Made Build(engine::Transform& canvas);

    static Korvane_UI::UIEncounter& EncounterWindow(engine::Transform& canvas);
    static Korvane_UI::UICutscene& Cutscene(engine::Transform& canvas);
    static Korvane_UI::UIDialogueSequence& DialogueScreen(engine::Transform& canvas);
};

}  // namespace Korvane
