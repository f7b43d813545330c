// A battle of the game scene as the player sees it on the first turn: a unit selected with its
// move range, a hostile in reach under its ring, a route to a hovered tile with that tile's
// cover, and the fog over what the side cannot see, on a bright ground and in space.
#include "assets/GameSceneBuilder.h"
#include "platform/render/RenderTest.h"

#include "core/MainControl.h"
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
#include "tactics/units/Unit.h"
#include "tactics/view/OverlayManager.h"
#include "tactics/view/RouteIndicatorControl.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Light.h"
#include "platform/render/PngFile.h"

#include <algorithm>
#include <string>

namespace Korvane {
namespace {

constexpr float kFrame = 0.02f;

class BattleViewRenderTest : public RenderTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::Time::SetFixedDeltaTime(kFrame);
    }

    // A new campaign's first battle, fought in the environment given.
    bool Launch(bool ground) {
        MainControl::startNewGame = true;
        engine::Object::Create("Hub").AddComponent<Korvane_UI::UIHUB>();
        engine::Object::Create("Encounter").AddComponent<Korvane_UI::UIEncounter>();
        GameSceneBuilder::Build();
        Step(kFrame);
        BattleEnvDB* db = BattleEnvDB::instance.Get();
        if (!db) return false;
        // The opening site lies in open space; a ground environment is put in its place.
        if (ground) db->envSpaceList = {db->envGroundList[0]};
        MainControl::SetInBattle();
        MainControl::LaunchBattle(false);
        return RunUntil(
            [] { return MainControl::IsBattleStarted() && TurnControl::IsPlayerTurn(); }, 10.0f,
            kFrame);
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
    Tile* near = nullptr;
    const int reach = std::min(3, me->GetAttackRange());
    const auto own = me->GetColliderList();
    for (Tile* t : GridManager::GetTilesWithinDistance(me->tile.Get(), reach, false, false))
        if (t->walkable && !t->GetUnit() && Grid::GetDistance(me->tile.Get(), t) == reach &&
            FogOfWar::InLOS(me->tile.Get(), t, 0.15f, &own)) {
            near = t;
            break;
        }
    ASSERT_NE(near, nullptr);
    ASSERT_TRUE(me->CanAttack());
    theirs.front()->SetNewTile(near);
    theirs.front()->UpdateVisibility();
    GameControl::ReselectUnit();
    RunFor(0.5f, kFrame);
    ASSERT_FALSE(GridManager::GetAttackableTileList().empty());
    // The pointer rests on a tile two steps away: the route to it and its cover.
    Tile* dest = nullptr;
    for (Tile* t : GridManager::GetWalkableTileList())
        if (GridManager::GetDistance(me->tile.Get(), t, true) == 2 && !t->coverList.empty()) {
            dest = t;
            break;
        }
    ASSERT_NE(dest, nullptr);
    Dravik::OnHoverTile(dest);
    Step(kFrame);
    // Only the battle's own light shines on it: a light of the hub would wash the units out and
    // take the environment's shadows.
    const engine::Transform* battle =
        &GameControl::instance->GetTransform().Parent()->GetObject().GetTransform();
    for (const engine::Light* l : engine::Light::ActiveLights()) {
        const engine::Transform* t = &l->GetTransform();
        while (t && t != battle) t = t->Parent();
        EXPECT_EQ(t, battle) << l->GetObject().Name();
    }
    DrawFrame();
    SaveScreenshot(name);
}

INSTANTIATE_TEST_SUITE_P(Environments, BattleViewRenderTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Ground" : "Space"; });

}  // namespace
}  // namespace Korvane
