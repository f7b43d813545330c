// The trading screens of a new campaign as the player sees them: the workshop with jobs in both
// queues, a station shop with stock, lots and inventory, and the restock dialog with a load
// chosen that the credits do not cover.
#include "core/KVShop.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/KVWorkshop.h"
#include "core/RscControl.h"
#include "core/WorkItem.h"
#include "encounters/ENC_POI_BlackMarket.h"
#include "encounters/EncManager.h"
#include "platform/render/RenderTest.h"
#include "ui/campaign/UITutorial.h"
#include "ui/hub/EconomyScreensFixture.h"
#include "ui/hub/UIHUBWorkshop.h"
#include "ui/hub/UIRestock.h"
#include "ui/hub/UIShop.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Korvane {
namespace {

using M = KVUnitManager;

class EconomyScreensRenderTest : public EconomyScene<RenderTest> {
protected:
    // Frames that only move the scene on draw nothing on the screen (see Steps::Settle).
    EconomyScreensRenderTest() : EconomyScene(Steps::Settle) {}
    void SetUp() override {
        RenderTest::SetUp();
        if (!haveGl) GTEST_SKIP() << "no OpenGL context";
        OpenCampaign();
        // The chassis icons of the rows are rendered once per run.
        ASSERT_TRUE(RunUntil([] { return M::IsMechIconSetup(); }, 10.0f, kFrame));
    }
    static WorkItem Job(int type, int index, float left, float total) {
        WorkItem job;
        job.type = type;
        job.index = index;
        job.tier = 1;
        job.duration = left;
        job.durationT = total;
        job.SetupNameNIcon();
        return job;
    }
};

TEST_F(EconomyScreensRenderTest, TheWorkshopWithJobsInBothQueues) {
    KVWorkshop::SetWorkItemList(
        {Job(WorkItem::kindWeapon, 0, 30, 96), Job(WorkItem::kindModule, 3, 140, 144)});
    KVWorkshop::SetResearchItemList({Job(WorkItem::kindMech, 0, 200, 288)});
    // The workshop tab of the hub, under its tab bar; the tutorial page is read already.
    Korvane_UI::UITutorial::SetShowTutorial(false);
    Korvane_UI::UIHUB::Show();
    RunFor(0.3f, kFrame);
    Korvane_UI::UIHUB::instance->OnWorkButton(nullptr, -1);
    RunFor(0.5f, kFrame);
    ASSERT_TRUE(Korvane_UI::UIHUBWorkshop::instance->thisObj->ActiveSelf());
    DrawFrame();
    SaveScreenshot("workshop_queue");
}

TEST_F(EconomyScreensRenderTest, AStationShopWithStockLotsAndInventory) {
    RscControl::ResetValue(150, 40, 20);
    M::GetTemplateUnitModule(2)->Gain(2);
    M::GetTemplateUnitWeapon(1)->Gain(1);
    auto shop = std::make_shared<KVShop>(7, 12, static_cast<int>(_ShopItemType::module), false);
    shop->supplies = 7;
    shop->parts = 12;
    shop->type = _ShopItemType::module;
    shop->SetItemList(
        {M::GetTemplateUnitModule(1), M::GetTemplateUnitModule(4), M::GetTemplateUnitModule(13)});
    Korvane_UI::UIShop::Show(shop);
    RunFor(0.5f, kFrame);
    DrawFrame();
    SaveScreenshot("shop");
}

TEST_F(EconomyScreensRenderTest, TheRestockDialogShortOfCredits) {
    RscControl::ResetValue(119, 40, 20);
    Korvane_UI::UIRestock::Show();
    RunFor(1.5f, kFrame);
    auto* dialog = Korvane_UI::UIRestock::instance.Get();
    ASSERT_NE(dialog, nullptr);
    dialog->sliderSupplies->SetValue(10);
    dialog->sliderParts->SetValue(20);
    Step(kFrame);
    DrawFrame();
    SaveScreenshot("restock");
}

// The black market's "See what's on offer" pressed with the pointer: the encounter window
// closes on the dealers' shop, which stands over the hub and takes the pointer; its back button
// returns to the hub.
TEST_F(EconomyScreensRenderTest, TheBlackMarketOpensItsShopOverTheHub) {
    RscControl::ResetValue(150, 40, 20);
    EncManager::OnNormalEncounter(ENC_POI_BlackMarket::ID);
    auto* window = Korvane_UI::UIEncounter::instance.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(RunUntil(
        [window] {
            return Korvane_UI::UIEncounter::IsShowing() && window->buttonChoiceList.size() > 2 &&
                   window->buttonChoiceList[1].rootObj->ActiveSelf();
        },
        5.0f, kFrame));
    RunFor(0.3f, kFrame);
    ASSERT_EQ(window->buttonChoiceList[0].label->GetText(), "See what's on offer");
    Click(window->buttonChoiceList[0]);
    RunFor(0.5f, kFrame);
    EXPECT_FALSE(Korvane_UI::UIEncounter::IsShowing());
    auto* shop = Korvane_UI::UIShop::instance.Get();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->currentShop, nullptr);
    EXPECT_TRUE(shop->thisObj->ActiveSelf());
    // The hub stays closed under the shop until the player leaves it.
    EXPECT_FALSE(Korvane_UI::UIHUB::instance->canvasGroup->Interactable());
    DrawFrame();
    SaveScreenshot("black_market_shop");
    Click(shop->buttonBack);
    RunFor(0.5f, kFrame);
    EXPECT_FALSE(shop->thisObj->ActiveSelf());
    EXPECT_TRUE(Korvane_UI::UIHUB::instance->canvasGroup->Interactable());
}

}  // namespace
}  // namespace Korvane
