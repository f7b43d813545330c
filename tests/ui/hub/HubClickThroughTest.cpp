// The hangar as the player works it, by pointer: the Hangar tab, a power core put into a
// socket and taken out again, then the battle preparation from the root controller through
// the confirmation to the campaign's battle launch.
#include "HubFixture.h"

#include "core/TimeControl.h"
#include "ui/framework/UIMain.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace {

using Korvane::KVUnitManager;
using Korvane::MainControl;
using namespace Korvane_UI;

class HubClickThroughTest : public HubTest {};

TEST_F(HubClickThroughTest, FromTheHangarTabToTheBattleLaunch) {
    Open();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hangar, nullptr);
    UIHUB::Show();
    RunFor(0.4f, kFrame);

    // The hangar tab: the screen over the 3D hangar, the clock stopped.
    Click(hub->buttonHanger);
    RunFor(0.4f, kFrame);
    ASSERT_TRUE(IsOpen(hangar));
    ASSERT_TRUE(Korvane::HUBHangerView::IsShowing());
    EXPECT_TRUE(Korvane::TimeControl::IsPaused());
    EXPECT_FALSE(hangar->buttonLaunch.rootObj->ActiveSelf()) << "no launch from the tab";

    // The spare core into the first mech's first empty socket, and out again.
    ASSERT_EQ(KVUnitManager::GetAvailablePowerCoreCount(), 1);
    const int k = KVUnitManager::HasPowerCore(0, 0) ? 1 : 0;
    ASSERT_FALSE(KVUnitManager::HasPowerCore(0, k));
    const UIButton& socket = hangar->unitItemList[0].abButtonList[static_cast<std::size_t>(k)];
    ASSERT_TRUE(socket.rootObj && socket.rootObj->ActiveInHierarchy());
    EXPECT_TRUE(socket.imgHighlight->IsEnabled()) << "the socket shows it holds no core";
    Click(socket);
    EXPECT_TRUE(KVUnitManager::HasPowerCore(0, k));
    EXPECT_EQ(hangar->lbPowerCore->GetText(), "0");
    EXPECT_FALSE(socket.imgHighlight->IsEnabled());
    Click(socket);
    EXPECT_FALSE(KVUnitManager::HasPowerCore(0, k));
    EXPECT_EQ(hangar->lbPowerCore->GetText(), "1");
    EXPECT_TRUE(socket.imgHighlight->IsEnabled());

    // A battle: the hub closes, the hangar stays with the launch button.
    UIMain::OnBattle();
    RunFor(0.4f, kFrame);
    EXPECT_TRUE(MainControl::IsInBattle());
    EXPECT_FALSE(IsOpen(hub));
    ASSERT_TRUE(IsOpen(hangar));
    EXPECT_TRUE(Korvane::HUBHangerView::IsShowing());
    ASSERT_TRUE(hangar->buttonLaunch.rootObj->ActiveInHierarchy());

    // The spare core is left out: the hangar asks first.
    Click(hangar->buttonLaunch);
    ASSERT_TRUE(UIPopUp::IsOn());
    EXPECT_EQ(UIPopUp::instance->labelMsg->GetText(),
              "You haven't assign all available power core. Proceed anyway?");
    Click(UIPopUp::instance->buttonConfirm);
    const double confirmed = engine::Time::TimeSinceStart();
    EXPECT_EQ(hangar->lbLaunching->GetText(), "Launching");
    EXPECT_TRUE(hangar->launchingBlockScreen->ActiveInHierarchy());
    ASSERT_TRUE(RunUntil(
        [this] { return CountLog(engine::LogLevel::Warning, "_LaunchBattle - is loading: false"); },
        3.0f, 0.01f));
    // Each of the routine's four waits ends on the first 0.01 s frame past its length.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - confirmed, 1.55, 0.045);
    Step(0.01f);
    EXPECT_FALSE(hangar->thisObj->ActiveSelf());
    EXPECT_FALSE(Korvane::HUBHangerView::IsShowing());
    ASSERT_TRUE(RunUntil([] { return MainControl::IsBattleStarted(); }, 10.0f, kFrame));
}

}  // namespace
