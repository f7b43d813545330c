#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Korvane {

class MechSlot;
class Unit;

// The 3D hangar of the hub: a model of every roster mech on the bay of its roster slot. The
// player presses one bay and then another to swap the two mechs; the lockable squad bays 3 and
// 4 stand grey until bought for parts; the squad markers pulse. Every Show rebuilds the models
// from the roster. The hangar screen places its per-bay items through GetCamera and GetSlotT.
// Class-wide operations act on the registered view and do nothing without one.
class HUBHangerView : public engine::Component {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised with a squad slot the company has just paid to unlock.
    static engine::Event<std::int32_t> onSlotUnlockedE;

    // Raised to ask the player to confirm: the question, what confirming and cancelling do, and the
    // two button texts.
    static engine::Event<const std::string&, std::function<void()>, std::function<void()>,
                         const std::string&, const std::string&>
        onConfirmE;
    static engine::Ref<HUBHangerView> instance;

    static void Show();
    static void Hide();
    static bool IsShowing();
    // Rebuilds every model; repaints every model (and the preview's).
    static void UpdateDisplay();
    static void UpdateUnitColor();
    static engine::Camera* GetCamera();
    static engine::Transform* GetSlotT(std::int32_t idx);

    // Unlocks bays 3 and 4 unless listed as locked (also used by the older save format).
    static void UnlockSlotLoad(const std::vector<std::int32_t>& locked);
    // Bay presses: selection and swap; a locked bay asks to be bought.
    static void OnCursorDownSlot(std::int32_t slotIndex);
    static void UnlockSlot(std::int32_t index);
    static void ConfirmUnlockSlot();
    static std::int32_t GetUnlockCost();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Camera> camScreen;
    std::vector<engine::Ref<engine::Transform>> slotTList;  // one anchor per roster slot
    std::vector<engine::Ref<MechSlot>> slotList;
    std::vector<engine::Ref<Unit>> objectList;  // the model on each bay, or none
    std::int32_t selectedIndex = -1;
    std::vector<engine::Ref<engine::Transform>> squadHighlightTList;
    std::int32_t currentUnlockIndex = -1;
    bool showing = false;

private:
    void _UpdateDisplay();
    void _UpdateUnitColor();
    void _UnlockSlotLoad(const std::vector<std::int32_t>& locked);
    void _OnCursorDownSlot(std::int32_t slotIndex);
    void _ConfirmUnlockSlot();
    void SetCameras(bool on);
    MechSlot* Slot(std::int32_t idx) const;
};

}  // namespace Korvane
