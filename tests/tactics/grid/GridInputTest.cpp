// The grid's input: picking around a tile's centre, presses that select, arm and then run
// orders, the presses that give no order, and the fog's effect on the attack preview.
#include "assets/BattleViewAssets.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/units/AbilityManager.h"
#include "tactics/view/OverlayManager.h"

#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "tactics/grid/GridFixture.h"

namespace Korvane::grid_test {
namespace {

// Drives the grid's press and pointer handling with a battle view in place, and checks how the
// selected unit responds. SetUp lays the grid, builds the view over it and puts a player unit on
// tile 48, the grid's centre. Presses arrive by two routes: OnTile names the tile directly, while
// PointAt moves the mouse so that OnCursorDown acts on the hovered tile. A first press arms an
// order and a second press on the same tile carries it out. The turn, phase and target-mode flags
// are static, so tests that change them put them back.
class GridInputTest : public GridFixture {
protected:
    // The order matters: the view is built on the battle object and the manager, which exist only
    // after the first two calls, and PlaceUnit looks up tile 48 in the finished grid.
    void SetUp() override {
        GridFixture::SetUp();
        MakeGrid(1.5f);
        BattleViewAssets::Build(*battle, *manager);
        Step();  // the battle objects' first frame
        factions->selectedFactionID = 0;
        me = &PlaceUnit(48, 0);
        Select(me);
    }

    // Sets the selection in both places, so the game's selected unit is the one whose walkable and
    // attackable sets the grid holds.
    static void Select(Unit* u) {
        GameControl::selectedUnit = u;
        GridManager::SelectUnit(u);
    }
    // The confirm marker is the visible sign that a first press is waiting for its second.
    bool Armed() const { return manager->highlightConfirmOrder->ActiveSelf(); }
    // Counts the preview's markers by their own active flag; empty list entries are skipped.
    static int ShownHostileMarkers() {
        int n = 0;
        for (const auto& m : OverlayManager::instance->hostileIndicatorList)
            if (m && m->GetObject().ActiveSelf()) ++n;
        return n;
    }
    // The mouse over a world point, as the battle camera sees it.
    void PointAt(const glm::vec3& world) {
        // The move is only queued, so a frame must be stepped before the hovered tile follows the
        // pointer.
        const glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        engine::Input::Queue(engine::InputEvent::MouseMove({s.x, s.y}));
        Step();
    }

    Unit* me = nullptr;
};

// Arming belongs to a tile, not to the selection: pressing B while A is armed shifts the marker to
// B instead of moving the unit. Both tiles are neighbours of 48.
TEST_F(GridInputTest, PressesOnAThenBThenBMoveToB) {
    const int a = 49, b = 56;
    ASSERT_TRUE(GridManager::CanMoveToTile(T(a)));
    ASSERT_TRUE(GridManager::CanMoveToTile(T(b)));
    GridManager::OnTile(T(a));
    EXPECT_TRUE(Armed());
    GridManager::OnTile(T(b));
    EXPECT_TRUE(Armed());
    EXPECT_EQ(manager->highlightConfirmOrder->GetTransform().Position(), T(b)->GetPos());
    EXPECT_EQ(me->tile.Get(), T(48));  // nothing moved yet
    GridManager::OnTile(T(b));
    EXPECT_FALSE(Armed());
    // The move takes several frames, so arrival is awaited; the current and hovered tiles are
    // checked after it.
    EXPECT_TRUE(RunUntil([&] { return me->tile.Get() == T(b); }, 10.0f));
    EXPECT_EQ(manager->currentTile.Get(), nullptr);
    EXPECT_EQ(manager->hoveredTile.Get(), nullptr);
}

TEST_F(GridInputTest, OwnUnitIsSelectedAtOnceAndAHostileOutOfReachOnlyShown) {
    Unit& other = PlaceUnit(60, 0);
    GridManager::OnTile(T(60));
    EXPECT_EQ(GameControl::GetSelectedUnit(), &other);
    EXPECT_FALSE(Armed());
    // Unit 60 is selected by now, so reach counts from there: tile 88 is seven steps away. The
    // press must neither arm an order nor change the selection.
    PlaceUnit(96 - 8, 1);  // far away: not attackable
    GridManager::OnTile(T(88));
    EXPECT_EQ(GameControl::GetSelectedUnit(), &other);
    EXPECT_FALSE(Armed());
}

TEST_F(GridInputTest, NoOrderDuringAnActionTheEnemysTurnOverTheInterfaceOrAfterTheEnd) {
    const int target = 49;
    struct Case {
        const char* name;
        std::function<void()> set, undo;
        // True sends the presses through the mouse and OnCursorDown; false calls OnTile directly.
        bool throughPointer;
    };
    const std::vector<Case> cases = {
        {"action", [] { TurnControl::actionInProgress = 1; },
         [] { TurnControl::actionInProgress = 0; }, false},
        {"enemy turn", [this] { factions->selectedFactionID = 1; },
         [this] { factions->selectedFactionID = 0; }, false},
        {"interface",
         [] { engine::Input::SetOverUIQuery([](int, const glm::vec2&) { return true; }); },
         [] { engine::Input::SetOverUIQuery(nullptr); }, true},
        {"over", [] { GameControl::gamePhase = _GamePhase::Over; },
         [] { GameControl::gamePhase = _GamePhase::Play; }, true},
    };
    for (const Case& c : cases) {
        c.set();
        // Two presses are needed, because one would leave the unit in place even where orders are
        // allowed.
        for (int press = 0; press < 2; ++press) {
            if (c.throughPointer) {
                PointAt(T(target)->GetPos());
                GridManager::OnCursorDown(-1);
            } else {
                GridManager::OnTile(T(target));
            }
        }
        EXPECT_EQ(me->tile.Get(), T(48)) << c.name;
        EXPECT_EQ(me->actionRemain, 2) << c.name;
        // Lifts this block before the next case, so that each condition is tested alone and the
        // final presses can succeed.
        c.undo();
    }
    // Once allowed, the same presses through the pointer move the unit.
    for (int press = 0; press < 2; ++press) {
        PointAt(T(target)->GetPos());
        ASSERT_EQ(GridManager::GetHoveredTile(), T(target));
        GridManager::OnCursorDown(-1);
    }
    // Proves that tile 49 was reachable all along, so the refusals above came from the conditions.
    EXPECT_TRUE(RunUntil([&] { return me->tile.Get() == T(target); }, 10.0f));
}

TEST_F(GridInputTest, APointBelongsToATileWithinItsInnerCircleOnly) {
    // Radius 0.865 x 1.5 x 0.5 = 0.64875 around the centre.
    const glm::vec3 c = T(48)->GetPos();
    // A corner lies 0.75 from the centre, outside the circle, while {0.4, 0.45} is about 0.60 away
    // and inside it.
    const struct {
        glm::vec3 offset;
        bool found;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f}, true},        {{0.55f, 0.0f, 0.0f}, true},
        {{0.0f, 0.0f, -0.64f}, true},      {{0.0f, 0.0f, 0.64f}, true},
        {{0.4f, 0.0f, 0.45f}, true},       {{0.75f, 0.0f, 0.0f}, false},  // the hexagon's corner
        {{-0.375f, 0.0f, 0.6495f}, false},                                // another corner
    };
    for (const auto& k : cases) {
        Tile* t = GridManager::GetTileOnPos(c + k.offset);
        EXPECT_EQ(t == T(48), k.found) << k.offset.x << "," << k.offset.z;
        // A corner is as far from the adjoining tiles' centres, so the answer must be no tile at
        // all, not a neighbour.
        if (!k.found) {
            EXPECT_EQ(t, nullptr) << k.offset.x << "," << k.offset.z;
        }
    }
    // Through the camera: the pointer over the centre finds the tile, over a corner none.
    PointAt(c);
    EXPECT_EQ(GridManager::GetHoveredTile(), T(48));
    PointAt(c + glm::vec3(0.75f, 0.0f, 0.0f));
    EXPECT_EQ(GridManager::GetHoveredTile(), nullptr);
}

TEST_F(GridInputTest, AHostileHiddenByFogIsAttackableButLeftOutOfThePreview) {
    Unit& hidden = PlaceUnit(50, 1);
    // Hidden before the selection is made again, so the sets are computed with the fog flag
    // already in place.
    T(50)->visible = false;
    Select(me);
    ASSERT_TRUE(GridManager::CanAttackTile(T(50)));
    // Hovering a walkable tile from which the hidden hostile is in reach.
    Tile* from = T(49);
    ASSERT_TRUE(GridManager::CanMoveToTile(from));
    ASSERT_FALSE(from->GetHostileInRange().empty());
    GridManager::NewHoveredTile(from);
    EXPECT_EQ(ShownHostileMarkers(), 0);
    EXPECT_EQ(from->GetHostileInRange().size(), 1u);  // the tile's own list stays whole
    // Two presses on its tile attack it.
    GridManager::ClearHoveredTile();
    GridManager::OnTile(T(50));
    // The first press only arms, so both actions remain; the second spends them at once, without a
    // frame being stepped.
    EXPECT_EQ(me->actionRemain, 2);
    GridManager::OnTile(T(50));
    EXPECT_EQ(me->actionRemain, 0);
    (void)hidden;
}

TEST_F(GridInputTest, TargetModeHandsTheSecondPressToTheAbility) {
    std::vector<Tile*> selected;
    // The callback holds a reference to the local list, so target mode must be cleared before the
    // test returns.
    GridManager::AbilityTargetSelectMode([&](Tile* t) { selected.push_back(t); }, nullptr, nullptr);
    AbilityManager::targetMode = true;
    PointAt(T(60)->GetPos());
    GridManager::OnCursorDown(-1);
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(Armed());
    GridManager::OnCursorDown(-1);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], T(60));
    AbilityManager::targetMode = false;
    GridManager::ClearTargetSelectMode();
}

}  // namespace
}  // namespace Korvane::grid_test
