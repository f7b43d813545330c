#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <string>

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The back story typed out once a new campaign is set up in the menu scene; a key or pointer
// press after the "continue" hint has shown starts the game scene. A plain scene object, not
// a screen: it shows only when asked and leaves with the scene.
class UIIntroSequence : public engine::Component {
public:
    static engine::Ref<UIIntroSequence> instance;
    static const std::string kIntroText;

    static void Show();

    void OnCreate() override;

    engine::Ref<engine::CanvasGroup> canvasG;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> labelContinue;

private:
    engine::Routine ShowRoutine();
    engine::Routine NewGameRoutine();
};

}  // namespace Korvane_UI
