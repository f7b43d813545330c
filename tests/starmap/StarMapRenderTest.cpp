// A picture of a generated sector in the game scene: locations, every kind of floating object,
// the route line with its marker, the radar rings, the backdrop and the ship. Each kind of map
// object must stand out from the backdrop at the default view.
#include "platform/render/RenderTest.h"

#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMConnector.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMLocation.h"
#include "starmap/StarMapFixture.h"
#include "ui/campaign/UIEncounter.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Korvane {
namespace {

float Luma(const glm::vec4& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class StarMapRenderTest : public RenderTest {
protected:
    // Frames that only move the scene on draw nothing on the screen (see Steps::Settle).
    StarMapRenderTest() : RenderTest(Steps::Settle) {}

    // The largest colour difference from the backdrop within a few pixels of a map point.
    float Contrast(const glm::vec3& world, const glm::vec4& backdrop) {
        const glm::vec3 s = SMControl::GetCamera()->WorldToScreenPoint(world);
        float best = 0.0f;
        for (int dy = -6; dy <= 6; dy += 2)
            for (int dx = -6; dx <= 6; dx += 2) {
                const glm::vec4 c =
                    ScreenPixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
                best = std::max(best, glm::length(glm::vec3(c) - glm::vec3(backdrop)));
            }
        return best;
    }
};

TEST_F(StarMapRenderTest, AGeneratedSectorReadsAtTheDefaultView) {
    if (!haveGl) GTEST_SKIP();
    engine::Time::SetFixedDeltaTime(0.02f);
    MainControl::startNewGame = true;
    GameSceneBuilder::Build();
    QuestManager::questList = {std::make_shared<FixedQuest>(6, 3, 2, 3, 3, 2)};
    QuestManager::questIndex = 0;
    ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
    RunFor(1.0f, 0.02f);
    // Everything shown for the picture, with the hunter closing in and the ship on its way to
    // a convoy.
    for (const auto* list : {&SMControl::GetPoiList(), &SMControl::GetCivilianList(),
                             &SMControl::GetHostileList(), &SMControl::GetDistressList()})
        for (const auto& o : *list) o->SetVisible(true);
    SMControl::SpawnHunter();
    SMFloatingObject* hunter = SMControl::hunterSquadron.Get();
    ASSERT_NE(hunter, nullptr);
    const glm::vec3 shipAt = SMControl::GetPlayerT()->Position();
    hunter->SetPos(shipAt + glm::vec3(4.0f, 0.0f, 3.0f));
    SMFloatingObject* convoy = SMControl::GetCivilian(0);
    SMControl* map = SMControl::GetInstance();
    map->destT = &convoy->GetTransform();
    map->reached = false;
    SMConnector::SetDestination(&convoy->GetTransform());
    TimeControl::ResumeGame();
    RunFor(0.5f, 0.02f);
    TimeControl::PauseGame();
    Step(0.02f);
    DrawFrame();
    const auto shot = SaveScreenshot("starmap_sector");
    ASSERT_TRUE(engine::PngFile::Read(shot));

    // The backdrop's own colour: the darkest corner of the frame.
    glm::vec4 backdrop = ScreenPixel(4, 4);
    for (const glm::ivec2 p : {glm::ivec2(1275, 4), glm::ivec2(4, 715), glm::ivec2(1275, 715)})
        if (Luma(ScreenPixel(p.x, p.y)) < Luma(backdrop)) backdrop = ScreenPixel(p.x, p.y);
    EXPECT_LT(Luma(backdrop), 0.15f) << "a dark backdrop";
    struct Seen {
        const char* what;
        glm::vec3 at;
    };
    std::vector<Seen> seen = {{"location", SMControl::GetLocation(0)->GetPos()},
                              {"point of interest", SMControl::GetPoiList()[0]->GetPos()},
                              {"convoy", SMControl::GetCivilian(1)->GetPos()},
                              {"pirate fleet", SMControl::GetHostile(0)->GetPos()},
                              {"distress signal", SMControl::GetDistressList()[0]->GetPos()},
                              {"hunter squadron", hunter->GetPos()},
                              {"ship", SMControl::GetPlayerT()->Position()},
                              {"destination marker", convoy->GetPos()}};
    for (const Seen& s : seen) {
        const glm::vec3 v = SMControl::GetCamera()->WorldToViewportPoint(s.at);
        if (v.x < 0.02f || v.x > 0.98f || v.y < 0.02f || v.y > 0.98f) continue;  // off the view
        EXPECT_GT(Contrast(s.at, backdrop), 0.25f) << s.what;
    }
}

}  // namespace
}  // namespace Korvane
