// The hub's hangar of a new campaign as its camera sees it: the squad's mechs on their bays,
// the two squad bays still locked, the reserve bays behind.
#include "assets/GameSceneBuilder.h"
#include "platform/render/RenderTest.h"

#include "core/HUBHangerView.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/MechSlot.h"
#include "ui/campaign/UIEncounter.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"

namespace Korvane {
namespace {

constexpr float kFrame = 0.02f;

class HUBHangerViewRenderTest : public RenderTest {
protected:
    // Frames that only move the scene on draw nothing on the screen (see Steps::Settle).
    HUBHangerViewRenderTest() : RenderTest(Steps::Settle) {}
};

TEST_F(HUBHangerViewRenderTest, TheHangarShowsTheSquadAndTwoLockedBays) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::Time::SetFixedDeltaTime(kFrame);
    MainControl::startNewGame = true;
    GameSceneBuilder::Build();
    RunFor(0.2f, kFrame);
    HUBHangerView* view = HUBHangerView::instance.Get();
    ASSERT_NE(view, nullptr);
    HUBHangerView::Show();
    RunFor(0.5f, kFrame);
    ASSERT_TRUE(view->slotList[3]->locked && view->slotList[4]->locked);
    DrawFrame();
    SaveScreenshot("hangar");
    // A locked bay's grey stands apart from an open empty bay's colour on the screen: bays 3
    // and 4 against bay 5, read at the bay's front edge, which no mech stands on.
    const engine::Camera* cam = HUBHangerView::GetCamera();
    ASSERT_NE(cam, nullptr);
    auto at = [&](int bay) {
        const glm::vec3 p = cam->WorldToScreenPoint(HUBHangerView::GetSlotT(bay)->Position() +
                                                    glm::vec3(0.0f, 0.05f, -1.2f));
        return glm::vec3(ScreenPixel(static_cast<int>(p.x), static_cast<int>(p.y)));
    };
    for (int locked : {3, 4}) EXPECT_GT(glm::length(at(locked) - at(5)), 0.3f) << locked;
}

}  // namespace
}  // namespace Korvane
