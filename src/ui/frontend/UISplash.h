#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/World.h"

#include <memory>

namespace engine {
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine

namespace Korvane_UI {

// The splash of the first scene: sets the frame rate and keeps the screen awake, fades the
// caption in and out (0.9 s, 0.6 s, 0.6 s of scaled time) and then loads the menu scene,
// showing the load's progress beside a turning icon. It runs once per program run.
class UISplash : public engine::Component {
public:
    static bool shown;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // Caption alpha from start towards target; the last alpha written is the one of the last
    // step below 1, never the target itself.
    engine::Routine Fade(float duration, float start, float target);
    // Fades the splash's alpha group out at 4 per second.
    engine::Routine FadeCanvas(float dur);

    engine::Ref<engine::Text> text;
    engine::Ref<engine::CanvasGroup> canvas;
    std::shared_ptr<const engine::World::SceneLoad> asyncLoad;
    engine::Ref<engine::Text> textLoading;
    engine::Ref<engine::Transform> loadingIconT;

private:
    engine::Routine SplashRoutine();
};

}  // namespace Korvane_UI
