#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class BlurEffect;
class CanvasGroup;
class Object;
class Text;
}  // namespace engine

namespace Korvane_UI {

class UIButton;

// The host of the interface's own timed routines: alpha fades of screens and elements, the
// screen blur's fade and real-time waits. It makes itself ("UI_Utility") on first use in a
// scene and runs the routines on its own object, so a screen may deactivate itself while its
// fade runs; it goes with its scene, and every routine with it.
//
// Fades run in real time (they go on while the game is paused). A later fade of the same alpha
// group, or a later blur fade, supersedes a running one: the last request decides the end.
class UIUtility : public engine::Component {
public:
    static void Init();
    static void FadeIn(engine::CanvasGroup* canvasGroup, float duration, engine::Object* obj);
    static void FadeOut(engine::CanvasGroup* canvasGroup, float duration, engine::Object* obj);
    // Stops the fade running on a group, if any (an instant show or hide).
    static void CancelFade(engine::CanvasGroup* canvasGroup);
    // Blur size from startValue to targetValue over 0.25 s; nothing without a blur effect.
    static void FadeBlur(engine::BlurEffect* blurEff, float startValue, float targetValue);
    // A routine for other routines to wait on: ends once `time` seconds of real time passed.
    static engine::Routine WaitForRealSeconds(float time);
    // A copy of a template element as UI::Clone makes it, but with its local scale set to 1.
    static engine::Object& Clone(const engine::Object& srcObj, const std::string& name,
                                 const glm::vec3& posOffset);

    // The screens' widget helpers; each does nothing for an element the screen lacks.
    static void SetText(const engine::Ref<engine::Text>& label, const std::string& text);
    static void SetActive(const engine::Ref<engine::Object>& obj, bool flag);
    static void SetActive(UIButton& button, bool flag);
    static void SetInteractable(UIButton& button, bool flag);
    // False for a button without its engine button.
    static bool Interactable(const UIButton& button);
    // A list's rows from the scene's one template row (rows[0]): the rest are its clones named
    // "Item" and their 1-based position; no rows without a template.
    static void MakeRows(std::vector<UIButton>& rows, std::int32_t count);

    static engine::Ref<UIUtility> instance;

private:
    struct Running {
        engine::Ref<engine::CanvasGroup> group;
        engine::RoutineHandle handle;
    };
    void StopFade(const engine::CanvasGroup* group);
    void StartFade(engine::CanvasGroup* group, float duration, engine::Object* obj, bool in);

    std::vector<Running> fades_;  // the fade now running on each alpha group
    engine::RoutineHandle blurFade_;
};

}  // namespace Korvane_UI
