#pragma once

#include "ui/framework/UIButton.h"

#include "platform/Component.h"
#include "platform/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class BlurEffect;
class Camera;
class CanvasScaler;
class Sprite;
class UiMaterial;
}  // namespace engine

namespace Korvane {
class SMObject;
}

namespace Korvane_UI {

// The root controller of the interface of each scene (the menu scene's marked as the main
// menu): the Space and Escape keys, the pause menu with the interface blur, the interface
// scale, switching between hub, star map and battle, clearing the campaign screens before an
// encounter, the refused-action feedback and a few shared interface assets and flags. The
// class-wide operations act on the scene's controller.
class UIMain : public engine::Component {
public:
    static engine::Ref<UIMain> instance;

    // Pause menu and blur (real time). The pause button opens the menu without pausing the
    // campaign clock; Escape pauses it first. Closing the menu never restarts the clock.
    static void PauseGame();
    static void ResumeGame(bool hideUIMenu);
    static void FadeBlur(float startVal, float endVal);
    void _PauseGame();
    void _ResumeGame(bool hideUIMenu);
    void OnPauseButton(engine::Object* butObj, int pointerID);

    // Interface units per screen pixel: the reference width (fixed at the first request of
    // this controller: 1600 up to 16:9, else 900 x width / height) over the current width.
    static float GetScaleFactor();
    // A world point through a camera (the main camera when none) in interface units, z 0.
    static glm::vec3 GetScreenPos(const glm::vec3& worldPos, const engine::Camera* cam);

    // Scene switching.
    static void OnHUB();
    static void OnStarmap();
    // With a deployable mech: the battle preparation in the hangar. Without one the fight is
    // lost on an encounter page whose continuation books the battle as lost.
    static void OnBattle();
    // The hangar in launch mode over the hidden hub, as a battle's preparation shows it (also
    // brought back after a page that came over the preparation).
    static void ShowLaunchHangar();
    static void OnBattleEnd();
    // Closes the workshop, the hangar, the hub and the star-map bar, in this order.
    static void ClearAllScreen();
    // The ship now stands at obj (or at nothing): the star-map bar offers its actions.
    static void NewSMObject(Korvane::SMObject* obj);

    // Refused action: the text in the message feed and the warning cue.
    static void InvalidAction(const std::string& text);

    // Shared assets and flags.
    static std::shared_ptr<const engine::UiMaterial> GetGreyScaleMat();
    static std::shared_ptr<engine::Sprite> GetEmptySprite();
    static bool IsMainMenu();
    static void SetSMCamTilt(bool flag);
    static bool EnableSMCamTilt();
    static void SetCurrentTabToHUB();
    static bool InStarMap();

    void OnCreate() override;
    void OnUpdate() override;

    bool isMainMenu = false;
    bool smCamTilt = true;
    engine::Ref<engine::BlurEffect> uiBlurEffect;
    float refWidth = 1600.0f;
    std::vector<engine::Ref<engine::CanvasScaler>> scalerList;  // kept, never filled
    bool initRefWidth = false;
    std::shared_ptr<const engine::UiMaterial> matGreyScale;
    std::shared_ptr<engine::Sprite> emptySprite;
    UIButton buttonPause;
    int newsID = 0;
    int currentTab = 0;  // 0 star map, 1 hub

private:
    float _GetScaleFactor();
    void HandleKeys();
};

}  // namespace Korvane_UI
