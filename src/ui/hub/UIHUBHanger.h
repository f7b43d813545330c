#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"
#include "ui/hub/UIUnitItem.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The hangar screen: a flat overlay over the 3D hangar with one bay item per roster slot that
// follows its mech's model on screen (type icon, name, condition, repair time, the abilities as
// power-core sockets, the edit button that opens the mech editor), and the power-core bar.
// Squad slots 0 to 4 take power cores; slots 3 and 4 carry lock covers until bought. It opens
// as the hub's hangar tab or, before a battle, in launch mode with the launch button, which
// checks the squad, asks where needed and hands over to the campaign's battle launch. Only the
// first hide after creation fades; later ones are immediate. The class-wide operations act on
// the screen of the scene and do nothing without one.
class UIHUBHanger : public UIScreen {
public:
    static engine::Ref<UIHUBHanger> instance;
    // The power bar's own colour, kept by the first flash (alpha 0 until then), and the id of
    // the flash that owns the bar now.
    static glm::vec4 powerCoreColor;
    static std::int32_t flashPowerCoreID;

    static void Show(bool showLaunch);
    static void Hide();
    // The spare-core count and the bars of all cores and spare cores (32 units per core).
    static void UpdatePowerCoreDisplay();
    // Hides the lock cover of squad slot 3 or 4 once bought; any other index is ignored.
    static void UnlockSlot(std::int32_t index);
    // A socket of a bay was pressed (abIdx 1 to 3).
    static void OnAbButton(std::int32_t slotIdx, std::int32_t abIdx);
    // The refusal flash of the power bar: two white flashes over 0.8 s of scaled time. The
    // caller starts it on the screen; a newer flash takes the bar over.
    static engine::Routine FlashPowerCore();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void _Show(bool showLaunch);

    // Press delegates: a bay's edit button opens the mech editor on its slot; the launch button
    // checks the squad; the launch pop-up's Confirm starts the launch.
    void OnEditButton(engine::Object* butObj, int pointerID);
    void OnLaunchButton(engine::Object* butObj, int pointerID);
    void OnConfirmLaunch();

    std::vector<UIUnitItem> unitItemList;  // index = roster slot; the scene supplies bay 0
    engine::Ref<engine::Text> lbPowerCore;
    engine::Ref<engine::RectTransform> imgPowerTotal;
    engine::Ref<engine::RectTransform> imgPowerCount;
    UIButton buttonLaunch;
    std::vector<engine::Ref<engine::Object>> lockedItemList;  // covers of squad slots 3 and 4
    engine::Ref<engine::Object> launchingBlockScreen;
    engine::Ref<engine::Text> lbLaunching;
    std::int32_t hideCount = 0;

private:
    // The launch routine: "Launching" with three dots, then the battle launch at 1.55 s.
    engine::Routine _OnConfirmLaunch();
    void UpdateItem(UIUnitItem& item, std::int32_t slot);
};

}  // namespace Korvane_UI
