// The workshop's mech preview is a camera drawing over the screen: leaving the workshop by the
// hub's tabs, clicked through the window's own events, must take it away with the workshop.
#include "assets/GameSceneBuilder.h"
#include "core/HUBMechPreview.h"
#include "core/MainControl.h"
#include "platform/render/RenderTest.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UITutorial.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBWorkshop.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include "support/PushedInput.h"
#include "support/ScreenPoint.h"

namespace {

using Korvane::testing::PushedInput;
using namespace Korvane_UI;

constexpr float kFrame = 1.0f / 30.0f;

class WorkshopPreviewRenderTest : public RenderTest {
protected:
    WorkshopPreviewRenderTest() : RenderTest(Steps::DrawNothing) {}

    // The click is spread over frames, with the callback stepping the scene between its events. A
    // failed assertion here returns only from this helper, so the tab checks after the waits are
    // what stop the test.
    void Click(const UIButton& b) {
        ASSERT_TRUE(b.rootObj);
        PushedInput::ClickOverFrames(Korvane::testing::ScreenCentre(*b.rootObj),
                                     [this] { Step(kFrame); });
    }

    // The preview's camera draws this frame.
    static bool PreviewDraws() {
        // The instance is looked up afresh on each call. A missing preview or camera counts as not
        // drawing, as does a disabled camera or one under an inactive parent.
        const Korvane::HUBMechPreview* p = Korvane::HUBMechPreview::instance.Get();
        const engine::Camera* cam = p ? p->cam.Get() : nullptr;
        return cam && cam->IsEnabled() && cam->GetObject().ActiveInHierarchy();
    }
};

TEST_F(WorkshopPreviewRenderTest, LeavingTheWorkshopTakesItsPreviewAway) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::Time::SetFixedDeltaTime(0.02f);
    Korvane::MainControl::startNewGame = true;
    Korvane::GameSceneBuilder::Build();
    ASSERT_TRUE(RunUntil([] { return UIEncounter::IsShowing(); }, 3.0f, kFrame));
    // The encounter and the tutorial are put away before the hub opens, since the clicks are aimed
    // at screen positions.
    UIEncounter::Hide();
    RunFor(0.3f, kFrame);
    UITutorial::SetShowTutorial(false);
    UIHUB::Show();
    RunFor(0.5f, kFrame);
    ASSERT_TRUE(PushedInput::Install(false));
    UIHUB* hub = UIHUB::instance.Get();
    ASSERT_NE(hub, nullptr);

    Click(hub->buttonWorkShop);
    RunFor(0.5f, kFrame);
    ASSERT_EQ(UIHUB::GetCurrentTab(), UIHUB::_HUBTab::Workshop);
    // Fatal, because the later checks for an absent preview would pass trivially if it had never
    // drawn.
    ASSERT_TRUE(PreviewDraws()) << "the workshop shows its first chassis on the turntable";
    DrawFrame();
    SaveScreenshot("workshop_preview_open");

    // Out to the star map, and round through the hangar and the workshop's module tab.
    Click(hub->buttonStarmap);
    RunFor(0.5f, kFrame);
    ASSERT_EQ(UIHUB::GetCurrentTab(), UIHUB::_HUBTab::Starmap);
    // Not fatal, so the hangar and module tab legs still run after a failure here.
    EXPECT_FALSE(PreviewDraws()) << "the preview is left drawn over the star map";
    DrawFrame();
    SaveScreenshot("workshop_left_for_starmap");

    Click(hub->buttonWorkShop);
    RunFor(0.5f, kFrame);
    UIHUBWorkshop* workshop = UIHUBWorkshop::instance.Get();
    ASSERT_NE(workshop, nullptr);
    Click(workshop->buttonTabModule);
    RunFor(0.3f, kFrame);
    EXPECT_FALSE(PreviewDraws()) << "the module tab has no turntable";
    Click(workshop->buttonTabUnit);
    RunFor(0.3f, kFrame);
    // The preview must be back before leaving for the hangar; otherwise the last check could pass
    // merely because the module tab had already hidden it.
    EXPECT_TRUE(PreviewDraws());
    Click(hub->buttonHanger);
    RunFor(0.5f, kFrame);
    EXPECT_FALSE(PreviewDraws()) << "the preview is left drawn over the hangar";
}

}  // namespace
