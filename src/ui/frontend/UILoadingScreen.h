#pragma once

#include "core/SceneLoader.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Object;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Korvane_UI {

// The loading screen, one object kept across scene loads: every scene change after the splash
// goes through it, and it stays up until the loaded scene reports that its set-up is done (the
// main menu on its first frame, the campaign controller at creation, a rebuilt battle once it
// has loaded). It also covers the screen while a battle is put up or taken down. A copy that a
// later scene brings removes its whole top object at creation.
//
// The minimum time up is real time (1 s, 3 s with a tip); the delay before the scene load is
// scaled time, with the time scale set to 1 first. A load to the game scene ends with a key
// prompt; a key pressed before the prompt does not count.
//
// The scene changes (LoadGameScene, LoadMenu, Load, FadeForBattle, ...) and the load flags are
// the campaign's, which the screen takes from SceneLoader below the screens; the screen answers
// each Load with its showing and routine.
class UILoadingScreen : public UIScreen, public Korvane::SceneLoader {
public:
    // Values that live for the program run.
    static bool init;
    static engine::Ref<UILoadingScreen> instance;
    static float minLoadTime;  // of the running load, real seconds
    // The screen's object is active: a load or a battle fade is under way.
    static bool IsActive();
    static void Show();
    static void Hide();

    // The tips, in list order.
    static const std::vector<std::string>& Tips();
    // Seconds of real time a load may wait for the scene before a warning is logged once.
    static constexpr double kSlowLoadWarning = 15.0;

    void OnCreate() override;
    void OnUpdate() override;
    void _Show() override;
    // Always fades out over 0.25 s, whatever duration it is given.
    void _Hide(float duration) override;

    engine::Ref<engine::Text> label;                   // "<B>Loading</B>" or the key prompt
    engine::Ref<engine::Transform> loadingIconT;       // turns while the screen is up
    engine::Ref<engine::Object> tipObj;                // the tip panel
    engine::Ref<engine::RectTransform> tipHighlightT;  // its background, sized to the tip
    engine::Ref<engine::Text> labelTip;
    std::vector<std::string> tipList;

private:
    // Shows the screen and runs the load routine on it (the answer to SceneLoader::Load).
    void ShowLoad(const std::string& lvlName, bool showTip, float delay);
    engine::Routine LoadRoutine(std::string lvlName, bool showTip, float delay);
    engine::RoutineHandle routine_;
};

}  // namespace Korvane_UI
