#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIObject.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIStatsItem.h"

#include "platform/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class InputField;
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane {
class KVAbility;
class KVUnit;
class KVUnitModule;
class KVUnitWeapon;
}  // namespace Korvane

namespace Korvane_UI {

class UIInventory;
class UIMechStatsDisplay;

// The mech editor, opened from a hangar bay over the hangar: one roster mech with its 3D
// preview, name, condition, abilities, stats, power, weapon, module slots and paint. Every
// change goes to the company mech at once. A scratch copy of the mech feeds the stat bars and
// takes the previews of items under consideration. Closing rebuilds the 3D hangar after a
// weapon change and, in an iron-man campaign, saves after a marked change.
class UIMechView : public UIScreen {
public:
    static engine::Ref<UIMechView> instance;

    // Opens on a roster slot; nothing for an empty slot or without an editor.
    static void Show(std::int32_t idx);
    static void Hide();
    // The editor's object is active (the 3D hangar ignores bay presses meanwhile).
    static bool IsActive();
    static bool IsOn();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show(std::int32_t idx);

    // For the equipment list: the mech shown (none when its slot emptied), the full refresh,
    // the slot highlights, the previews on the scratch mech, equipping on the company mech,
    // and the item tooltips (nothing for an empty item).
    std::shared_ptr<Korvane::KVUnit> GetCurrentPlayerUnit() const;
    void UpdateDisplay();
    void ClearAllButtonHighlight();
    void OnPreviewEquipWeapon(const std::shared_ptr<Korvane::KVUnitWeapon>& weapon,
                              const engine::RectTransform* rect);
    void OnPreviewEquipModule(const std::shared_ptr<Korvane::KVUnitModule>& module,
                              const engine::RectTransform* rect);
    void OnClearPreview();
    void OnEquipWeapon(const std::shared_ptr<Korvane::KVUnitWeapon>& weapon);
    void OnEquipModuleCallback(const std::shared_ptr<Korvane::KVUnitModule>& module);
    void ShowTooltip(const Korvane::KVUnitWeapon* weapon, const engine::RectTransform* rect,
                     bool showStatOnly);
    void ShowTooltip(const Korvane::KVUnitModule* module, const engine::RectTransform* rect,
                     bool showStatOnly);

    // Stepping through the roster's occupied slots, with wrap; a lone mech stays.
    void NextUnit();
    void PrevUnit();

    // Handlers (press unless noted; restore on release).
    void OnMechNameChanged(const std::string& text);
    void OnNextUnitButton(engine::Object* obj, int pointerID);
    void OnPrevUnitButton(engine::Object* obj, int pointerID);
    void OnRestoreButton(engine::Object* obj, int pointerID);
    void OnCloseButton(engine::Object* obj, int pointerID);
    void OnWeaponButton(engine::Object* obj, int pointerID);
    void OnModuleButton(engine::Object* obj, int pointerID);
    void OnScrapButton(engine::Object* obj, int pointerID);
    void OnPowerLevelButton(engine::Object* obj, int pointerID);
    void OnHoverAbilityItem(engine::Object* obj);
    void OnExitAbilityItem(engine::Object* obj);
    void OnColorButton1(engine::Object* obj, int pointerID);
    void OnColorButton2(engine::Object* obj, int pointerID);
    void OnPaintJobButton(engine::Object* obj, int pointerID);
    // Confirmations of the pop-ups, and the colour picker's callbacks.
    void OnUpgradePower();
    void ConfirmScrap();
    void AssignColor1(std::int32_t index);
    void AssignColor2(std::int32_t index);
    void UpdateColorDisplay();

    // For the scene to bind to its own controls.
    void OnHoverWeaponButton(engine::Object* obj);
    void OnHoverModuleButton(engine::Object* obj);
    void OnExitWeaponButton(engine::Object* obj);
    void OnExitModuleButton(engine::Object* obj);
    void OnUnequipWeapon();

    engine::Ref<engine::Image> imgTypeIcon;
    engine::Ref<engine::InputField> lbFieldName;
    engine::Ref<engine::Text> labelName;
    engine::Ref<engine::Text> labelType;
    engine::Ref<engine::Text> labelDesp;
    engine::Ref<engine::Text> labelStatus;
    engine::Ref<engine::Object> previewObj;  // the 3D preview, active while the editor is open
    engine::Ref<engine::RectTransform> previewHole;  // the frame's opening it draws into
    UIButton weaponButton;
    UIStatsItem powerItem;
    glm::vec4 colorPowerUsage{1.0f, 0.59f, 0.0f, 1.0f};  // rising power use in a preview
    std::vector<UIButton> moduleButtonList;              // index = module slot
    UIButton powerLevelButton;
    std::vector<UIObject> abilityItemList;
    engine::Ref<UIInventory> uiInventory;
    engine::Ref<UIMechStatsDisplay> uiStatsDisplay;
    UIButton buttonNext;   // optional
    UIButton buttonPrev;   // optional
    UIButton buttonClose;  // optional
    engine::Ref<engine::Object> restoreTab;
    UIButton buttonRestore;  // its alternative text shows the price
    UIButton buttonScrap;
    std::shared_ptr<Korvane::KVUnit> dummyUnit;  // the scratch mech
    bool changed = false;                        // calls for the iron-man save at closing
    std::int32_t unitAbilityCount = 0;
    std::int32_t currentModSlotIdx = 0;
    std::int32_t currentIndex = 0;
    bool weaponChanged = false;
    UIButton butPaintJob;
    UIButton butColor1;
    UIButton butColor2;

private:
    // The abilities shown: the chassis' then the weapon's.
    static std::vector<std::shared_ptr<Korvane::KVAbility>> AbilitiesOf(const Korvane::KVUnit& m);
    void StepUnit(std::int32_t step);
    void ShowPowerUse(const Korvane::KVUnit& unit, bool asDifference);
    void ShowStatusText(const Korvane::KVUnit& m);
    void RepaintModels(const std::shared_ptr<Korvane::KVUnit>& m);
    void ShowItemTooltip(const std::string& name, const std::string& desp,
                         const engine::RectTransform* rect, float offsetX);
    void AttachHandlers();
    // The preview is a window onto the 3D stage: the hangar's bay panels under the editor are
    // faded out while it is open, so that none of them shows through.
    void CoverHangarPanels(bool cover);
    bool hangarCovered_ = false;
    float hangarAlpha_ = 1.0f;
};

}  // namespace Korvane_UI
