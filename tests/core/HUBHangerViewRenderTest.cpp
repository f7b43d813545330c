// The hub's hangar of a new campaign as its camera sees it: the squad's mechs on their bays,
// the two squad bays still locked, the reserve bays behind.
#include "assets/GameSceneBuilder.h"
#include "platform/render/RenderTest.h"

#include "core/HUBHangerView.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/MechSlot.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"

namespace Korvane {
namespace {

constexpr float kFrame = 0.02f;

class HUBHangerViewRenderTest : public RenderTest {};

TEST_F(HUBHangerViewRenderTest, TheHangarShowsTheSquadAndTwoLockedBays) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::Time::SetFixedDeltaTime(kFrame);
    MainControl::startNewGame = true;
    engine::Object::Create("Hub").AddComponent<Korvane_UI::UIHUB>();
    engine::Object::Create("Encounter").AddComponent<Korvane_UI::UIEncounter>();
    GameSceneBuilder::Build();
    RunFor(0.2f, kFrame);
    HUBHangerView* view = HUBHangerView::instance.Get();
    ASSERT_NE(view, nullptr);
    HUBHangerView::Show();
    RunFor(0.5f, kFrame);
    ASSERT_TRUE(view->slotList[3]->locked && view->slotList[4]->locked);
    DrawFrame();
    SaveScreenshot("hangar");
}

}  // namespace
}  // namespace Korvane
