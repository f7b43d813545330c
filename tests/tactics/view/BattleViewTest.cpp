// The battle's view pieces on a real grid with the game's own view objects: marker pools, the
// cursor, fog and cover markers, the route line, the hostile ring and the camera rig's touches.
#include "assets/BattleViewAssets.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/AStar.h"
#include "tactics/view/CameraControl.h"
#include "tactics/view/HostileIndicator.h"
#include "tactics/view/OverlayManager.h"
#include "tactics/view/RouteIndicatorControl.h"
#include "tactics/view/RouteIndicatorItem.h"

#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tactics/grid/GridFixture.h"

namespace Korvane::grid_test {
namespace {

using Pool = OverlayManager::Pool;

// ActiveSelf reads the marker's own switch, so the count is of markers switched on. It is compared
// with the pool's size, which also includes hidden markers kept for reuse.
int Shown(const Pool& pool) {
    int n = 0;
    for (const auto& m : pool)
        if (m && m->GetObject().ActiveSelf()) ++n;
    return n;
}

class BattleViewTest : public GridFixture {
protected:
    // The two switches are set before the grid and the view objects are made, since these decide
    // then whether to create fog and cover markers. The step comes before the instances are read.
    // The tile size of 1.5 is the number the scale checks further down expect.
    void Build(bool fog = false, bool cover = false) {
        control->enableFogOfWar = fog;
        control->enableCover = cover;
        MakeGrid(1.5f);
        BattleViewAssets::Build(*battle, *manager);
        Step();
        om = OverlayManager::instance.Get();
        rig = CameraControl::instance.Get();
    }
    // Consecutive grid indices from first on: Tiles(10, 27) gives tiles 10 to 36.
    static std::vector<Tile*> Tiles(int first, int count) {
        std::vector<Tile*> out;
        for (int i = first; i < first + count; ++i) out.push_back(T(i));
        return out;
    }
    // Both pointers are null until Build has run. They belong to the battle, so a test that starts
    // a new one has to call Build again before using them.
    OverlayManager* om = nullptr;
    CameraControl* rig = nullptr;
};

TEST_F(BattleViewTest, APoolGrowsByCopiesOfItsFirstMarkerAndNeverShrinks) {
    Build();
    ASSERT_EQ(om->moveableIndicatorList.size(), 20u);
    // 27 tiles against 20 markers: the pool has to add seven to show them all.
    OverlayManager::ShowMoveableIndicator(Tiles(10, 27));
    EXPECT_EQ(om->moveableIndicatorList.size(), 27u);
    EXPECT_EQ(Shown(om->moveableIndicatorList), 27);
    RunFor(0.3f);
    // Grown in to the tile size.
    EXPECT_FLOAT_EQ(om->moveableIndicatorList[26]->LocalScale().x, 1.5f);
    OverlayManager::ShowMoveableIndicator(Tiles(40, 5));
    EXPECT_EQ(om->moveableIndicatorList.size(), 27u);
    EXPECT_EQ(Shown(om->moveableIndicatorList), 27);  // the caller hides the pool first
    // Slot 20 got tile 10 + 20 = 30 from the first call. The second call had five tiles and wrote
    // slots 0 to 4, so this one still stands where it was.
    EXPECT_EQ(om->moveableIndicatorList[20]->Position(), T(30)->GetPos());
}

TEST_F(BattleViewTest, ASkippedTileKeepsItsMarkerAsItWas) {
    Build();
    OverlayManager::ShowAbilityRangeIndicator(Tiles(20, 4));
    // Markers are matched to tiles by position in the list, so slot 2 stands on tile 22 after the
    // first call.
    const glm::vec3 before = om->abRangeIndicatorList[2]->Position();
    T(51)->walkable = false;
    // Tile 51 is third in the list and not walkable, so slot 2 is passed over. Tile 52 still takes
    // slot 3: a skipped tile uses up its slot, and the later ones don't move up.
    OverlayManager::ShowAbilityRangeIndicator({T(49), T(50), T(51), T(52)});
    EXPECT_EQ(om->abRangeIndicatorList[2]->Position(), before);
    EXPECT_EQ(om->abRangeIndicatorList[3]->Position(), T(52)->GetPos());
    // One target tile leaves the area marker where it waits.
    const glm::vec3 aoe = om->aoeIndicator->Position();
    OverlayManager::ShowAbilityTargetIndicator({T(49)});
    EXPECT_EQ(om->aoeIndicator->Position(), aoe);
    OverlayManager::ShowAbilityTargetIndicator({T(49), T(50)});
    EXPECT_EQ(om->aoeIndicator->Position(), T(50)->GetPos());
}

TEST_F(BattleViewTest, TheCursorKindFollowsTheFactionOnTheTile) {
    Build();
    PlaceUnit(30, 0);
    PlaceUnit(31, 1);
    // An empty tile, one with a unit of faction 0 and one with a unit of faction 1. Only the last
    // asks for the attack cursor; the empty tile shares the other one.
    const struct {
        int tile;
        bool attack;
    } cases[] = {{29, false}, {30, false}, {31, true}};
    for (const auto& c : cases) {
        OverlayManager::SetTileCursor(T(c.tile));
        EXPECT_EQ(om->cursorIndicatorH->GetObject().ActiveSelf(), c.attack) << c.tile;
        EXPECT_EQ(om->cursorIndicatorF->GetObject().ActiveSelf(), !c.attack) << c.tile;
        // Checked in the attack case too, where this cursor is hidden: it follows the tile all the
        // same, raised by 0.05 above it.
        EXPECT_FLOAT_EQ(om->cursorIndicatorF->Position().y, T(c.tile)->GetPos().y + 0.05f);
    }
}

TEST_F(BattleViewTest, FogAndCoverMarkersOnlyWhenSwitchedOn) {
    Build(false, false);
    EXPECT_TRUE(om->coverOverlayHList.empty());
    for (Tile* t : GridManager::GetTileList()) EXPECT_FALSE(t->fogOfWarObj);
    NewBattle();
    Build(true, true);
    // No cover has been shown yet, so the five markers are there from the start. A sixth entry on
    // one tile is the first that needs the pool to grow.
    EXPECT_EQ(om->coverOverlayFList.size(), 5u);
    for (Tile* t : GridManager::GetTileList()) EXPECT_TRUE(t->fogOfWarObj);
}

TEST_F(BattleViewTest, ASixthCoverEntryGetsItsOwnMarker) {
    Build(false, true);
    Tile* t = T(48);
    // Replaces whatever cover the grid found on the tile, so that the count of six is exact. Each
    // entry gets its own position, which lets the check below tell the sixth marker from the other
    // five.
    t->coverList.assign(6, CoverSystem::Cover{});
    for (std::size_t i = 0; i < 6; ++i) {
        t->coverList[i].type = _CoverType::Full;
        t->coverList[i].overlayPos = t->GetPos() + glm::vec3(static_cast<float>(i), 0.0f, 0.0f);
    }
    OverlayManager::ShowCoverOverlay(t);
    ASSERT_EQ(om->coverOverlayFList.size(), 6u);
    EXPECT_EQ(Shown(om->coverOverlayFList), 6);
    EXPECT_EQ(om->coverOverlayFList[5]->Position(), t->coverList[5].overlayPos);
    OverlayManager::HideCoverOverlay();
    EXPECT_EQ(Shown(om->coverOverlayFList), 0);
}

TEST_F(BattleViewTest, TheHostileRingReplaysEachTimeItIsShown) {
    Build();
    // The second round starts from what the first left behind, a ring already at 1.5. If showing
    // it did not restart the animation, the check for a ring still larger than the tile would fail
    // there.
    for (int round = 0; round < 2; ++round) {
        OverlayManager::ShowHostileIndicator({T(50)});
        auto* hi = om->hostileIndicatorList[0]->GetObject().GetComponent<HostileIndicator>();
        ASSERT_NE(hi, nullptr);
        // One short step lands in the middle of the animation; the 0.3 seconds after it are enough
        // to finish it.
        Step(0.05f);
        EXPECT_GT(hi->tileHighlightT->LocalScale().x, 1.5f) << round;  // still shrinking
        RunFor(0.3f, 0.05f);
        EXPECT_FLOAT_EQ(hi->tileHighlightT->LocalScale().x, 1.5f) << round;
        EXPECT_FLOAT_EQ(hi->matHighlightT->GetColor("_TintColor").a, 0.5f) << round;
        OverlayManager::ClearHostileIndicator();
    }
}

// ---- Route ---------------------------------------------------------------------------------

class RouteTest : public BattleViewTest {
protected:
    int Pieces() const {
        int n = 0;
        for (const auto& p : RouteIndicatorControl::instance->routeConnectorList)
            if (p && p->GetObject().ActiveSelf()) ++n;
        return n;
    }
    Unit* me = nullptr;
};

TEST_F(RouteTest, CornerPointsKeepAStraightStretchAsOneSegment) {
    Build();
    // Down one column: one segment; then along a row: two.
    EXPECT_EQ(RouteIndicatorControl::CornerPoints({T(48), T(49), T(50), T(51)}).size(), 2u);
    // The two ends and the one turn: 48 to 49 steps by 1, then 57 and 65 step by 8, so the points
    // are 48, 49 and 65. Tile 57 lies on the straight stretch and drops out.
    EXPECT_EQ(RouteIndicatorControl::CornerPoints({T(48), T(49), T(57), T(65)}).size(), 3u);
}

TEST_F(RouteTest, ARouteIsDrawnTheFrameAfterAndNotWhenClearedMeanwhile) {
    Build();
    me = &PlaceUnit(48, 0);
    GameControl::selectedUnit = me;
    GridManager::SelectUnit(me);
    ASSERT_EQ(RouteIndicatorControl::instance->routeConnectorList.size(), 10u);
    // Hovering only asks for the route. The pieces appear in the next step, so the count is still
    // 0 right after the call.
    Dravik::OnHoverTile(T(50));
    EXPECT_EQ(Pieces(), 0);
    Step();
    EXPECT_EQ(Pieces(), 1);
    // The second call comes before the step that would draw, so it has to cancel the waiting route
    // as well as take away the piece already shown.
    Dravik::OnHoverTile(T(50));
    Dravik::OnHoverTile(nullptr);
    Step();
    EXPECT_EQ(Pieces(), 0);
    // During an action nothing is drawn.
    TurnControl::actionInProgress = 1;
    Dravik::OnHoverTile(T(50));
    Step();
    EXPECT_EQ(Pieces(), 0);
    // The counter is static and would outlive this test, so it is put back by hand.
    TurnControl::actionInProgress = 0;
}

TEST_F(RouteTest, APoolOfOnePieceGrowsToDrawALongRouteWhole) {
    Build();
    auto& list = RouteIndicatorControl::instance->routeConnectorList;
    // The objects are destroyed while the list still points to them, and only then are the slots
    // dropped. The first piece stays, leaving a pool of one to grow from.
    for (std::size_t i = 1; i < list.size(); ++i) engine::Object::DestroyNow(&list[i]->GetObject());
    list.resize(1);
    me = &PlaceUnit(48, 0);
    // Set before the grid selects the unit, so that the selection already counts with six steps.
    // The destination is three columns and two tiles away, five steps along the grid.
    me->moveRange = 6;
    GameControl::selectedUnit = me;
    GridManager::SelectUnit(me);
    // A zig-zag of several corners.
    Tile* dest = T(48 + 8 * 3 + 2);
    ASSERT_TRUE(GridManager::CanMoveToTile(dest));
    Dravik::OnHoverTile(dest);
    Step();
    const auto path = AStar::SearchWalkableTile(me->tile.Get(), dest);
    // The search result leaves out the tile the unit stands on, while the line begins there, so it
    // is put in front. A line through n points takes n - 1 pieces.
    std::vector<Tile*> full{me->tile.Get()};
    full.insert(full.end(), path.begin(), path.end());
    const auto points = RouteIndicatorControl::CornerPoints(full);
    EXPECT_GE(list.size(), points.size() - 1);
    EXPECT_EQ(Pieces(), static_cast<int>(points.size()) - 1);
}

// ---- Camera --------------------------------------------------------------------------------

class CameraTest : public BattleViewTest {
protected:
    // The event is only queued; the rig sees it in the next Step, so several fingers can act in
    // one frame.
    static void Touch(engine::InputEvent e) { engine::Input::Queue(e); }
};

TEST_F(CameraTest, OneFingerPansFromItsSecondMoveAndGlidesOnWithDecay) {
    Build();
    const glm::vec3 start = rig->GetTransform().Position();
    Touch(engine::InputEvent::TouchDown(0, {600, 300}));
    Step();
    Touch(engine::InputEvent::TouchMove(0, {620, 300}));
    Step();
    EXPECT_EQ(rig->GetTransform().Position(), start);  // the first move only records
    Touch(engine::InputEvent::TouchMove(0, {640, 300}));
    Step();
    EXPECT_NE(rig->GetTransform().Position(), start);
    Touch(engine::InputEvent::TouchUp(0, {640, 300}));
    Step();
    const float before = rig->moveMagnitude;
    Step();
    // Each step takes off ten times deltaT of the speed: with a deltaT of 0.02, 0.8 of it would be
    // left.
    EXPECT_NEAR(rig->moveMagnitude, before * (1.0f - 10.0f * rig->deltaT), 1e-5f);
    // Three fingers start nothing and reset the reference; the glide goes on decaying.
    for (int f = 0; f < 3; ++f) Touch(engine::InputEvent::TouchDown(f, {300.0f + 50 * f, 300}));
    Step();
    for (int f = 0; f < 3; ++f) Touch(engine::InputEvent::TouchMove(f, {330.0f + 50 * f, 330}));
    const float glide = rig->moveMagnitude;
    Step();
    EXPECT_LT(rig->moveMagnitude, glide);
    EXPECT_EQ(rig->lastTouchPos, CameraControl::kNoTouch);
    EXPECT_EQ(rig->touchZoomSpeed, 0.0f);
}

TEST_F(CameraTest, APinchAlongOneLineZoomsAndATurnedOneLeavesTheRate) {
    Build();
    struct Case {
        glm::vec2 a0, b0, a1, b1;
        bool zooms;
    };
    // In the first case the fingers go from 200 to 240 pixels apart on the same horizontal, which
    // gives a rate above zero.
    const Case cases[] = {
        {{500, 300}, {700, 300}, {480, 300}, {720, 300}, true},   // apart along one line
        {{500, 300}, {700, 300}, {600, 200}, {600, 400}, false},  // the line turns 90 degrees
    };
    for (const Case& c : cases) {
        rig->touchZoomSpeed = 0.0f;
        Touch(engine::InputEvent::TouchDown(0, c.a0));
        Touch(engine::InputEvent::TouchDown(1, c.b0));
        Step();
        Touch(engine::InputEvent::TouchMove(0, c.a1));
        Touch(engine::InputEvent::TouchMove(1, c.b1));
        Step();
        if (c.zooms)
            EXPECT_GT(rig->touchZoomSpeed, 0.0f);
        else
            EXPECT_EQ(rig->touchZoomSpeed, 0.0f);
        // Both fingers are lifted and a step is run, so that the next case can press the same two
        // ids afresh.
        Touch(engine::InputEvent::TouchUp(0, c.a1));
        Touch(engine::InputEvent::TouchUp(1, c.b1));
        Step();
    }
}

TEST_F(CameraTest, PausedTimeStillPansAndFullZoomOutPinsThePivot) {
    Build();
    engine::Time::SetTimeScale(0.0f);
    rig->moveDir = {1.0f, 0.0f, 0.0f};
    rig->moveMagnitude = 2.0f;
    rig->minPosX = rig->minPosZ = -10.0f;
    const glm::vec3 start = rig->GetTransform().Position();
    Step();
    // With the time scale at 0 the rig falls back on a step of 0.015, which is what keeps the pan
    // moving.
    EXPECT_FLOAT_EQ(rig->deltaT, 0.015f);
    EXPECT_NE(rig->GetTransform().Position(), start);
    // The time scale is global, so it is restored before the zoom part and for later tests.
    engine::Time::SetTimeScale(1.0f);
    // Fully zoomed out the pan box closes on the origin.
    rig->currentZoom = -rig->maxZoomDistance;
    rig->camT->SetLocalPosition({0.0f, 0.0f, -rig->maxZoomDistance});
    rig->GetTransform().SetPosition({3.0f, 0.0f, 2.0f});
    Step();
    EXPECT_FLOAT_EQ(rig->GetTransform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(rig->GetTransform().Position().z, 0.0f);
}

TEST_F(CameraTest, ActionCameraChanceZeroNeverAndMinusOneAboutHalfAndOneAtATime) {
    Build();
    engine::Object::Create("Turns", &battle->GetTransform()).AddComponent<TurnControl>();
    Unit& shooter = PlaceUnit(48, 0);
    int started = 0;
    for (int i = 0; i < 200; ++i) {
        rig->OnActionCam(&shooter, T(60)->GetPos(), 0.0f);
        started += rig->actionCamInProgress ? 1 : 0;
    }
    EXPECT_EQ(started, 0);
    int halves = 0;
    for (int i = 0; i < 100; ++i) {
        // The draw is looked at in advance and the state put back, so OnActionCam draws the same
        // number. Each outcome can then be checked exactly: a chance of -1 starts the camera when
        // the draw is below 0.5.
        const auto state = engine::Random::GetState();
        const bool below = engine::Random::Range(0.0f, 1.0f) < 0.5f;
        engine::Random::SetState(state);
        rig->OnActionCam(&shooter, T(60)->GetPos(), -1.0f);
        EXPECT_EQ(rig->actionCamInProgress, below);
        halves += below ? 1 : 0;
        if (rig->actionCamInProgress) {
            // A second request while it runs is ignored: no draw, no second hold.
            const auto before = engine::Random::GetState();
            // A chance of 1 would start the camera if the request were considered, so an unchanged
            // random state and a count still at 1 show that it was turned away before the draw.
            rig->OnActionCam(&shooter, T(60)->GetPos(), 1.0f);
            EXPECT_EQ(engine::Random::GetState(), before);
            EXPECT_EQ(TurnControl::actionInProgress, 1);
            const glm::vec3 pivot = rig->GetTransform().Position();
            ASSERT_TRUE(RunUntil([this] { return !rig->actionCamInProgress; }, 5.0f));
            Step();
            EXPECT_EQ(TurnControl::actionInProgress, 0);
            EXPECT_EQ(rig->GetTransform().Position(), pivot);  // the view it found
        }
    }
    // A hundred even draws average 50 with a standard deviation of 5, so these bounds lie four
    // deviations out on either side.
    EXPECT_GT(halves, 30);
    EXPECT_LT(halves, 70);
}

}  // namespace
}  // namespace Korvane::grid_test
