// A battle of the game scene as the player sees it on the first turn: a unit selected with its
// move range, a hostile in reach under its ring, a route to a hovered tile with that tile's
// cover, and the fog over what the side cannot see, on a bright ground and in space.
#include "assets/GameSceneBuilder.h"
#include "platform/render/RenderTest.h"

#include "core/MainControl.h"
#include "encounters/BattleGenerator.h"
#include "platform/render/LineRenderer.h"
#include "tactics/battle/BattleEnvDB.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/KVBattleEnvInfo.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/Grid.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/grid/_CoverType.h"
#include "tactics/units/Unit.h"
#include "tactics/view/CameraControl.h"
#include "tactics/view/OverlayManager.h"
#include "tactics/view/RouteIndicatorControl.h"
#include "tactics/view/RouteIndicatorItem.h"
#include "ui/battle/UIBattleControl.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UITutorial.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"

#include "support/BattleDriver.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Korvane {
namespace {

constexpr float kFrame = 0.02f;

// A marker and the stretch of the world its pixels are looked for along.
struct Mark {
    const char* what;
    engine::Object* obj;
    glm::vec3 a, b;
};

using Pool = OverlayManager::Pool;

bool HasCover(const Tile* t) {
    return std::any_of(t->coverList.begin(), t->coverList.end(),
                       [](const auto& c) { return c.enabled && c.type != _CoverType::None; });
}

glm::vec3 Paint(const Unit& u) {
    const auto& r = u.allRendererList;
    return r.empty() || !r.front() ? glm::vec3(-1.0f)
                                   : glm::vec3(r.front()->GetMaterial().GetColor("_Color1"));
}

class BattleViewRenderTest : public RenderTest, public ::testing::WithParamInterface<bool> {
protected:
    BattleViewRenderTest() : RenderTest(Steps::DrawNothing) {}
    void SetUp() override {
        RenderTest::SetUp();
        engine::Time::SetFixedDeltaTime(kFrame);
    }

    // A new campaign's first battle, fought in the environment given.
    bool Launch(bool ground) {
        MainControl::startNewGame = true;
        GameSceneBuilder::Build();
        Step(kFrame);
        // The battle's tutorial page would stand over half the grid.
        Korvane_UI::UITutorial::SetShowTutorial(false);
        BattleEnvDB* db = BattleEnvDB::instance.Get();
        if (!db) return false;
        // The opening site lies in open space; a ground environment is put in its place.
        if (ground) db->envSpaceList = {db->envGroundList[0]};
        // A force of one of the great powers, which wear their own paints.
        BattleGenerator::GenerateHostile(1, 1.0f, {0.25f, 0.25f, 0.25f, 0.25f});
        MainControl::SetInBattle();
        MainControl::LaunchBattle(false);
        const bool started =
            RunUntil([] { return MainControl::IsBattleStarted() && TurnControl::IsPlayerTurn(); },
                     10.0f, kFrame);
        // The new campaign's opening briefing is put away: the picture is the battle's.
        if (Korvane_UI::UIEncounter::IsShowing()) Korvane_UI::UIEncounter::Hide();
        RunFor(0.3f, kFrame);
        return started;
    }

    // The screen colours at nine points from a to b of each mark.
    std::vector<std::vector<glm::vec3>> Sample(const engine::Camera& cam,
                                               const std::vector<Mark>& marks) {
        std::vector<std::vector<glm::vec3>> out;
        for (const Mark& m : marks) {
            std::vector<glm::vec3> row;
            for (int k = 0; k <= 8; ++k) {
                const glm::vec3 p = cam.WorldToScreenPoint(glm::mix(m.a, m.b, k / 8.0f));
                row.push_back(glm::vec3(ScreenPixel(static_cast<int>(p.x), static_cast<int>(p.y))));
            }
            out.push_back(std::move(row));
        }
        return out;
    }
};

TEST_P(BattleViewRenderTest, TheFirstTurnReadsOnTheGround) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    const bool ground = GetParam();
    const std::string name = ground ? "battle_view_ground" : "battle_view_space";
    ASSERT_TRUE(Launch(ground));
    RunFor(0.5f, kFrame);
    const auto mine = FactionManager::GetAllUnitsOfFaction(0);
    const auto theirs = FactionManager::GetAllUnitsOfFaction(1);
    ASSERT_FALSE(mine.empty() || theirs.empty());
    Unit* me = mine.front();
    // The player presses the unit: it is selected at once.
    GridManager::OnTile(me->tile.Get());
    ASSERT_EQ(GameControl::GetSelectedUnit(), me);
    // A hostile steps into reach, where the unit sees it.
    ASSERT_TRUE(me->CanAttack());
    Tile* near = testing::StepIntoReach(*me, *theirs.front(), std::min(3, me->GetAttackRange()));
    ASSERT_NE(near, nullptr);
    RunFor(0.5f, kFrame);
    ASSERT_FALSE(GridManager::GetAttackableTileList().empty());
    // The pointer rests on a tile with cover, the nearest one at least two steps away (two when
    // the battle's layout has one): the route to it and its cover.
    Tile* dest = nullptr;
    int destDistance = 0;
    for (Tile* t : GridManager::GetWalkableTileList()) {
        const int d = GridManager::GetDistance(me->tile.Get(), t, true);
        if (d >= 2 && HasCover(t) && (!dest || d < destDistance)) {
            dest = t;
            destDistance = d;
        }
    }
    ASSERT_NE(dest, nullptr);
    GridManager::NewHoveredTile(dest);
    RunFor(0.5f, kFrame);
    // Only the battle's own light shines on it: a light of the hub would wash the units out and
    // take the environment's shadows.
    const engine::Transform* battle =
        &GameControl::instance->GetTransform().Parent()->GetObject().GetTransform();
    for (const engine::Light* l : engine::Light::ActiveLights()) {
        const engine::Transform* t = &l->GetTransform();
        while (t && t != battle) t = t->Parent();
        EXPECT_EQ(t, battle) << l->GetObject().Name();
    }

    // The two sides wear paints a player tells apart.
    const glm::vec3 ours = Paint(*me), hostile = Paint(*theirs.front());
    EXPECT_GT(glm::length(ours - hostile), 0.3f) << name;

    OverlayManager* om = OverlayManager::instance.Get();
    ASSERT_NE(om, nullptr);
    std::vector<Mark> marks;
    auto add = [&marks](const char* what, const engine::Transform* t, glm::vec3 a, glm::vec3 b) {
        if (t && t->GetObject().ActiveInHierarchy()) marks.push_back({what, &t->GetObject(), a, b});
    };
    const float tile = GridManager::GetTileSize();
    // Rings are read on their side towards the camera, which the unit on the tile leaves clear.
    const glm::vec3 front(0.0f, 0.0f, -0.28f * tile);
    const glm::vec3 frontEdge(0.0f, 0.0f, -0.44f * tile);
    // Fills are read across the tile, past whatever stands on part of it.
    const glm::vec3 side(0.35f * tile, 0.0f, 0.0f);
    add("selection", om->selectIndicator.Get(), me->tile->GetPos() + front,
        me->tile->GetPos() + frontEdge);
    for (const auto& m : om->moveableIndicatorList)
        if (m && m->GetObject().ActiveSelf() &&
            !GridManager::GetTileOnPos(m->Position())->GetUnit())
            add("move range", m.Get(), m->Position() - side, m->Position() + side);
    for (const auto& m : om->hostileIndicatorList)
        if (m) add("hostile ring", m.Get(), m->Position() + front, m->Position() + frontEdge);
    for (const auto& piece : RouteIndicatorControl::instance->routeConnectorList)
        if (piece && piece->GetObject().ActiveSelf()) {
            const auto& line = *piece->line;
            add("route", &piece->GetTransform(), line.GetPosition(0), line.GetPosition(1));
        }
    for (const Pool* pool : {&om->coverOverlayHList, &om->coverOverlayFList})
        for (const auto& m : *pool)
            if (m)
                add("cover", m.Get(), m->Position() + glm::vec3(0, 0.1f, 0),
                    m->Position() + glm::vec3(0, 0.3f, 0));
    for (Tile* t : GridManager::GetTileList())
        if (t->walkable && !t->IsVisible() && t->fogOfWarObj && !t->GetUnit())
            add("fog", &t->fogOfWarObj->GetTransform(), t->GetPos() - side, t->GetPos() + side);
    for (const char* kind : {"selection", "move range", "hostile ring", "route", "cover", "fog"})
        EXPECT_TRUE(std::any_of(marks.begin(), marks.end(),
                                [kind](const Mark& m) { return std::string(m.what) == kind; }))
            << name << ": no " << kind << " marker shown";

    // Every marker stands apart from what lies under it: the picture with the marker and the
    // one without differ by a colour distance (0 to 1.73) of at least 0.2 somewhere along its
    // samples.
    const engine::Camera* cam = CameraControl::GetCamera();
    ASSERT_NE(cam, nullptr);
    // The view alone: the battle screen's panels cover the tiles along the screen's foot.
    if (Korvane_UI::UIBattleControl* screen = Korvane_UI::UIBattleControl::instance.Get())
        screen->GetObject().SetActive(false);
    DrawFrame();
    SaveScreenshot(name);
    const auto with = Sample(*cam, marks);
    for (const Mark& m : marks) m.obj->SetActive(false);
    DrawFrame();
    const auto without = Sample(*cam, marks);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        float best = 0.0f;
        for (std::size_t k = 0; k < with[i].size(); ++k)
            best = std::max(best, glm::length(with[i][k] - without[i][k]));
        // The fog only darkens, and in space it darkens what is dark already: its own bound.
        const float least = std::string(marks[i].what) == "fog" ? 0.15f : 0.2f;
        EXPECT_GE(best, least) << name << ": " << marks[i].what << " at " << marks[i].a.x << ", "
                               << marks[i].a.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, BattleViewRenderTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Ground" : "Space"; });

}  // namespace
}  // namespace Korvane
