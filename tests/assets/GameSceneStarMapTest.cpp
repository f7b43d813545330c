// The star map of the game scene as the builder makes it: a new campaign generates its sector
// on the controller's first frames, the floating objects move while the clock runs, and a
// double click sends the ship off with the clock running.
#include "assets/GameSceneBuilder.h"

#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "quests/framework/QuestManager.h"
#include "starmap/MapBGManager.h"
#include "starmap/SMConnector.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMLocation.h"
#include "starmap/ShipRouteIndicator.h"
#include "starmap/StarMapFixture.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITutorial.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "support/KorvaneTest.h"

#include <glm/geometric.hpp>

namespace Korvane {
namespace {

class GameSceneStarMapTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        engine::Time::SetFixedDeltaTime(0.02f);
        MainControl::startNewGame = true;
        engine::Object::Create("Hub").AddComponent<Korvane_UI::UIHUB>();
        engine::Object::Create("Encounter").AddComponent<Korvane_UI::UIEncounter>();
        GameSceneBuilder::Build();
        // The contract of the first sector, in place before the generation's first frame.
        QuestManager::questList = {std::make_shared<FixedQuest>(6, 3, 3, 3, 3, 2)};
        QuestManager::questIndex = 0;
    }
    void Click(const glm::vec2& at) {
        engine::Input::Queue(engine::InputEvent::MouseMove(at));
        engine::Input::Queue(engine::InputEvent::MouseButton(0, true, at));
        Step(0.02f);
        engine::Input::Queue(engine::InputEvent::MouseButton(0, false, at));
        Step(0.02f);
    }
};

TEST_F(GameSceneStarMapTest, ANewCampaignsSectorMovesAndTheShipAnswersADoubleClick) {
    ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
    ASSERT_NE(SMConnector::instance, nullptr);
    ASSERT_NE(MapBGManager::instance, nullptr);
    EXPECT_GE(MapBGManager::bgIndex, 1) << "a backdrop was chosen with the sector";
    EXPECT_EQ(SMControl::GetCivilianList().size(), 3u);
    EXPECT_EQ(SMControl::GetHostileList().size(), 3u);
    EXPECT_EQ(SMControl::GetPoiList().size(), 3u);
    EXPECT_EQ(SMControl::GetDistressList().size(), 2u);
    RunFor(1.0f, 0.02f);
    TimeControl::PauseGame();

    std::vector<glm::vec3> before;
    for (const auto& list : {SMControl::GetCivilianList(), SMControl::GetHostileList()})
        for (const auto& o : list) before.push_back(o->GetPos());
    TimeControl::ResumeGame();
    RunFor(1.0f, 0.02f);
    std::size_t i = 0, moved = 0;
    for (const auto& list : {SMControl::GetCivilianList(), SMControl::GetHostileList()})
        for (const auto& o : list) moved += glm::distance(o->GetPos(), before[i++]) > 0.2f;
    EXPECT_GE(moved, 5u) << "convoys and fleets under way (one may be anchoring)";

    // A double click on a location sets the course and starts the clock. The star map takes
    // picks while its action bar is up, as on the hub's star-map tab (its first tutorial page
    // is switched off here, so that it does not cover the map).
    Korvane_UI::UITutorial::showTutorial = false;
    Korvane_UI::UIStarmap::Show();
    RunFor(0.3f, 0.02f);
    TimeControl::PauseGame();
    SMLocation* target = SMControl::GetLocation(3);
    const glm::vec3 p = SMControl::GetCamera()->WorldToScreenPoint(target->GetPos());
    const glm::vec3 start = SMControl::GetPlayerT()->Position();
    Click({p.x, p.y});
    Click({p.x, p.y});
    EXPECT_FALSE(TimeControl::IsPaused());
    EXPECT_EQ(SMControl::GetDestT(), &target->GetTransform());
    RunFor(0.5f, 0.02f);
    EXPECT_LT(glm::distance(SMControl::GetPlayerT()->Position(), target->GetPos()),
              glm::distance(start, target->GetPos()));
    EXPECT_TRUE(SMConnector::instance->indicator->GetObject().ActiveSelf()) << "route shown";
}

}  // namespace
}  // namespace Korvane
