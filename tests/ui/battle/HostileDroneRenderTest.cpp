// Hostile drones in a battle under the fog of war: a hostile that walks out of the fog onto a
// tile the player's units see is drawn there with its unit bars, and one that walks back into
// the fog disappears again.
#include "ui/battle/BattleScreenFixture.h"
#include "ui/battle/UIUnitOverlay.h"
#include "ui/battle/UIUnitOverlayManager.h"

#include "platform/render/RenderTest.h"
#include "platform/ui/CanvasGroup.h"

#include <string>

namespace Korvane {
namespace {

constexpr float kLongFrame = 0.1f;

class HostileDroneRenderTest : public testing::BattleScreenFixture<RenderTest> {
protected:
    // Frames that only move the scene on draw nothing on the screen (see Steps::Settle).
    HostileDroneRenderTest() : BattleScreenFixture(Steps::Settle) {}

    // A free walkable tile beside `from` that the player's side sees (or not).
    static Tile* FreeNeighbour(const Tile* from, bool visible) {
        for (Tile* t : from->GetNeighbourList(true))
            if (t && !t->GetUnit() && t->IsVisible() == visible) return t;
        return nullptr;
    }
    // The unit bars that follow a unit.
    static const Korvane_UI::UIUnitOverlay* BarsOf(const Unit* u) {
        // The bar sets are copies of the manager's template, beside it.
        const Korvane_UI::UIUnitOverlayManager* m =
            Korvane_UI::UIUnitOverlayManager::instance.Get();
        const engine::Object* tmpl = m ? m->overlayObj.Get() : nullptr;
        const engine::Transform* parent = tmpl ? tmpl->GetTransform().Parent() : nullptr;
        if (!parent) return nullptr;
        for (const Korvane_UI::UIUnitOverlay* o :
             parent->GetObject().GetComponentsInChildren<Korvane_UI::UIUnitOverlay>(true))
            if (o->unit.Get() == u) return o;
        return nullptr;
    }
    static bool BarsShown(const Unit* u) {
        const Korvane_UI::UIUnitOverlay* bars = BarsOf(u);
        const engine::CanvasGroup* g = bars ? bars->group.Get() : nullptr;
        return bars && bars->GetObject().ActiveInHierarchy() && g && g->Alpha() > 0.5f;
    }
    // The unit walks to a tile by its own move, and the battle settles.
    bool Walk(Unit* u, Tile* to) {
        // It walks outside its own turn here, as often as the test asks.
        u->actionRemain = 2;
        u->hasMoved = false;
        u->Move(to, true);
        return RunUntil(
            [u, to] {
                return u->tile.Get() == to && !u->inAction && TurnControl::ClearToProceed();
            },
            10.0f, kLongFrame);
    }
};

TEST_F(HostileDroneRenderTest, AHostileWalkingOutOfTheFogIsDrawnWithItsBars) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    showTutorial = false;
    ASSERT_TRUE(Launch(testing::Ground::Space, kLongFrame));
    // A hidden tile on the fog's edge, beside a tile in sight.
    Tile* hidden = nullptr;
    Tile* seen = nullptr;
    for (Tile* t : GridManager::GetTileList()) {
        if (!t || !t->walkable || t->IsVisible() || t->GetUnit()) continue;
        if (Tile* n = FreeNeighbour(t, true)) {
            hidden = t;
            seen = n;
            break;
        }
    }
    ASSERT_NE(hidden, nullptr) << "the fog has an edge";
    Unit* drone = nullptr;
    for (Unit* u : Theirs())
        if (u->unitType == Drone) drone = u;
    if (!drone) drone = Theirs().front();
    drone->SetNewTile(hidden);
    Step(testing::kBattleFrame);
    ASSERT_TRUE(drone->IsHiddenByFog()) << "it waits in the fog";

    ASSERT_TRUE(Walk(drone, seen));
    RunFor(0.3f, kLongFrame);
    EXPECT_FALSE(drone->IsHiddenByFog()) << "it stands in sight but is not drawn";
    EXPECT_TRUE(BarsShown(drone)) << "its bars stay hidden";
    DrawFrame();
    SaveScreenshot("battle_hostile_out_of_fog");

    ASSERT_TRUE(Walk(drone, hidden));
    RunFor(0.3f, kLongFrame);
    EXPECT_TRUE(drone->IsHiddenByFog()) << "it is drawn in the fog";
    EXPECT_FALSE(BarsShown(drone));
}

}  // namespace
}  // namespace Korvane
