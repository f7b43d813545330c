// The hub's inventory as the player reaches it through the window's own events: the Inventory
// tab clicked from the hangar, a weapon tile selected, and the picture of the screen.
#include "assets/GameSceneBuilder.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "platform/render/RenderTest.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UITutorial.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBInventory.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/PushedInput.h"
#include "support/ScreenPoint.h"

namespace {

using Korvane::KVUnitManager;
using Korvane::testing::PushedInput;
using namespace Korvane_UI;

constexpr float kFrame = 1.0f / 30.0f;

class InventoryRenderTest : public RenderTest {
protected:
    InventoryRenderTest() : RenderTest(Steps::DrawNothing) {}

    void Click(const UIButton& b) {
        ASSERT_TRUE(b.rootObj);
        PushedInput::ClickOverFrames(Korvane::testing::ScreenCentre(*b.rootObj),
                                     [this] { Step(kFrame); });
    }
};

TEST_F(InventoryRenderTest, TheInventoryTabWithAWeaponSelected) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::Time::SetFixedDeltaTime(0.02f);
    Korvane::MainControl::startNewGame = true;
    Korvane::GameSceneBuilder::Build();
    ASSERT_TRUE(RunUntil([] { return UIEncounter::IsShowing(); }, 3.0f, kFrame));
    UIEncounter::Hide();
    RunFor(0.3f, kFrame);
    UITutorial::SetShowTutorial(false);
    UITutorial::Hide();
    // A stock of several kinds beside what the campaign starts with.
    const auto& modules = KVUnitManager::GetTemplateUnitModuleList();
    const auto& weapons = KVUnitManager::GetTemplateUnitWeaponList();
    for (const std::size_t i : {1u, 6u, 12u, 18u, 25u, 33u, 40u, 47u}) modules[i]->Gain(2);
    for (const std::size_t i : {0u, 4u, 9u, 15u, 21u, 26u}) weapons[i]->Gain(1);
    UIHUB::Show();
    RunFor(0.5f, kFrame);
    // Every frame laid out and its off-screen pictures drawn, as the game draws them (the grids
    // lay out their tiles in the drawing); the screen drawn only for the pictures.
    ASSERT_TRUE(PushedInput::InstallWithFrameEnd([] { SettleFrame(); }));
    UIHUB* hub = UIHUB::instance.Get();
    ASSERT_NE(hub, nullptr);

    // The tab bar offers the inventory once the hangar has been opened.
    Click(hub->buttonHanger);
    RunFor(0.5f, kFrame);
    ASSERT_TRUE(hub->buttonInventory.rootObj->ActiveInHierarchy());
    Click(hub->buttonInventory);
    RunFor(0.5f, kFrame);
    ASSERT_EQ(UIHUB::GetCurrentTab(), UIHUB::_HUBTab::Inventory);
    UIHUBInventory* inv = UIHUBInventory::instance.Get();
    ASSERT_NE(inv, nullptr);
    ASSERT_TRUE(inv->thisObj->ActiveSelf());
    ASSERT_TRUE(inv->canvasGroup->Interactable());

    const UIButton& tile = inv->weaponList[9];
    ASSERT_TRUE(tile.rootObj->ActiveInHierarchy());
    Click(tile);
    RunFor(0.2f, kFrame);
    EXPECT_EQ(inv->currentTab, 1);
    EXPECT_EQ(inv->currentIdx, 9);
    EXPECT_TRUE(tile.imgHighlight->IsEnabled());
    EXPECT_EQ(inv->lbName->GetText(), weapons[9]->GetName());
    EXPECT_EQ(inv->lbDesp->GetText(), weapons[9]->GetFullStatsDesp());
    EXPECT_NE(inv->lbType->GetText(), "");
    DrawFrame();
    SaveScreenshot("hub_inventory");

    // A module tile takes the selection over.
    Click(inv->moduleList[12]);
    RunFor(0.2f, kFrame);
    EXPECT_FALSE(tile.imgHighlight->IsEnabled());
    EXPECT_EQ(inv->lbType->GetText(), "Mech Module");
    EXPECT_EQ(inv->lbName->GetText(), modules[12]->GetName());
    DrawFrame();
    SaveScreenshot("hub_inventory_module");
}

}  // namespace
