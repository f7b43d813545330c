// The 3D hangar on the game's own hangar room: swapping bays, buying the two squad bays, paint,
// and the icon maker's frames and the unit it puts back.
#include "assets/HangarAssets.h"
#include "core/HUBHangerView.h"
#include "core/HUBMechPreview.h"
#include "core/KVIconSpriteCreator.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MechSlot.h"
#include "core/RscControl.h"
#include "presentation/ColorManager.h"
#include "presentation/TorsoRandomRotate.h"
#include "tactics/units/Unit.h"

#include "core/RosterFixture.h"
#include "platform/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Korvane {
namespace {

// Runs the hangar view over the roster fixture's player units, with a colour registry present for
// paint and bay colours.
class HUBHangerViewTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        engine::Object::Create("Colors").AddComponent<ColorManager>();
        Start();
        HangarAssets::BuildHangar(engine::Object::Create("HubRooms"));
        // A frame passes between building the room and reading the view's instance, which the
        // tests then use directly.
        Step();
        view = HUBHangerView::instance.Get();
        ASSERT_NE(view, nullptr);
    }
    // Reads the roster afresh on each call, so the same expression shows a bay's unit before and
    // after a swap. The returned shared pointer also keeps the unit alive while it changes bays.
    static std::shared_ptr<KVUnit> Slot(int i) { return KVUnitManager::GetPlayerUnitList()[i]; }
    HUBHangerView* view = nullptr;
};

TEST_F(HUBHangerViewTest, EmptyToEmptySwapsNothingAndAMechMovesToAnEmptyBay) {
    HUBHangerView::Show();
    ASSERT_TRUE(Slot(0));
    ASSERT_FALSE(Slot(8));
    ASSERT_FALSE(Slot(9));
    HUBHangerView::OnCursorDownSlot(8);
    HUBHangerView::OnCursorDownSlot(9);
    // The second click ends the selection even though there was nothing to swap; -1 means that no
    // bay is selected.
    EXPECT_EQ(view->selectedIndex, -1);
    EXPECT_FALSE(Slot(8) || Slot(9));

    const auto mech = Slot(0);
    Unit* model = view->objectList[0].Get();
    ASSERT_NE(model, nullptr);
    HUBHangerView::OnCursorDownSlot(0);
    EXPECT_TRUE(view->slotList[0]->selected);
    HUBHangerView::OnCursorDownSlot(8);
    EXPECT_EQ(Slot(8), mech);
    EXPECT_FALSE(Slot(0));
    // The same model object must turn up under the new index, so the move carries the model along
    // instead of building another.
    EXPECT_EQ(view->objectList[8].Get(), model);
    EXPECT_EQ(model->GetTransform().Position(), view->slotTList[8]->Position());
    EXPECT_FALSE(view->slotList[0]->selected);
}

TEST_F(HUBHangerViewTest, BayFourThenThreeCostOneHundredThenTwoHundredParts) {
    EXPECT_TRUE(view->slotList[3]->locked);
    EXPECT_TRUE(view->slotList[4]->locked);
    // 150 parts cover the first price of 100 but leave 50, too few for the second price of 200.
    RscControl::parts = 150;
    HUBHangerView::UnlockSlot(4);
    EXPECT_EQ(HUBHangerView::GetUnlockCost(), 100);
    HUBHangerView::ConfirmUnlockSlot();
    EXPECT_FALSE(view->slotList[4]->locked);
    EXPECT_EQ(RscControl::GetParts(), 50);
    // Short of parts for the second: nothing changes.
    HUBHangerView::UnlockSlot(3);
    // The price follows how many bays were bought before, not the bay's number: bay 4 cost 100 as
    // the first, so bay 3 now costs 200.
    EXPECT_EQ(HUBHangerView::GetUnlockCost(), 200);
    HUBHangerView::ConfirmUnlockSlot();
    EXPECT_TRUE(view->slotList[3]->locked);
    EXPECT_EQ(RscControl::GetParts(), 50);
    RscControl::parts = 200;
    // Confirms without choosing the bay again: the refused purchase left bay 3 pending, so adding
    // parts is enough.
    HUBHangerView::ConfirmUnlockSlot();
    EXPECT_FALSE(view->slotList[3]->locked);
    EXPECT_EQ(RscControl::GetParts(), 0);
    EXPECT_TRUE(KVUnitManager::GetLockedSlot().empty());
    // The locked grey gave way to the bay's colour.
    EXPECT_EQ(view->slotList[3]->matList.front()->Color(),
              glm::vec4(1.0f, 0.7843137f, 0.5111111f, 1.0f));
}

TEST_F(HUBHangerViewTest, PaintJobsGiveTheSecondColour) {
    HUBHangerView::Show();
    const auto mech = Slot(0);
    Unit* model = view->objectList[0].Get();
    ASSERT_TRUE(mech && model && !model->allRendererList.empty());
    mech->color1 = 3;
    mech->color2 = 7;
    const glm::vec4 c1 = ColorManager::GetColor(3), c2 = ColorManager::GetColor(7);
    // Single repeats the first colour, Dual takes the unit's own second one, and Alt darkens the
    // first by 0.15 per channel with a floor of 0. A channel of 0.60 becomes 0.45 and one of 0.10
    // becomes 0, while alpha keeps its value.
    const struct {
        KVUnit::_PaintJob job;
        glm::vec4 second;
    } cases[] = {
        {KVUnit::Single, c1},
        {KVUnit::Dual, c2},
        {KVUnit::Alt, glm::max(c1 - glm::vec4(0.15f, 0.15f, 0.15f, 0.0f), glm::vec4(0.0f))}};
    for (const auto& c : cases) {
        mech->paintJob = c.job;
        // Setting the paint job changes only the unit's data; this call carries it over to the
        // model's materials.
        HUBHangerView::UpdateUnitColor();
        engine::Material& m = model->allRendererList.front()->GetMaterial();
        EXPECT_EQ(m.GetColor("_Color1"), c1) << c.job;
        const glm::vec4 second = m.GetColor("_Color2");
        // Only red, green and blue are compared, with a small tolerance for the subtraction in the
        // Alt case.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(second[k], c.second[k], 1e-4f) << c.job;
    }
}

// Needs the icon stage but no hangar, so the icon maker is tested without the view.
class IconMakerTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        Start();
        HangarAssets::BuildIconStage();
        Step();
    }
};

TEST_F(IconMakerTest, FiveFramesWithASilhouetteAndThreeWithout) {
    const auto chassis = Chassis(0);
    ASSERT_TRUE(chassis);
    // The icon is read the frame after the model is placed, the silhouette two frames later; five
    // frames pass in all with it.
    for (bool unknown : {true, false}) {
        // Clears both sprites so that the second pass cannot succeed on icons left by the first.
        chassis->icon = nullptr;
        chassis->unknownIcon = nullptr;
        KVIconSpriteCreator::AssignIconToMech(chassis, unknown);
        EXPECT_FALSE(chassis->icon) << unknown;
        Step();
        EXPECT_TRUE(chassis->icon) << unknown;
        Step();
        EXPECT_FALSE(chassis->unknownIcon) << unknown;
        Step();
        // This is the third frame, two after the icon. The silhouette must exist now if it was
        // asked for and stay empty otherwise.
        EXPECT_EQ(static_cast<bool>(chassis->unknownIcon), unknown);
        // The last two of the five frames let the job run out before the next pass places a model
        // on the stage.
        Step();
        Step();
    }
}

TEST_F(IconMakerTest, TheUnitStandsWhereItStoodWithItsTorsoTurningAgain) {
    ASSERT_TRUE(Chassis(0) && Chassis(0)->unitTemplate);
    engine::Object& obj = engine::Object::Instantiate(Chassis(0)->unitTemplate->GetObject());
    obj.SetActive(true);
    // A position away from the origin, so a unit left on the stage or reset to zero would fail the
    // comparison below.
    obj.GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
    Unit& unit = *obj.GetComponent<Unit>();
    // The turning torso has to be on the unit before the icon is made, since the test checks that
    // it is enabled again afterwards.
    engine::Object& torsoObj = engine::Object::Create("Torso", &obj.GetTransform());
    auto& torso = torsoObj.AddComponent<TorsoRandomRotate>();
    const glm::vec3 pos = obj.GetTransform().Position();
    const glm::quat rot = obj.GetTransform().Rotation();
    bool done = false;
    // AssignIcon spans several frames, so it is awaited inside a routine on the unit, and the flag
    // tells the test when it has finished. The routine writes to locals of this test, so the test
    // waits for it before going on.
    obj.GetComponent<Unit>()->StartRoutine([&]() -> engine::Routine {
        co_await KVIconSpriteCreator::AssignIcon(&unit);
        done = true;
    });
    ASSERT_TRUE(RunUntil([&] { return done; }, 1.0f));
    EXPECT_TRUE(unit.iconSprite);
    // Exact equality is intended: the saved position and rotation must come back unchanged, not
    // merely close.
    EXPECT_EQ(obj.GetTransform().Position(), pos);
    EXPECT_EQ(obj.GetTransform().Rotation(), rot);
    EXPECT_TRUE(torso.IsEnabled());
}

}  // namespace
}  // namespace Korvane
