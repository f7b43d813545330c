// The crew tab as the player works it, through the window's own events: the tab opened, a card
// dragged to the front of the logistic department, a card hovered for its tooltip, a course
// chosen and confirmed, a member dismissed, a finished course bringing up the perk choice, and
// the inventory tab with a tile selected; with pictures of each screen on the way.
#include "assets/GameSceneBuilder.h"
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVCrewPerk.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/_CPerkType.h"
#include "platform/render/RenderTest.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UITutorial.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBCrew.h"
#include "ui/hub/UIHUBCrewChoosePerk.h"
#include "ui/hub/UIHUBCrewListRemove.h"
#include "ui/hub/UIHUBCrewListTraining.h"
#include "ui/hub/UIHUBInventory.h"
#include "ui/hub/UITooltipCrew.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/PushedInput.h"
#include "support/ScreenPoint.h"

#include <memory>
#include <string>

namespace {

using Korvane::_CPerkType;
using Korvane::_CrewAssignment;
using Korvane::KVCrewManager;
using Korvane::KVCrewPerk;
using Korvane::testing::PushedInput;
using Korvane::testing::ScreenCentre;
using namespace Korvane_UI;

constexpr float kFrame = 1.0f / 30.0f;

class CrewClickThroughTest : public RenderTest {
protected:
    CrewClickThroughTest() : RenderTest(Steps::DrawNothing) {}

    void Click(const engine::Object& obj) {
        PushedInput::ClickOverFrames(ScreenCentre(obj), [this] { Step(kFrame); });
    }
    void Click(const UIButton& b) {
        ASSERT_TRUE(b.rootObj);
        ASSERT_TRUE(b.rootObj->ActiveInHierarchy()) << b.rootObj->Name();
        Click(*b.rootObj);
    }
    static bool IsOpen(const UIScreen* s) {
        return s && s->canvasGroup->Interactable() && s->thisObj->ActiveSelf();
    }
    static std::shared_ptr<Korvane::KVCrew> Member(int i) { return KVCrewManager::GetCrew(i); }
};

TEST_F(CrewClickThroughTest, FromTheCrewTabToTheInventory) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::Time::SetFixedDeltaTime(0.02f);
    Korvane::MainControl::startNewGame = true;
    Korvane::GameSceneBuilder::Build();
    ASSERT_TRUE(RunUntil([] { return UIEncounter::IsShowing(); }, 3.0f, kFrame));
    UIEncounter::Hide();
    RunFor(0.3f, kFrame);
    UITutorial::SetShowTutorial(false);
    UITutorial::Hide();

    // The starting four, one of them already running logistics with a perk of it.
    ASSERT_EQ(KVCrewManager::GetCrewCount(), 4);
    Member(1)->perkList = {KVCrewPerk(static_cast<int>(_CPerkType::Greedy))};
    KVCrewManager::AssignCrew(Member(1), _CrewAssignment::Logistic, 0, false);
    Member(0)->perkList = {KVCrewPerk(static_cast<int>(_CPerkType::Trainer)),
                           KVCrewPerk(static_cast<int>(_CPerkType::RadarOperator))};
    Member(0)->SortPerkList();
    Korvane::RscControl::credits = 500;
    Korvane::MainControl::SetPlayerFaction(1);

    UIHUB::Show();
    RunFor(0.5f, kFrame);
    // Frames laid out but not drawn; the pictures draw their own.
    ASSERT_TRUE(PushedInput::Install(false));
    UIHUB* hub = UIHUB::instance.Get();
    ASSERT_NE(hub, nullptr);
    UIHUBCrew* board = UIHUBCrew::instance.Get();
    ASSERT_NE(board, nullptr);

    // The crew tab.
    Click(hub->buttonCrew);
    RunFor(0.5f, kFrame);
    ASSERT_TRUE(IsOpen(board));
    ASSERT_EQ(board->unassignedList[0].label->GetText(), Member(0)->name);

    // The first unassigned card dragged to the front of the logistic department: pressed, moved
    // over frames to just left of the officer's card, released.
    const glm::vec2 from = ScreenCentre(*board->unassignedList[0].rootObj);
    const engine::UiRect officer =
        board->logisticList[0].rootObj->GetComponent<engine::RectTransform>()->ScreenBounds();
    const glm::vec2 to{officer.x - 4.0f, officer.y + officer.height / 2};
    PushedInput::Move(from);
    Step(kFrame);
    PushedInput::Button(from, true);
    Step(kFrame);
    for (int i = 1; i <= 10; ++i) {
        PushedInput::Move(from + (to - from) * (static_cast<float>(i) / 10.0f));
        Step(kFrame);
    }
    EXPECT_TRUE(board->draggingInProgress);
    engine::Transform* dummy = board->slotLogistic.rootT->Find("HoverDummy");
    ASSERT_NE(dummy, nullptr);
    EXPECT_TRUE(dummy->GetObject().ActiveSelf()) << "the place-holder stands in the slot";
    EXPECT_EQ(dummy->SiblingIndex(), 0);
    DrawFrame();
    SaveScreenshot("crew_board_drag");
    PushedInput::Button(to, false);
    RunFor(0.2f, kFrame);
    EXPECT_FALSE(board->draggingInProgress);
    EXPECT_EQ(KVCrewManager::GetOfficerLogistic(), Member(0));
    EXPECT_EQ(board->logisticList[0].label->GetText(), Member(0)->name);
    EXPECT_EQ(board->logisticList[1].label->GetText(), Member(1)->name);
    EXPECT_TRUE(board->logisticList[0].imgHighlight->GetObject().ActiveSelf());
    EXPECT_EQ(board->logisticList[0].labelAlt->GetText(), std::to_string(2 * Member(0)->logistic));

    // The new officer's card hovered: its tooltip, the logistic line marked.
    UITooltipCrew* tip = UITooltipCrew::instance.Get();
    ASSERT_NE(tip, nullptr);
    PushedInput::Move(ScreenCentre(*board->logisticList[0].rootObj));
    RunFor(0.3f, kFrame);
    ASSERT_TRUE(tip->thisObj->ActiveSelf());
    EXPECT_EQ(tip->canvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(tip->labelStats->GetText(), UITooltipCrew::StatsText(*Member(0), 0));
    DrawFrame();
    SaveScreenshot("crew_board_tooltip");

    // A card dragged and let go between the columns, where no zone takes it: it goes back,
    // and hovering shows tooltips again.
    const glm::vec2 card = ScreenCentre(*board->unassignedList[0].rootObj);
    const engine::UiRect column =
        board->slotCrewList.rootObj->GetComponent<engine::RectTransform>()->ScreenBounds();
    const glm::vec2 gap{column.x + column.width + 16.0f, card.y};
    PushedInput::Move(card);
    Step(kFrame);
    PushedInput::Button(card, true);
    Step(kFrame);
    for (int i = 1; i <= 6; ++i) {
        PushedInput::Move(card + (gap - card) * (static_cast<float>(i) / 6.0f));
        Step(kFrame);
    }
    EXPECT_TRUE(board->draggingInProgress);
    PushedInput::Button(gap, false);
    RunFor(0.2f, kFrame);
    EXPECT_FALSE(board->draggingInProgress);
    EXPECT_EQ(KVCrewManager::GetUnassignedCrew(0), Member(2));
    PushedInput::Move(ScreenCentre(*board->unassignedList[0].rootObj));
    RunFor(0.3f, kFrame);
    ASSERT_TRUE(tip->thisObj->ActiveSelf());
    EXPECT_EQ(tip->labelStats->GetText(), UITooltipCrew::StatsText(*Member(2), -1));

    // A course: the training list, the third member, combat, confirmed.
    Click(board->buttonTraining);
    RunFor(0.4f, kFrame);
    UIHUBCrewListTraining* training = UIHUBCrewListTraining::instance.Get();
    ASSERT_TRUE(IsOpen(training));
    EXPECT_FALSE(tip->thisObj->ActiveSelf());
    Click(training->crewItemList[2]);
    EXPECT_EQ(training->selectedIdx, 2);
    DrawFrame();
    SaveScreenshot("crew_training_list");
    Click(training->buttonCombat);
    ASSERT_TRUE(UIPopUp::IsOn());
    const int cost = Member(2)->GetTrainingCost();
    Click(UIPopUp::instance->buttonConfirm);
    RunFor(0.4f, kFrame);
    EXPECT_EQ(KVCrewManager::GetCrewInTraining(), Member(2));
    EXPECT_EQ(KVCrewManager::trainingType, 3);
    EXPECT_EQ(Korvane::RscControl::GetCredits(), 500 - cost);
    EXPECT_FALSE(IsOpen(training));
    EXPECT_TRUE(board->trainingObjOccupied->ActiveInHierarchy());
    EXPECT_FALSE(board->buttonTraining.rootObj->ActiveInHierarchy());

    // A dismissal: the fourth member.
    Click(board->buttonRemoveCrew);
    RunFor(0.4f, kFrame);
    UIHUBCrewListRemove* removal = UIHUBCrewListRemove::instance.Get();
    ASSERT_TRUE(IsOpen(removal));
    DrawFrame();
    SaveScreenshot("crew_dismissal_list");
    const std::string leaving = Member(3)->name;
    Click(removal->crewItemList[3]);
    ASSERT_TRUE(UIPopUp::IsOn());
    Click(UIPopUp::instance->buttonConfirm);
    RunFor(0.4f, kFrame);
    EXPECT_EQ(KVCrewManager::GetCrewCount(), 3);
    EXPECT_TRUE(IsOpen(removal)) << "the list stays open";
    EXPECT_FALSE(removal->crewItemList[3].rootObj->ActiveSelf());
    Click(removal->buttonBack);
    RunFor(0.4f, kFrame);
    EXPECT_FALSE(IsOpen(removal));

    // The course ends on a perk level; the board opened again offers the choice half a second
    // later.
    Member(2)->trainingLevel = 0;
    KVCrewManager::trainingDuration = 1;
    KVCrewManager::NewMinuteQ();
    ASSERT_EQ(KVCrewManager::GetCrewTrained(), Member(2));
    ASSERT_EQ(Member(2)->cachedPerkList.size(), 2u);
    Click(hub->buttonHanger);
    RunFor(0.4f, kFrame);
    Click(hub->buttonCrew);
    UIHUBCrewChoosePerk* perks = UIHUBCrewChoosePerk::instance.Get();
    RunFor(0.3f, kFrame);
    EXPECT_FALSE(perks->thisObj->ActiveSelf());
    RunFor(0.6f, kFrame);
    ASSERT_TRUE(IsOpen(perks));
    const int offered = Member(2)->cachedPerkList[0];
    Click(perks->buttonPerk1);
    EXPECT_EQ(perks->selection, 0);
    DrawFrame();
    SaveScreenshot("crew_perk_popup");
    Click(perks->buttonConfirm);
    RunFor(0.4f, kFrame);
    EXPECT_FALSE(IsOpen(perks));
    ASSERT_EQ(Member(2)->perkList.size(), 1u);
    EXPECT_EQ(Member(2)->perkList[0].ID, offered);
    EXPECT_EQ(Member(2)->trainingLevel, 1);
    EXPECT_EQ(KVCrewManager::GetCrewTrained(), nullptr);

    // The inventory tab, offered once the hangar was opened, with a tile selected.
    const auto& modules = Korvane::KVUnitManager::GetTemplateUnitModuleList();
    modules[6]->Gain(2);
    Click(hub->buttonInventory);
    RunFor(0.5f, kFrame);
    ASSERT_EQ(UIHUB::GetCurrentTab(), UIHUB::_HUBTab::Inventory);
    EXPECT_FALSE(IsOpen(board));
    UIHUBInventory* inv = UIHUBInventory::instance.Get();
    ASSERT_TRUE(IsOpen(inv));
    Click(inv->moduleList[6]);
    RunFor(0.2f, kFrame);
    EXPECT_EQ(inv->currentTab, 0);
    EXPECT_EQ(inv->currentIdx, 6);
    EXPECT_EQ(inv->lbName->GetText(), modules[6]->GetName());
    DrawFrame();
    SaveScreenshot("crew_then_inventory");
}

// A full board: five members in every department, more unassigned members than the list
// shows at once, and one in training.
TEST_F(CrewClickThroughTest, AFullBoard) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::Time::SetFixedDeltaTime(0.02f);
    Korvane::MainControl::startNewGame = true;
    Korvane::GameSceneBuilder::Build();
    ASSERT_TRUE(RunUntil([] { return UIEncounter::IsShowing(); }, 3.0f, kFrame));
    UIEncounter::Hide();
    RunFor(0.3f, kFrame);
    UITutorial::SetShowTutorial(false);
    UITutorial::Hide();
    while (KVCrewManager::GetCrewCount() < 27)
        KVCrewManager::AddCrew(std::make_shared<Korvane::KVCrew>(
            KVCrewManager::GetCrewCount(), -1, KVCrewManager::GetCrewCount() % 3 == 0));
    const _CrewAssignment departments[] = {_CrewAssignment::Navigation, _CrewAssignment::Logistic,
                                           _CrewAssignment::Engineering, _CrewAssignment::Combat};
    for (int i = 0; i < 20; ++i)
        KVCrewManager::AssignCrew(Member(i), departments[i / 5], 99, false);
    ASSERT_TRUE(KVCrewManager::TrainCrew(26));
    KVCrewManager::trainingDuration = KVCrewManager::trainingDurationFull / 3;
    ASSERT_TRUE(PushedInput::Install(false));
    UIHUB::Show();
    RunFor(0.5f, kFrame);
    Click(UIHUB::instance->buttonCrew);
    RunFor(0.5f, kFrame);
    UIHUBCrew* board = UIHUBCrew::instance.Get();
    ASSERT_TRUE(IsOpen(board));
    for (const _CrewAssignment d : departments) {
        int shown = 0;
        for (const auto& card : *board->Cards(d)) shown += card.rootObj->ActiveSelf();
        EXPECT_EQ(shown, 5);
        // The fifth card stays inside its slot.
        const engine::UiRect slot =
            board->Slot(d)->rootObj->GetComponent<engine::RectTransform>()->ScreenBounds();
        const engine::UiRect last =
            (*board->Cards(d))[4].rootObj->GetComponent<engine::RectTransform>()->ScreenBounds();
        EXPECT_LE(last.x + last.width, slot.x + slot.width);
    }
    EXPECT_FLOAT_EQ(board->unassignedContentRect->Size().y, 112.0f * 6 + 4);
    DrawFrame();
    SaveScreenshot("crew_board_full");
}

}  // namespace
