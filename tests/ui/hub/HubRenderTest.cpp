// Pictures of the hub over the 3D hangar: the hangar tab with a damaged and a wrecked mech, and
// launch mode while the "Launching" label counts its dots.
#include "assets/GameSceneBuilder.h"
#include "core/HUBHangerView.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "platform/render/RenderTest.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UIMain.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBHanger.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace {

using Korvane::KVUnitManager;
using namespace Korvane_UI;

constexpr float kFrame = 1.0f / 30.0f;

class HubRenderTest : public RenderTest {
protected:
    HubRenderTest() : RenderTest(Steps::DrawNothing) {}
};

TEST_F(HubRenderTest, TheHangarTabAndLaunchMode) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::Time::SetFixedDeltaTime(0.02f);
    Korvane::MainControl::startNewGame = true;
    Korvane::GameSceneBuilder::Build();
    // The new campaign's opening briefing comes up over everything; it is put away.
    ASSERT_TRUE(RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, kFrame));
    Korvane_UI::UIEncounter::Hide();
    RunFor(0.3f, kFrame);
    // After the scene's first frames, which read the stored tutorial switch.
    UITutorial::SetShowTutorial(false);
    KVUnitManager::GetPlayerUnit(1)->status = 0.57f;
    KVUnitManager::GetPlayerUnit(2)->status = 0.0f;
    // The spare core into the second mech's first empty socket.
    for (int k = 0; k < 3 && KVUnitManager::GetAvailablePowerCoreCount() > 0; ++k)
        if (!KVUnitManager::HasPowerCore(1, k)) KVUnitManager::InsertPowerCore(1, k);
    UIHUB::Show();
    RunFor(0.3f, kFrame);
    UIHUB::instance->OnHangerButton(nullptr, 0);
    RunFor(1.0f, kFrame);
    ASSERT_TRUE(Korvane::HUBHangerView::IsShowing());
    DrawFrame();
    SaveScreenshot("hub_hangar");

    KVUnitManager::GetPlayerUnit(2)->status = 1.0f;
    UIMain::OnBattle();
    RunFor(0.4f, kFrame);
    UIHUBHanger* hangar = UIHUBHanger::instance.Get();
    ASSERT_NE(hangar, nullptr);
    DrawFrame();
    SaveScreenshot("hub_launch_mode");
    hangar->OnLaunchButton(nullptr, 0);
    ASSERT_FALSE(UIPopUp::IsOn()) << "every core is placed";
    RunFor(1.2f, kFrame);
    ASSERT_EQ(hangar->lbLaunching->GetText(), "Launching...");
    DrawFrame();
    SaveScreenshot("hub_launching");
}

}  // namespace
