#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Object;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The battle report between the end of a battle and the return to the campaign. Its first
// page lists the squad's mechs with their status and offers to salvage the destroyed ones;
// its second page shows the battle's rewards. Leaving the last page grants the pending
// resources, once per report, and releases the battle's end routine. The class-wide
// operations act on the report of the battle's interface and do nothing without one.
class UIBattleReport : public UIScreen {
public:
    static engine::Ref<UIBattleReport> instance;

    // Opens the first page (the battle's end does this). ShowReward opens the reward page
    // alone; its Continue then closes the report without releasing the end routine.
    static void Show();
    static void ShowReward();
    static void Hide();

    // The texts of the pages.
    static std::string StatusText(float status);
    static std::string DestroyedText();
    static std::string SalvagedText();
    static std::string SalvageCostText(std::int32_t price);
    static std::string HoarderText(std::int32_t amount);
    static std::string RewardKindText(std::int32_t kind, bool schematic);
    static constexpr const char* kSalvageWarning =
        "There are still destroyed mech that is yet to be salvaged. If left they will be lost. "
        "Are you sure you want to continue?";

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;
    void _ShowReward();

    // Salvage buttons: the price while the pointer is over one, the salvage on release.
    void OnHoverSalvageButton(engine::Object* butObj);
    void OnExitSalvageButton(engine::Object* butObj);
    void OnSalvageMechButton(engine::Object* butObj, int pointerID);
    // Continue on the first page (asks first while destroyed mechs are left unsalvaged), the
    // step onwards from it, and Continue on the reward page.
    void OnContinueButtonBattle(engine::Object* butObj, int pointerID);
    void ContinueConfirm();
    void OnContinueButtonSalvage(engine::Object* butObj, int pointerID);

    // Scene parts: the first page with one row (and one salvage button) per squad slot, the
    // reward page with its resource lines and reward rows.
    engine::Ref<engine::CanvasGroup> canvasBattle;
    UIButton buttonContinueBattle;
    std::vector<UIButton> itemList;
    std::vector<UIButton> salvageButtonList;
    engine::Ref<engine::CanvasGroup> canvasSalvage;
    engine::Ref<engine::Text> labelParts;
    engine::Ref<engine::Text> labelSupplies;
    engine::Ref<engine::Text> labelCredits;
    UIButton buttonContinueSalvage;
    std::vector<UIButton> rewardItemList;
    engine::Ref<engine::Text> lbSalvageCost;

    std::int32_t salvageCount = 0;  // destroyed mechs of this report not yet salvaged
    bool showRewardOnly = false;
    // The pending resources went to the company; cleared when the report opens again, so that
    // a second Continue on the same report grants nothing more.
    bool rewardGranted = false;

private:
    void FillBattlePage();
    void FillRewardPage();
    // The salvage button's position in its list; 0 for any other object.
    int SalvageIndex(const engine::Object* butObj) const;
};

}  // namespace Korvane_UI
