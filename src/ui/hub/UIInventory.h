#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Object;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
class UiMaterial;
}  // namespace engine

namespace Korvane {
class KVItem;
class KVUnitModule;
class KVUnitWeapon;
}  // namespace Korvane

namespace Korvane_UI {

class UIMechView;

// The mech editor's equipment list: the known weapons made for the mech's class, or every
// known module for one slot, with their stock. A first press on an entry previews it on the
// editor's stat bars with its tooltip; a second press equips it after a confirmation, and what
// it replaces is destroyed. Entries that cannot be fitted are drawn unavailable and ignore the
// second press. Opened and closed by its object, without fades; the editor sets it up.
class UIInventory : public UIScreen {
public:
    // Its own creation takes the place of the screen base's; Init does the set-up.
    void OnCreate() override {}

    void Init(UIMechView* controlUI);
    // Opens on the weapon (the item in place's id) or on a module slot (-1 for an empty one).
    void _ShowWeapon(std::int32_t ID);
    void _ShowModule(std::int32_t ID, std::int32_t sID);
    void UpdateDisplay();
    void UpdateDisplayWeapon();
    void UpdateDisplayModule();
    // Closes, dropping the editor's preview and the tooltip.
    void Hide();
    std::int32_t GetItemIndex(const engine::Object* butObj) const;
    // The refusal at a second press: the invalid-action cue and, by reason, a message.
    void UnavailableItem(std::int32_t reason);

    // Handlers.
    void OnItem(engine::Object* butObj, int pointerID);
    void OnExitItem(engine::Object* butObj);
    void OnHoverCurrent(engine::Object* butObj);
    void OnExitCurrent(engine::Object* butObj);
    void OnCancelButton(engine::Object* butObj, int pointerID);
    void OnDestroyButton(engine::Object* butObj, int pointerID);
    // Confirmations.
    void OnConfirmEquipItem();
    void ConfirmDestroy();

    // Number of entries: one per module type, enough for either list.
    static constexpr std::int32_t kEntryCount = 48;

    UIMechView* uiMechView = nullptr;  // the editor that owns the list
    engine::Ref<engine::Text> labelTitle;
    engine::Ref<engine::Transform> selectHighlight;
    engine::Ref<engine::ScrollRect> itemListScrollRect;
    engine::Ref<engine::RectTransform> contentRect;
    std::vector<UIButton> itemList;  // the scene gives the first; Init clones the others
    UIButton destroyButton;
    UIButton currentItemButton;
    UIButton cancelButton;
    std::int32_t currentIdx = -1;  // kept across openings, in either view
    std::shared_ptr<Korvane::KVUnitModule> currentModule;
    std::shared_ptr<Korvane::KVUnitWeapon> currentWeapon;
    std::shared_ptr<const engine::UiMaterial> unavaiMat;
    std::int32_t displayType = 0;  // 0 modules, 1 weapons
    std::int32_t itemID = -1;      // the item in place; -1 for an empty module slot
    std::int32_t slotID = 0;

private:
    // One entry drawn for an item with its equip check; entries keep their list positions.
    void DrawEntry(UIButton& entry, const Korvane::KVItem& item, std::int32_t reason);
    static void ShowCurrentItem(UIButton& button, const Korvane::KVItem* item);
    void OnSecondPress(std::int32_t i);
};

}  // namespace Korvane_UI
