#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIObject.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Object;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace Korvane {
class KVItem;
class KVUnit;
class WorkItem;
}  // namespace Korvane

namespace Korvane_UI {

class UIMechStatsDisplay;

// The hub's workshop tab: the owned schematics of one kind and tier, the selected item's
// information with one button that researches it (credits) or builds it (parts), and the
// production (4) and research (2) queues of the workshop model with their hours, progress and
// cancel buttons. The model decides every rule and refusal; the screen calls it and redraws.
// Row i of the item list always stands for catalogue entry i of the open tab. The class-wide
// operations do nothing while the scene has no workshop screen.
class UIHUBWorkshop : public UIScreen {
public:
    // The tabs; a tab's workshop job kind is its value plus 1.
    enum class _Tab : std::int32_t { Unit = 0, Module = 1, Weapon = 2 };

    // One item row: the hub button with the lock mark of an item that needs research (its
    // direct child "ImageLocked"). label the name, labelAlt the owned count, imgIconAlt the
    // tier badge, imgHighlight the selection.
    class UIWorkItem : public UIButton {
    public:
        UIWorkItem() = default;
        explicit UIWorkItem(engine::Object* obj);
        static UIWorkItem Clone(const engine::Object& srcObj, const std::string& name,
                                const glm::vec3& posOffset);
        void Init() override;

        engine::Ref<engine::Image> imgLocked;
    };

    static constexpr std::int32_t itemRowCount = 50;
    static constexpr std::int32_t productionRowCount = 4;
    static constexpr std::int32_t researchRowCount = 2;

    static engine::Ref<UIHUBWorkshop> instance;

    static void Show();
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    // Fills the screen and fades it in; the first shown row is selected a frame later.
    void _Show() override;

    // Press handlers of the tabs, tier buttons, rows, build, cancel and mech page buttons.
    void OnUnitTab(engine::Object* butObj, int pointerID);
    void OnModuleTab(engine::Object* butObj, int pointerID);
    void OnWeaponTab(engine::Object* butObj, int pointerID);
    void OnTierButton(engine::Object* butObj, int pointerID);
    void OnItem(engine::Object* butObj, int pointerID);
    void OnItem(std::int32_t newIndex);
    void OnBuildButton(engine::Object* butObj, int pointerID);
    void OnCancelBuildButton(engine::Object* butObj, int pointerID);
    void OnCancelResearchButton(engine::Object* butObj, int pointerID);
    void ConfirmCancelBuild();
    void ConfirmCancelResearch();
    void OnMechSwitchTab(engine::Object* butObj, int pointerID);
    void OnHoverMechAbilityItem(engine::Object* butObj);
    void OnExitMechAbilityItem(engine::Object* butObj);

    // The clock's new hour and the workshop's research completion (with the job kind).
    void NewHour();
    void ResearchComplete(std::int32_t type);

    // Redraws. UpdateItemList answers the first shown row, or -1 when none is shown.
    std::int32_t UpdateItemList();
    void UpdateItemInfo();
    void ClearInfo();
    void UpdateProgressList();
    void UpdateResearchItem();
    void UpdateWorkItem(UIButton& uiItem, const Korvane::WorkItem& wItem);
    // Tier button labels: "Tier-1" to "Tier-3", or the three mech classes on the mech tab.
    void EnableTierButton();
    void DisableTierButton();
    void ClearTab();

    // Positions of pressed objects in their lists; 0 when not found.
    std::int32_t GetItemIndex(const engine::Object* butObj) const;
    static std::int32_t GetCancelItemIndex(const engine::Object* butObj,
                                           const std::vector<UIButton>& list);
    std::int32_t GetFirstActiveItemIdx() const;

    // The chassis as the workshop would build it now: its stats carry the running campaign's
    // sponsor bonus, which the catalogue's templates (made once per program run) may lack.
    static std::shared_ptr<Korvane::KVUnit> BuiltMech(const Korvane::KVUnit& chassis);

    _Tab tab = _Tab::Unit;
    engine::Ref<engine::Text> lbName;
    engine::Ref<engine::Text> lbType;
    engine::Ref<engine::Text> lbCost;
    engine::Ref<engine::Object> previewObj;
    UIButton buttonTabModule;
    UIButton buttonTabUnit;
    UIButton buttonTabWeapon;
    UIButton buttonBuild;
    std::vector<UIButton> buttonTierList;
    engine::Ref<engine::ScrollRect> itemListScrollRect;
    engine::Ref<engine::RectTransform> contentRect;
    std::vector<UIWorkItem> itemList;
    std::vector<UIButton> progressList;
    std::vector<UIButton> researchList;
    UIButton researchItem;
    std::vector<UIButton> cancelBuildButtonList;
    std::vector<UIButton> cancelResearchButtonList;
    engine::Ref<engine::Text> lbProgressCount;
    engine::Ref<engine::Object> mechInfoObj;
    engine::Ref<engine::Object> weaponInfoObj;
    engine::Ref<engine::Object> moduleInfoObj;
    engine::Ref<engine::Text> lbDespWeapon;
    engine::Ref<engine::Text> lbDespModule;
    std::int32_t currentTier = 1;
    bool isResearchItem = false;
    std::int32_t selectedIdx = 0;
    UIButton buttonMechSwitchTab;
    engine::Ref<engine::Object> mechOverviewTab;
    engine::Ref<engine::Object> mechStatsTab;
    engine::Ref<UIMechStatsDisplay> uiStatsDisplay;
    std::vector<UIObject> mechAbilityItemList;
    engine::Ref<engine::Text> lbMechModCount;
    engine::Ref<engine::Text> lbDespMech;
    std::int32_t currentMechTab = 1;
    std::int32_t activeItemCount = 0;
    std::int32_t cancelBuildIdx = 0;
    std::int32_t cancelResearchIdx = 0;

private:
    engine::Routine Test();
    void SwitchTab(_Tab newTab, UIButton& tabButton);
    // The catalogue entry of the open tab at a row; none outside the catalogue.
    std::shared_ptr<Korvane::KVItem> CatalogueItem(std::int32_t idx) const;
    bool InView(const Korvane::KVItem& item) const;
    void FillRow(UIWorkItem& row, Korvane::KVItem& item);
    void FillMechInfo(const Korvane::KVUnit& chassis);

    std::uint64_t hourHandler_ = 0;
    std::uint64_t researchHandler_ = 0;
};

}  // namespace Korvane_UI
