// The crew board and its lists in the game scene: the cards and their counts, the department
// slots with their officer, bonuses and perk icons, the drop rules, the training panel with its
// cancel, the training and dismissal lists, and the perk choice.
#include "ui/hub/UIHUBCrew.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVCrewPerk.h"
#include "core/RscControl.h"
#include "core/_CPerkType.h"
#include "presentation/AudioManager.h"
#include "save/SaveLoad.h"
#include "starmap/SMFreeRoamRadar.h"
#include "ui/campaign/UIMessage.h"
#include "ui/framework/UI.h"
#include "ui/framework/UITooltip.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/HubFixture.h"
#include "ui/hub/UIHUBCrewChoosePerk.h"
#include "ui/hub/UIHUBCrewListRemove.h"
#include "ui/hub/UIHUBCrewListTraining.h"
#include "ui/hub/UITooltipCrew.h"

#include "platform/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Korvane::_CPerkType;
using Korvane::_CrewAssignment;
using Korvane::AudioManager;
using Korvane::KVCrew;
using Korvane::KVCrewManager;
using Korvane::KVCrewPerk;
using Korvane::MainControl;
using Korvane::RscControl;
using Korvane_UI::UIHUB;
using Korvane_UI::UIHUBCrew;
using Korvane_UI::UIHUBCrewChoosePerk;
using Korvane_UI::UIHUBCrewListRemove;
using Korvane_UI::UIHUBCrewListTraining;
using Korvane_UI::UIPopUp;
using Korvane_UI::UITooltipCrew;
using CrewPtr = std::shared_ptr<KVCrew>;
using UICrewItem = UIHUBCrew::UICrewItem;

// A fixture on top of HubTest that adds a sound service, opens the hub and keeps pointers to the
// crew board, the training list, the dismissal list and the perk choice. Tests shape the roster
// through the static KVCrewManager, call the panels' handlers and callbacks directly instead of
// sending input, let frames pass, then read the widgets, the message feed and the manager's state.
class UIHUBCrewTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The sound service comes from the splash scene; here with short cues of its own.
        engine::Object& sound = engine::Object::Create("AudioManager");
        sound.AddComponent<engine::AudioListener>();
        auto& audio = sound.AddComponent<AudioManager>();
        // Each cue needs a name of its own, because Cues() tells the played clips apart by name
        // alone.
        const auto clip = [](const char* name) {
            return engine::AudioClip::FromSamples(name, std::vector<float>(100, 0.5f), 1, 100);
        };
        audio.invalidAction = clip("invalid");
        audio.warning = clip("warning");
        audio.crewAssigned = clip("assigned");
        // The sound service and its clips are set up before the hub opens, so anything that plays
        // a cue from here on finds them.
        Open();
        // A fatal assertion in SetUp keeps the test body from running, so the tests may use hub
        // and the four panel pointers without checking them again.
        ASSERT_NE(hub, nullptr);
        board = UIHUBCrew::instance.Get();
        ASSERT_NE(board, nullptr);
        training = UIHUBCrewListTraining::instance.Get();
        ASSERT_NE(training, nullptr);
        removal = UIHUBCrewListRemove::instance.Get();
        ASSERT_NE(removal, nullptr);
        perks = UIHUBCrewChoosePerk::instance.Get();
        ASSERT_NE(perks, nullptr);
    }

    // A crew of n unassigned members named "Crew 1" onwards, skills set apart by member.
    static void Crew(int n) {
        // The loop walks a copy of the roster, because RemoveCrew takes members out of the
        // manager's own list while the loop runs.
        for (const CrewPtr& c : std::vector<CrewPtr>(KVCrewManager::GetCrewList()))
            KVCrewManager::RemoveCrew(c);
        for (int i = 0; i < n; ++i) {
            auto c = std::make_shared<KVCrew>();
            c->name = "Crew " + std::to_string(i + 1);
            // Member i has navigation 10 + i, logistic 20 + i, engineering 30 + i and combat 40 +
            // i, so Crew 3 has 12, 22, 32 and 42. Up to ten members, no number occurs twice, and a
            // wrong skill or a wrong member on a card shows up in the value.
            c->navigation = 10 + i;
            c->logistic = 20 + i;
            c->engineering = 30 + i;
            c->combat = 40 + i;
            KVCrewManager::AddCrew(c);
        }
    }
    // The index counts the whole roster, whatever the department. Member(0) is "Crew 1" until
    // someone is removed; after that the later members move down by one.
    static CrewPtr Member(int i) { return KVCrewManager::GetCrew(i); }
    // The default position 99 lies past the end of any department here, so members line up in the
    // order of the calls and the first one assigned is the officer. Position 0 puts a member at
    // the front instead.
    static void Assign(int i, _CrewAssignment type, int idx = 99) {
        KVCrewManager::AssignCrew(Member(i), type, idx, false);
    }
    void OpenBoard() {
        // The hub is shown and given time to appear before its crew button is pressed, then the
        // board gets the same time. Tests that count on elapsed time must include the second 0.4
        // s.
        UIHUB::Show();
        RunFor(0.4f, kFrame);
        hub->OnCrewButton(nullptr, 0);
        RunFor(0.4f, kFrame);
        // An ASSERT inside a helper leaves only the helper: if the board fails to open, the
        // failure is recorded but the calling test goes on.
        ASSERT_TRUE(IsOpen(board));
    }
    // The cards are a fixed pool and the unused ones are merely inactive. Skipping those gives the
    // names as the player sees them, so one comparison checks both the number of cards and their
    // order.
    static std::vector<std::string> Names(const std::vector<UICrewItem>& cards) {
        std::vector<std::string> out;
        for (const UICrewItem& c : cards)
            if (c.rootObj->ActiveSelf()) out.push_back(c.label->GetText());
        return out;
    }
    // A card without a highlight image counts as unmarked, so the check works on cards from any
    // list.
    static bool OfficerMark(const UICrewItem& c) {
        return c.imgHighlight && c.imgHighlight->GetObject().ActiveSelf();
    }
    static int ShownIcons(const std::vector<Korvane_UI::UIObject>& icons) {
        int n = 0;
        for (const auto& i : icons) n += i.rootObj->ActiveSelf();
        return n;
    }
    // Counts over the whole playback history, not since the last call. Callers take the number
    // before an action and compare the difference. A null clip counts as zero.
    static int Cues(const engine::AudioClipPtr& clip) {
        int n = 0;
        for (const auto& p : engine::Audio::History()) n += clip && p.clip == clip->Name();
        return n;
    }
    static int InvalidCues() { return Cues(AudioManager::Instance()->invalidAction); }
    // The refusals in the message feed (UIMain.InvalidAction) sound the warning.
    static int WarningCues() { return Cues(AudioManager::Instance()->warning); }
    // A drag of a member's card ending on a slot at drop position idx, as the drag handling
    // reports it.
    void Drop(_CrewAssignment from, int card, const Korvane_UI::UIObject& slot, int idx) {
        // card is an index into the list the member is dragged from, not into the roster. With
        // Crew 1 assigned, card 0 of the unassigned list is Crew 2.
        board->GetDragCrew((*board->Cards(from))[static_cast<std::size_t>(card)].rootObj.Get(),
                           from);
        // The enter callback is not asked first, so the drop callback has to apply the rules by
        // itself in every test that uses this helper.
        board->dropCallback(slot.rootObj.Get(), nullptr, idx);
        // Two frames pass before the caller reads the cards, giving the board time to redraw with
        // the new assignment.
        Step(kFrame);
        Step(kFrame);
    }
    // Perks are identified by the enum's integer value, the same number that cachedPerkList holds
    // and that a chosen perk carries as its ID.
    static KVCrewPerk Perk(_CPerkType type) { return KVCrewPerk(static_cast<int>(type)); }

    // These point at the panels' static instances, looked up again in SetUp for each test. The
    // fixture does not own them.
    UIHUBCrew* board = nullptr;
    UIHUBCrewListTraining* training = nullptr;
    UIHUBCrewListRemove* removal = nullptr;
    UIHUBCrewChoosePerk* perks = nullptr;
};

// The card pools are checked as they stand after opening the hub, before any roster is made. Item
// names count from 1, so index 4 is "Item5" and index 17 is "Item18".
TEST_F(UIHUBCrewTest, EighteenUnassignedCardsAndFivePerDepartment) {
    EXPECT_EQ(board->unassignedList.size(), 18u);
    for (const _CrewAssignment type : {_CrewAssignment::Navigation, _CrewAssignment::Logistic,
                                       _CrewAssignment::Engineering, _CrewAssignment::Combat}) {
        ASSERT_EQ(board->Cards(type)->size(), 5u);
        EXPECT_EQ((*board->Cards(type))[4].rootObj->Name(), "Item5");
    }
    EXPECT_EQ(board->unassignedList[17].rootObj->Name(), "Item18");
    EXPECT_EQ(board->perkItemListNavigation.size(), 4u) << "the container's first two are no icons";
    EXPECT_EQ(training->crewItemList.size(), 18u);
    EXPECT_EQ(removal->crewItemList.size(), 18u);
    EXPECT_FALSE(board->thisObj->ActiveSelf()) << "closed after its first frame";
    EXPECT_FALSE(training->thisObj->ActiveSelf());
    EXPECT_FALSE(removal->thisObj->ActiveSelf());
    EXPECT_FALSE(perks->thisObj->ActiveSelf());
}

// Twenty members still give 18 cards, and the content height stops growing there too. The heights
// follow 112 per card plus 4: 18 cards make 2016 + 4 = 2020, three make 336 + 4 = 340, and an
// empty list keeps the 4.
TEST_F(UIHUBCrewTest, TheUnassignedListShowsAtMostEighteenCards) {
    struct Case {
        int members;
        std::size_t cards;
        float height;
    };
    for (const Case c : {Case{20, 18, 2020}, Case{18, 18, 2020}, Case{3, 3, 340}, Case{0, 0, 4}}) {
        SCOPED_TRACE(c.members);
        Crew(c.members);
        // The board has not been opened in this test. UpdateDisplay is static and fills the cards
        // of the hidden board, so their labels and sliders can be read all the same.
        UIHUBCrew::UpdateDisplay();
        EXPECT_EQ(Names(board->unassignedList).size(), c.cards);
        EXPECT_FLOAT_EQ(board->unassignedContentRect->Size().y, c.height);
        if (c.cards > 0) {
            EXPECT_EQ(board->unassignedList[0].label->GetText(), "Crew 1");
            // The bars show a skill as a share of 100: Crew 1 has navigation 10 and combat 40,
            // hence 0.10 and 0.40.
            EXPECT_FLOAT_EQ(board->unassignedList[0].sliderNavigation->Value(), 0.10f);
            EXPECT_FLOAT_EQ(board->unassignedList[0].sliderCombat->Value(), 0.40f);
            EXPECT_FLOAT_EQ(board->unassignedList[0].sliderLogistic->Value(), 0.20f);
            EXPECT_FLOAT_EQ(board->unassignedList[0].sliderEngineering->Value(), 0.30f);
            // Weak skills still show the middle of the status colours.
            EXPECT_EQ(board->unassignedList[0].sliderNavigation->FillImage()->Color(),
                      Korvane_UI::UI::GetStatusColor(0.5f));
        }
    }
}

// The limit of five applies to members coming from outside. One who is already in the department
// leaves the count unchanged, so moving within a full department has to stay possible.
TEST_F(UIHUBCrewTest, AFullDepartmentRefusesASixthMemberButStillReorders) {
    Crew(6);
    for (int i = 0; i < 5; ++i) Assign(i, _CrewAssignment::Logistic);
    OpenBoard();
    ASSERT_EQ(KVCrewManager::GetLogisticCount(), 5);

    // The sixth, dragged over the slot: refused, and dropped there anyway: the message only.
    board->GetDragCrew(board->unassignedList[0].rootObj.Get(), _CrewAssignment::None);
    // The enter callback only answers whether the slot would take the member being dragged, which
    // is why GetDragCrew must come first. The empty combat slot and the unassigned list accept the
    // same member.
    EXPECT_FALSE(board->enterCallback(board->slotLogistic.rootObj.Get()));
    EXPECT_TRUE(board->enterCallback(board->slotCombat.rootObj.Get()));
    EXPECT_TRUE(board->enterCallback(board->slotCrewList.rootObj.Get()));
    board->dropCallback(board->slotLogistic.rootObj.Get(), nullptr, 0);
    EXPECT_EQ(Korvane_UI::UIMessage::GetMessage(), "Slot's capacity reach");
    EXPECT_EQ(KVCrewManager::GetLogisticCount(), 5);
    EXPECT_EQ(Member(5)->assignment, _CrewAssignment::None);
    // A refused drop has to end the drag like an accepted one; otherwise the board would stay in
    // its dragging state.
    EXPECT_FALSE(board->draggingInProgress);

    // The fifth member to the front: admitted, it becomes the officer.
    board->GetDragCrew(board->logisticList[4].rootObj.Get(), _CrewAssignment::Logistic);
    // The same full slot that refused Crew 6 admits Crew 5, because GetDragCrew was told that this
    // drag starts in the logistic department.
    EXPECT_TRUE(board->enterCallback(board->slotLogistic.rootObj.Get()));
    board->dropCallback(board->slotLogistic.rootObj.Get(), nullptr, 0);
    Step(kFrame);
    Step(kFrame);
    EXPECT_EQ(KVCrewManager::GetOfficerLogistic(), Member(4));
    // The others keep their order and move back by one place. Nobody is pushed out of the
    // department.
    EXPECT_EQ(Names(board->logisticList),
              (std::vector<std::string>{"Crew 5", "Crew 1", "Crew 2", "Crew 3", "Crew 4"}));
}

// The officer is simply the member at the front of a department. The test follows what depends on
// that position: the mark, the doubled skill figure, the perk icons and the bonus text, first
// after a drop at the front and then after the officer leaves.
TEST_F(UIHUBCrewTest, ADropAtTheFrontMakesTheOfficer) {
    Crew(2);
    Member(0)->perkList = {Perk(_CPerkType::Trainer)};
    Member(1)->perkList = {Perk(_CPerkType::Greedy), Perk(_CPerkType::BargainHunter)};
    Assign(0, _CrewAssignment::Logistic);
    OpenBoard();
    // The earlier text is kept only to see that it changes with the officer; the wording is
    // checked in the test for empty departments.
    const std::string before = board->slotLogistic.label->GetText();
    EXPECT_TRUE(OfficerMark(board->logisticList[0]));
    EXPECT_EQ(board->logisticList[0].labelAlt->GetText(), "40") << "twice its logistic skill";
    EXPECT_EQ(ShownIcons(board->perkItemListLogistic), 1);

    Drop(_CrewAssignment::None, 0, board->slotLogistic, 0);
    EXPECT_EQ(KVCrewManager::GetOfficerLogistic(), Member(1));
    EXPECT_EQ(Names(board->logisticList), (std::vector<std::string>{"Crew 2", "Crew 1"}));
    EXPECT_TRUE(OfficerMark(board->logisticList[0]));
    EXPECT_FALSE(OfficerMark(board->logisticList[1]));
    // Crew 2 has logistic 21, shown doubled as 42 now that it leads. Crew 1 loses the doubling and
    // falls from 40 back to its plain 20.
    EXPECT_EQ(board->logisticList[0].labelAlt->GetText(), "42");
    EXPECT_EQ(board->logisticList[1].labelAlt->GetText(), "20");
    // The icons belong to the officer alone: Crew 1 brought one perk, Crew 2 brings two, and the
    // icon of the replaced officer is not kept.
    EXPECT_EQ(ShownIcons(board->perkItemListLogistic), 2);
    EXPECT_EQ(board->perkItemListLogistic[0].imgRoot->GetSprite(),
              Member(1)->GetPerk(_CrewAssignment::Logistic, 0)->icon);
    EXPECT_NE(board->slotLogistic.label->GetText(), before);

    // Back to the list: the department keeps its first member as officer.
    Drop(_CrewAssignment::Logistic, 0, board->slotCrewList, 3);
    // Drop position 3 lies past the end of a list with a single card, and the member is unassigned
    // all the same.
    EXPECT_EQ(Member(1)->assignment, _CrewAssignment::None);
    EXPECT_EQ(KVCrewManager::GetOfficerLogistic(), Member(0));
    EXPECT_EQ(Names(board->unassignedList), (std::vector<std::string>{"Crew 2"}));
}

TEST_F(UIHUBCrewTest, AnEmptyDepartmentShowsNoBonusAndNoPerks) {
    Crew(1);
    Member(0)->perkList = {Perk(_CPerkType::Trainer)};
    Assign(0, _CrewAssignment::Logistic);
    OpenBoard();
    // With nobody in the department the label is an empty string, not a bonus of zero.
    EXPECT_EQ(board->slotNavigation.label->GetText(), "");
    EXPECT_EQ(ShownIcons(board->perkItemListNavigation), 0);
    EXPECT_TRUE(Names(board->navigationList).empty());
    EXPECT_EQ(board->slotLogistic.label->GetText(),
              UIHUBCrew::BonusText(_CrewAssignment::Logistic));
    EXPECT_NE(board->slotLogistic.label->GetText().find("% supplies upkeep\n+"), std::string::npos);
    // rfind with start position 0 can match only at the beginning, so this means "starts with".
    // The text opens with the saving on upkeep as a negative figure, and the line after it carries
    // a gain with a plus sign.
    EXPECT_EQ(board->slotLogistic.label->GetText().rfind("-", 0), 0u);
    EXPECT_EQ(ShownIcons(board->perkItemListLogistic), 1);
    // Only the empty one says how a department is manned.
    EXPECT_TRUE(board->slotNavigation.rootT->Find("TextEmpty")->GetObject().ActiveSelf());
    EXPECT_FALSE(board->slotLogistic.rootT->Find("TextEmpty")->GetObject().ActiveSelf());
}

// Two separate conditions hold a member back: stress above 100, or any stressedOut value above
// zero, even with no stress at all. Stress of exactly 100 still lets the member move.
TEST_F(UIHUBCrewTest, AStressedMemberStaysWhereItIsAndThePlayerIsTold) {
    struct Case {
        float stress;
        float stressedOut;
        bool moves;
    };
    Crew(1);
    OpenBoard();
    for (const Case c : {Case{101, 0, false}, Case{0, 0.5f, false}, Case{100, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.stress) + " " + std::to_string(c.stressedOut));
        // Each round starts with the member unassigned, so that card 0 of the unassigned list is
        // Crew 1 when the drop begins.
        Assign(0, _CrewAssignment::None);
        Member(0)->stress = c.stress;
        Member(0)->stressedOut = c.stressedOut;
        UIHUBCrew::UpdateDisplay();
        const int before = WarningCues();
        Drop(_CrewAssignment::None, 0, board->slotCombat, 0);
        EXPECT_EQ(KVCrewManager::GetCombatCount(), c.moves ? 1 : 0);
        // A refusal sounds the warning exactly once and an accepted move not at all. The
        // difference is needed because the history also holds the cues of the rounds before.
        EXPECT_EQ(WarningCues() - before, c.moves ? 0 : 1);
        if (!c.moves) {
            EXPECT_EQ(Korvane_UI::UIMessage::GetMessage(),
                      std::string("Crew 1") + UIHUBCrew::kStressedMessage);
        }
        EXPECT_FALSE(board->draggingInProgress);
    }
}

// The colour starts as plain green, has gained full red by 50 while green is still 1, and has lost
// all green by 90. Red reaches 1.25, so the function does not limit its channels to 1.
TEST_F(UIHUBCrewTest, StressColours) {
    struct Case {
        float stress;
        glm::vec4 colour;
    };
    for (const Case c :
         {Case{0, {0, 1, 0, 1}}, Case{50, {1.25f, 1, 0, 1}}, Case{90, {1.25f, 0, 0, 1}}}) {
        SCOPED_TRACE(c.stress);
        const glm::vec4 got = UIHUBCrew::GetStressColor(c.stress);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(got[k], c.colour[k]);
    }
    Crew(1);
    Member(0)->stress = 90.0f;
    OpenBoard();
    const auto& mark = board->unassignedList[0].imgStress;
    ASSERT_TRUE(mark);
    // The colour is set on the image even though the image is disabled, so it can be checked
    // without the mark being visible.
    EXPECT_FLOAT_EQ(mark->Color().g, 0.0f);
    EXPECT_FALSE(mark->IsEnabled()) << "the mark stays hidden";
}

TEST_F(UIHUBCrewTest, TheTrainingPanelAndItsHours) {
    struct Case {
        int hours;
        const char* text;
    };
    // Only exactly one hour is singular apart from zero, which also reads "0 hour"; the plural
    // begins at two.
    for (const Case c :
         {Case{0, "0 hour"}, Case{1, "1 hour"}, Case{2, "2 hours"}, Case{13, "13 hours"}})
        EXPECT_EQ(UIHUBCrew::HoursText(c.hours), c.text);

    Crew(2);
    OpenBoard();
    EXPECT_TRUE(board->trainingObjEmpty->ActiveSelf());
    EXPECT_FALSE(board->trainingObjOccupied->ActiveSelf());
    EXPECT_FALSE(board->buttonCancelTraining.rootObj->ActiveSelf());

    // The course's subject is a separate static of the manager, while TrainCrew takes only the
    // member's index. Type 3 is the one the panel names "Combat Command".
    KVCrewManager::trainingType = 3;
    ASSERT_TRUE(KVCrewManager::TrainCrew(1));
    // Remaining time is kept in units of which twelve make an hour, so 12 has to be shown as one
    // hour.
    KVCrewManager::trainingDuration = 12;  // one hour left
    // The course was started directly in the manager, so the panel is told to redraw before its
    // widgets are read.
    UIHUBCrew::UpdateTrainingTab(false);
    EXPECT_FALSE(board->trainingObjEmpty->ActiveSelf()) << "no second course from the board";
    EXPECT_TRUE(board->trainingObjOccupied->ActiveSelf());
    EXPECT_EQ(board->lbTrainingName->GetText(), "Crew 2");
    EXPECT_NE(board->lbTrainingType->GetText().find("Combat Command"), std::string::npos);
    EXPECT_EQ(board->lbTrainingType->GetText().rfind("Training: ", 0), 0u);
    // The "<" that follows is the start of a markup tag. Including it makes the check fail on "1
    // hours", which a search for "1 hour" would accept.
    EXPECT_NE(board->lbTrainingDuration->GetText().find("1 hour<"), std::string::npos);
    // The bar shows the finished share, not the remaining one, so it fills up as trainingDuration
    // counts down.
    EXPECT_FLOAT_EQ(board->sliderTraining->Value(),
                    1.0f - 12.0f / static_cast<float>(KVCrewManager::trainingDurationFull));
}

// A first course costs 30. With 95% of the time left, cancelling returns all 30 without a
// question; with half left, the player is asked first and gets 15 back.
TEST_F(UIHUBCrewTest, CancellingEarlyRefundsAllAndLaterAsksAndRefundsAShare) {
    struct Case {
        float remaining;
        bool asks;
        int refund;
    };
    Crew(1);
    // Faction 1 gets no discount on training. Faction 0 would pay less, and the refunds of 30 and
    // 15 would no longer fit.
    MainControl::SetPlayerFaction(1);
    OpenBoard();
    const int full = KVCrewManager::trainingDurationFull;
    for (const Case c : {Case{0.95f, false, 30}, Case{0.5f, true, 15}}) {
        SCOPED_TRACE(c.remaining);
        ASSERT_TRUE(KVCrewManager::TrainCrew(0));
        KVCrewManager::trainingDuration = static_cast<int>(static_cast<float>(full) * c.remaining);
        // Credits are set after the course has started, so the later balance shows the refund
        // alone: 130 in the first round and 115 in the second.
        RscControl::credits = 100;
        board->OnCancelTrainingButton(nullptr, 0);
        EXPECT_EQ(UIPopUp::IsOn(), c.asks);
        if (c.asks) {
            EXPECT_EQ(UIPopUp::instance->labelMsg->GetText(),
                      "Cancel the training of " + Korvane_UI::UI::HighlightTxt("Crew 1") +
                          "?\nOnly a portion of the spent credits will be refunded.");
            EXPECT_NE(KVCrewManager::GetCrewInTraining(), nullptr) << "nothing before the answer";
            // The popup's confirm handler is called directly, then time passes for the answer to
            // take effect and the popup to close.
            UIPopUp::instance->OnConfirmButton();
            RunFor(0.3f, kFrame);
        }
        EXPECT_EQ(KVCrewManager::GetCrewInTraining(), nullptr);
        EXPECT_EQ(RscControl::GetCredits(), 100 + c.refund);
        EXPECT_TRUE(board->trainingObjEmpty->ActiveSelf());
    }
    // Nobody in training: nothing happens.
    board->OnCancelTrainingButton(nullptr, 0);
    EXPECT_FALSE(UIPopUp::IsOn());
}

// The price is 30 plus 5 per training level, so level 4 costs 50. The trainer and the federation
// each take off 20% of that, and the two are added, not applied in turn: 50 less 40% is 30, where
// two successive cuts would give 32. At level 0 both together make 18.
TEST_F(UIHUBCrewTest, TrainingCosts) {
    struct Case {
        int level;
        bool trainer;
        bool federation;
        int cost;
    };
    Crew(2);
    for (const Case c :
         {Case{0, false, false, 30}, Case{4, false, false, 50}, Case{4, true, false, 40},
          Case{4, false, true, 40}, Case{4, true, true, 30}, Case{0, true, true, 18}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.trainer ? " trainer" : "") +
                     (c.federation ? " federation" : ""));
        Member(1)->perkList.clear();
        if (c.trainer) Member(1)->perkList = {Perk(_CPerkType::Trainer)};
        // The Trainer perk sits on the logistic officer, not on the trainee: Crew 2 is put at the
        // front of the department while Crew 1 is the one being priced.
        Assign(1, _CrewAssignment::Logistic, 0);
        MainControl::SetPlayerFaction(c.federation ? 0 : 1);
        Member(0)->trainingLevel = c.level;
        EXPECT_EQ(training->GetCost(0), c.cost);
        // The list's price and the member's own must agree, or the player would be shown one cost
        // and charged another.
        EXPECT_EQ(training->GetCost(0), Member(0)->GetTrainingCost());
    }
}

TEST_F(UIHUBCrewTest, TheTrainingListSelectsAndRefusesTheUnaffordableOnce) {
    Crew(3);
    MainControl::SetPlayerFaction(1);
    Member(1)->trainingLevel = 4;
    Member(2)->trainingLevel = 10;
    // With 40 credits the three members cover the three situations: Crew 1 can pay its 30, Crew 2
    // would need 50 at level 4, and Crew 3 is already at the top level of 10.
    RscControl::credits = 40;
    OpenBoard();
    board->OnTrainingButton(nullptr, 0);
    RunFor(0.3f, kFrame);
    ASSERT_TRUE(IsOpen(training));
    EXPECT_EQ(training->selectedIdx, 0);
    // Rows here are 86 high, unlike the board's 112, with the same 4 added: three rows make 262.
    EXPECT_FLOAT_EQ(training->contentRect->Size().y, 86.0f * 3 + 4);
    EXPECT_TRUE(Lit(training->crewItemList[0]));
    EXPECT_TRUE(training->buttonCombat.button->Interactable());
    EXPECT_EQ(training->crewItemList[0].labelAlt->GetText(),
              "Cost: <B><I><color=#64ff64ff>30</color>-credits</I></B>");
    EXPECT_EQ(training->crewItemList[1].labelAlt->GetText(),
              "Cost: <B><I><color=#ff3232ff>50</color>-credits</I></B>");
    // The bars in this list show training progress, not skill: level 4 of 10 gives 0.4, whereas
    // Crew 2's navigation skill of 11 would give 0.11.
    EXPECT_FLOAT_EQ(training->crewItemList[1].sliderNavigation->Value(), 0.4f);

    struct Case {
        int row;
        bool interactable;
        int cues;
    };
    // The unaffordable member cues once; picking it again changes nothing; the top level is
    // refused silently.
    for (const Case c :
         {Case{1, false, 1}, Case{1, false, 0}, Case{2, false, 0}, Case{0, true, 0}}) {
        SCOPED_TRACE(c.row);
        const int before = InvalidCues();
        training->OnSelectItem(
            training->crewItemList[static_cast<std::size_t>(c.row)].rootObj.Get(), -1);
        // A member who cannot be trained is still selected and lit. The refusal shows in the
        // training buttons, which stop being interactable.
        EXPECT_EQ(training->selectedIdx, c.row);
        EXPECT_EQ(InvalidCues() - before, c.cues);
        EXPECT_EQ(training->buttonNavigation.button->Interactable(), c.interactable);
        EXPECT_EQ(training->buttonEngineering.button->Interactable(), c.interactable);
        int lit = 0;
        for (const UICrewItem& row : training->crewItemList) lit += Lit(row);
        EXPECT_EQ(lit, 1);
    }
    // A refused button opens nothing.
    training->OnSelectItem(1);
    // OnTrain is called although its button is disabled, so the handler has to check for itself
    // whether the selected member can be trained.
    training->OnTrain(2);
    EXPECT_FALSE(UIPopUp::IsOn());
}

TEST_F(UIHUBCrewTest, TrainingAnOfficerPaysAndHandsThePostOn) {
    Crew(3);
    MainControl::SetPlayerFaction(1);
    Assign(0, _CrewAssignment::Navigation);
    Assign(1, _CrewAssignment::Navigation);
    RscControl::credits = 100;
    OpenBoard();
    board->OnTrainingButton(nullptr, 0);
    RunFor(0.3f, kFrame);
    // No row is picked first, because opening the list selects row 0, which is Crew 1. The
    // argument is the subject, and 1 stands for logistic, as the popup's text and trainingType
    // confirm.
    training->OnTrain(1);
    ASSERT_TRUE(UIPopUp::IsOn());
    EXPECT_EQ(UIPopUp::instance->labelMsg->GetText(),
              "Train " + Korvane_UI::UI::HighlightTxt("Crew 1") + " in " +
                  Korvane_UI::UI::HighlightTxt("Logistic") + "?");
    EXPECT_EQ(RscControl::GetCredits(), 100) << "paid at confirmation";
    UIPopUp::instance->OnConfirmButton();
    RunFor(0.3f, kFrame);
    // The 30 credits of a first course are taken here, at the answer, not when the question opens.
    EXPECT_EQ(RscControl::GetCredits(), 70);
    EXPECT_EQ(KVCrewManager::GetCrewInTraining(), Member(0));
    EXPECT_EQ(KVCrewManager::trainingType, 1);
    // A trainee leaves its department, so the next in line, Crew 2, moves to the front and becomes
    // the officer.
    EXPECT_EQ(KVCrewManager::GetOfficerNavigation(), Member(1));
    EXPECT_EQ(Names(board->navigationList), (std::vector<std::string>{"Crew 2"}));
    EXPECT_TRUE(board->trainingObjOccupied->ActiveSelf());
    EXPECT_FALSE(IsOpen(training)) << "the list closes once the course starts";
}

TEST_F(UIHUBCrewTest, NoSecondCourseAndNoCourseOnCredit) {
    Crew(2);
    MainControl::SetPlayerFaction(1);
    RscControl::credits = 100;
    OpenBoard();
    ASSERT_TRUE(KVCrewManager::TrainCrew(0));
    // The list is opened directly, since during a course the board hides the panel for starting
    // one. The list must therefore refuse a second course on its own.
    UIHUBCrewListTraining::Show();
    RunFor(0.3f, kFrame);
    training->OnSelectItem(1);
    training->OnTrain(0);
    EXPECT_FALSE(UIPopUp::IsOn());
    EXPECT_EQ(Korvane_UI::UIMessage::GetMessage(), UIHUBCrewListTraining::kBusyMessage);
    EXPECT_EQ(KVCrewManager::GetCrewInTraining(), Member(0));

    // Credits spent elsewhere while the question was open: refused, nothing paid.
    KVCrewManager::CancelTraining();
    // Credits are set after cancelling, so that a refund cannot change the amount this part starts
    // from.
    RscControl::credits = 100;
    training->OnTrain(0);
    ASSERT_TRUE(UIPopUp::IsOn());
    // The question was opened with 100 credits, but the course costs 30. With 10 left at the
    // answer, the balance has to be checked again at confirmation, or the course would start
    // unpaid.
    RscControl::credits = 10;
    UIPopUp::instance->OnConfirmButton();
    RunFor(0.3f, kFrame);
    EXPECT_EQ(KVCrewManager::GetCrewInTraining(), nullptr);
    EXPECT_EQ(RscControl::GetCredits(), 10);
    EXPECT_TRUE(IsOpen(training));

    // A course that would end in a perk choice waits for the choice already offered.
    RscControl::credits = 100;
    Member(0)->cachedPerkList = {static_cast<int>(_CPerkType::Trainer),
                                 static_cast<int>(_CPerkType::Greedy)};
    KVCrewManager::SetCrewTrained(0);
    // The course is affordable and nobody is in training, so the only thing left to stop Crew 2 is
    // the perk choice that Crew 1 has not made yet.
    Member(1)->trainingLevel = 0;
    training->OnTrain(0);
    EXPECT_FALSE(UIPopUp::IsOn());
    EXPECT_EQ(Korvane_UI::UIMessage::GetMessage(), UIHUBCrewListTraining::kPerkWaitingMessage);
}

TEST_F(UIHUBCrewTest, DismissingTheTraineeEndsItsCourseAndTheListStaysOpen) {
    Crew(3);
    RscControl::credits = 100;
    OpenBoard();
    // TrainCrew itself takes no credits; paying is done by the training list. The balance is
    // therefore still 100 here, and the check after the dismissal would notice any refund.
    ASSERT_TRUE(KVCrewManager::TrainCrew(1));
    board->OnRemoveCrewButton(nullptr, 0);
    RunFor(0.3f, kFrame);
    ASSERT_TRUE(IsOpen(removal));
    EXPECT_FLOAT_EQ(removal->contentRect->Size().y, 86.0f * 3 + 4);
    // In the training list the light marks the one selected row. Here two rows are lit before
    // anything is picked, so it does not stand for a selection.
    EXPECT_TRUE(Lit(removal->crewItemList[0]));
    EXPECT_FALSE(Lit(removal->crewItemList[1]));
    EXPECT_TRUE(Lit(removal->crewItemList[2]));

    // Picking a row asks the question at once; this list has no separate button to press
    // afterwards.
    removal->OnSelectItem(removal->crewItemList[1].rootObj.Get(), -1);
    ASSERT_TRUE(UIPopUp::IsOn());
    EXPECT_EQ(UIPopUp::instance->labelMsg->GetText(),
              "<B>Warning</B>\n\nRemove " + Korvane_UI::UI::HighlightTxt("Crew 2") +
                  " from your squad?You cannot undo this action.");
    UIPopUp::instance->OnConfirmButton();
    RunFor(0.3f, kFrame);
    EXPECT_EQ(KVCrewManager::GetCrewCount(), 2);
    EXPECT_EQ(KVCrewManager::GetCrewInTraining(), nullptr);
    EXPECT_EQ(RscControl::GetCredits(), 100) << "no refund";
    EXPECT_TRUE(IsOpen(removal));
    // The list stays open and closes the gap, as does the board behind it. From here on roster
    // index 1 is Crew 3, so an index remembered from before the dismissal would point at the wrong
    // member.
    EXPECT_EQ(Names(removal->crewItemList), (std::vector<std::string>{"Crew 1", "Crew 3"}));
    EXPECT_EQ(Names(board->unassignedList), (std::vector<std::string>{"Crew 1", "Crew 3"}));
    EXPECT_TRUE(board->trainingObjEmpty->ActiveSelf());
}

TEST_F(UIHUBCrewTest, ThePerkChoiceOpensHalfASecondAfterTheBoard) {
    Crew(2);
    // A value of 1 makes the text say "her"; the member in the next test keeps the default and
    // gets "his".
    Member(1)->sex = 1;
    Member(1)->cachedPerkList = {static_cast<int>(_CPerkType::Trainer),
                                 static_cast<int>(_CPerkType::Greedy)};
    KVCrewManager::SetCrewTrained(1);
    OpenBoard();  // 0.4 s
    EXPECT_FALSE(perks->thisObj->ActiveSelf());
    // OpenBoard waited 0.4 s after pressing the crew button, so this brings the total to 0.6 s,
    // just past the half second.
    RunFor(0.2f, kFrame);
    ASSERT_TRUE(IsOpen(perks));
    EXPECT_EQ(perks->label->GetText(),
              Korvane_UI::UI::WrapTxtGain("Crew 2") + " has completed her training.");
    EXPECT_EQ(perks->buttonPerk1.label->GetText(), Perk(_CPerkType::Trainer).name);
    EXPECT_EQ(perks->buttonPerk2.labelAlt->GetText(), Perk(_CPerkType::Greedy).desp);

    // Confirming without a pick is refused; the second perk then confirmed.
    const int level = Member(1)->trainingLevel;
    perks->OnConfirmButton(nullptr, -1);
    EXPECT_EQ(Korvane_UI::UIMessage::GetMessage(), "No perk has been selected yet!");
    EXPECT_TRUE(IsOpen(perks));
    // Both perks are picked in turn before confirming. The later pick replaces the earlier one, so
    // only one button is lit and only one perk is gained.
    perks->OnPerkButton1(nullptr, -1);
    perks->OnPerkButton2(nullptr, -1);
    EXPECT_FALSE(Lit(perks->buttonPerk1));
    EXPECT_TRUE(Lit(perks->buttonPerk2));
    perks->OnConfirmButton(nullptr, -1);
    RunFor(0.3f, kFrame);
    EXPECT_FALSE(IsOpen(perks));
    ASSERT_EQ(Member(1)->perkList.size(), 1u);
    EXPECT_EQ(Member(1)->perkList[0].ID, static_cast<int>(_CPerkType::Greedy));
    // The training level goes up only with the confirmed choice. Until then the member stays
    // registered as the one waiting, which the next check sees cleared.
    EXPECT_EQ(Member(1)->trainingLevel, level + 1);
    EXPECT_EQ(KVCrewManager::GetCrewTrained(), nullptr);
}

TEST_F(UIHUBCrewTest, ThePerkChoiceShowsOnlyWhatIsOffered) {
    Crew(1);
    Member(0)->cachedPerkList = {static_cast<int>(_CPerkType::Trainer)};
    KVCrewManager::SetCrewTrained(0);
    UIHUBCrewChoosePerk::Show(Member(0));
    RunFor(0.3f, kFrame);
    ASSERT_TRUE(IsOpen(perks));
    EXPECT_EQ(perks->label->GetText(),
              Korvane_UI::UI::WrapTxtGain("Crew 1") + " has completed his training.");
    EXPECT_TRUE(perks->buttonPerk1.rootObj->ActiveSelf());
    // With a single perk on offer the second button is hidden, but the first still has to be
    // picked and confirmed.
    EXPECT_FALSE(perks->buttonPerk2.rootObj->ActiveSelf());
    perks->OnPerkButton1(nullptr, -1);
    perks->OnConfirmButton(nullptr, -1);
    RunFor(0.3f, kFrame);
    EXPECT_EQ(Member(0)->perkList.size(), 1u);

    // Offered nothing: the level rises, nobody waits and nothing opens.
    Member(0)->cachedPerkList.clear();
    Member(0)->trainingLevel = 3;
    KVCrewManager::SetCrewTrained(0);
    // With an empty offer, Show finishes the training by itself: the level goes from 3 to 4 and
    // the waiting member is cleared. Otherwise that member would go on blocking other courses that
    // end in a perk choice.
    UIHUBCrewChoosePerk::Show(Member(0));
    RunFor(0.3f, kFrame);
    EXPECT_FALSE(perks->thisObj->ActiveSelf());
    EXPECT_EQ(Member(0)->trainingLevel, 4);
    EXPECT_EQ(KVCrewManager::GetCrewTrained(), nullptr);
}

TEST_F(UIHUBCrewTest, AMemberDismissedDuringTheWaitGetsNoPerkChoice) {
    Crew(2);
    Member(1)->cachedPerkList = {static_cast<int>(_CPerkType::Trainer),
                                 static_cast<int>(_CPerkType::Greedy)};
    KVCrewManager::SetCrewTrained(1);
    UIHUB::Show();
    RunFor(0.4f, kFrame);
    hub->OnCrewButton(nullptr, 0);
    // This stops 0.2 s into the half-second delay, so the dismissal falls while the perk choice is
    // still pending.
    RunFor(0.2f, kFrame);
    KVCrewManager::RemoveCrew(Member(1));
    // The total is now 0.8 s, well past the moment when the choice would have opened for a member
    // who was still there.
    RunFor(0.6f, kFrame);
    EXPECT_FALSE(perks->thisObj->ActiveSelf());
}

TEST_F(UIHUBCrewTest, CardTooltipsMarkTheOfficersSkill) {
    Crew(6);
    Assign(0, _CrewAssignment::Navigation);
    Assign(1, _CrewAssignment::Navigation);
    Assign(2, _CrewAssignment::Logistic);
    Assign(3, _CrewAssignment::Engineering);
    Assign(4, _CrewAssignment::Combat);
    OpenBoard();
    UITooltipCrew* tip = UITooltipCrew::instance.Get();
    ASSERT_NE(tip, nullptr);
    struct Case {
        const UICrewItem* card;
        // The skill to mark as the officer's: 0 logistic, 1 engineering, 2 combat, 3 navigation,
        // and -1 for a member who leads nothing. This is not the order of the training types,
        // where 1 is logistic and 3 is combat.
        int leader;
        const char* name;
    };
    for (const Case c :
         {Case{&board->navigationList[0], 3, "Crew 1"},
          Case{&board->navigationList[1], -1, "Crew 2"}, Case{&board->logisticList[0], 0, "Crew 3"},
          Case{&board->engineeringList[0], 1, "Crew 4"}, Case{&board->combatList[0], 2, "Crew 5"},
          Case{&board->unassignedList[0], -1, "Crew 6"}}) {
        SCOPED_TRACE(c.name);
        board->OnHoverCrew(c.card->rootObj.Get());
        RunFor(0.15f, kFrame);
        // The sixth character of the name is the member's number, so "Crew 4" gives '4' - '1' = 3,
        // its roster index. This works only for single-digit numbers.
        const CrewPtr crew = KVCrewManager::GetCrew(c.name[5] - '1');
        EXPECT_EQ(tip->labelStats->GetText(), UITooltipCrew::StatsText(*crew, c.leader));
        EXPECT_TRUE(tip->thisObj->ActiveSelf());
    }
    // Leaving a card leaves its tooltip; a drag hides it and hovering shows nothing meanwhile.
    board->OnCrewDragStart(board->unassignedList[0].rootObj.Get(), _CrewAssignment::None);
    EXPECT_FALSE(tip->thisObj->ActiveSelf());
    // No drop has ended the drag started above, so hovering over another card has to stay without
    // effect even after the usual wait.
    board->OnHoverCrew(board->combatList[0].rootObj.Get());
    RunFor(0.15f, kFrame);
    EXPECT_FALSE(tip->thisObj->ActiveSelf());
}

TEST_F(UIHUBCrewTest, APerkIconAndTheTraineeHaveTheirTooltips) {
    Crew(2);
    // The radar perk does not belong to logistics. It stands first in the member's list, so icon 0
    // must be matched to the perks filtered by department, not to the raw perk list.
    Member(0)->perkList = {Perk(_CPerkType::RadarOperator), Perk(_CPerkType::Trainer)};
    Assign(0, _CrewAssignment::Logistic);
    OpenBoard();
    // The logistic officer's icons show its logistic perks only.
    ASSERT_EQ(ShownIcons(board->perkItemListLogistic), 1);
    Korvane_UI::UITooltip* generic = Korvane_UI::UITooltip::instance.Get();
    ASSERT_NE(generic, nullptr);
    board->OnPerkItem(board->perkItemListLogistic[0].rootObj.Get());
    RunFor(0.15f, kFrame);
    EXPECT_TRUE(generic->thisObj->ActiveSelf());
    EXPECT_EQ(generic->label->GetText(), Perk(_CPerkType::Trainer).GetTooltipDesp());

    // The trainee's panel: its tooltip replaces the generic one.
    ASSERT_TRUE(KVCrewManager::TrainCrew(1));
    UIHUBCrew::UpdateTrainingTab(false);
    board->OnHoverTrainingCrew(board->trainingObjOccupied.Get());
    RunFor(0.15f, kFrame);
    // The two tooltips are separate objects, so showing the crew tooltip has to hide the generic
    // one or both would be on screen.
    EXPECT_FALSE(generic->thisObj->ActiveSelf());
    EXPECT_EQ(UITooltipCrew::instance->labelStats->GetText(),
              UITooltipCrew::StatsText(*Member(1), -1));
}

TEST_F(UIHUBCrewTest, ClosingTheBoardRedrawsTheRadarAndPutsTheTooltipsAway) {
    Crew(1);
    OpenBoard();
    board->OnHoverCrew(board->unassignedList[0].rootObj.Get());
    RunFor(0.15f, kFrame);
    ASSERT_TRUE(UITooltipCrew::instance->thisObj->ActiveSelf());
    // The flag is static and may already be set from opening the hub, so it is cleared right
    // before the action under test.
    Korvane::SMFreeRoamRadar::forceUpdate = false;
    hub->OnHangerButton(nullptr, 0);
    // The flag and the tooltip are checked before another frame runs, so both are handled as the
    // button is pressed, while the board itself gets time to close.
    EXPECT_TRUE(Korvane::SMFreeRoamRadar::forceUpdate);
    EXPECT_FALSE(UITooltipCrew::instance->thisObj->ActiveSelf());
    RunFor(0.4f, kFrame);
    EXPECT_FALSE(IsOpen(board));
}

TEST_F(UIHUBCrewTest, AnIronManChoiceIsSavedAtOnce) {
    Crew(1);
    // What each save stored: the member's perk count (the saves before are told first).
    Korvane::SaveLoad::Flush();
    // One entry per save, so its length tells how often the game was saved and each value tells
    // what was in that save.
    std::vector<std::size_t> seenBySave;
    // The listener waits for the save's log line and reads the perk count out of the stored data
    // at that moment, not from the live member.
    const auto listener = engine::Log::AddListener([&](engine::LogLevel, const std::string& line) {
        if (line.find("Auto Save...") != std::string::npos)
            seenBySave.push_back(Korvane::SaveLoad::data->CM_CrewList.at(0).perkIDList.size());
    });
    // The listener reads this test's locals: it must not outlive them.
    struct Unlisten {
        engine::Log::ListenerId id;
        ~Unlisten() { engine::Log::RemoveListener(id); }
    } unlisten{listener};
    for (const bool ironMan : {false, true}) {
        SCOPED_TRACE(ironMan);
        seenBySave.clear();
        MainControl::SetIronMan(ironMan);
        Member(0)->perkList.clear();
        Member(0)->cachedPerkList = {static_cast<int>(_CPerkType::Trainer),
                                     static_cast<int>(_CPerkType::Greedy)};
        KVCrewManager::SetCrewTrained(0);
        UIHUBCrewChoosePerk::Show(Member(0));
        RunFor(0.3f, kFrame);
        perks->OnPerkButton1(nullptr, -1);
        perks->OnConfirmButton(nullptr, -1);
        // The pending save must be finished before the result is read; otherwise the log line
        // might not have come yet.
        Korvane::SaveLoad::Flush();
        // Without iron man nothing is saved. With it there is exactly one save, and it already
        // holds the new perk: a 0 here would mean that the game was saved before the choice was
        // applied.
        EXPECT_EQ(seenBySave, ironMan ? std::vector<std::size_t>{1} : std::vector<std::size_t>{});
        RunFor(0.3f, kFrame);
    }
}

TEST_F(UIHUBCrewTest, TooltipsStandByTheCornerOfWhatIsHovered) {
    Crew(6);
    Assign(0, _CrewAssignment::Navigation);
    Assign(1, _CrewAssignment::Logistic);
    Assign(2, _CrewAssignment::Engineering);
    Assign(3, _CrewAssignment::Combat);
    // Crew 5 goes into training, which leaves Crew 6 as the first unassigned card, so each kind of
    // hover target exists when the board opens.
    ASSERT_TRUE(KVCrewManager::TrainCrew(4));
    OpenBoard();
    UITooltipCrew* tip = UITooltipCrew::instance.Get();
    struct Case {
        const char* what;
        engine::Object* hovered;
        int corner;  // of the hovered element
        // In each row the two corner numbers add up to 3: corner 2 goes with pivot 1, 1 with 2,
        // and 0 with 3. The offset then moves the tooltip half a unit sideways, and for the
        // trainee also half a unit in y.
        int pivot;   // the tooltip's corner placed there
        glm::vec2 offset;
    };
    const Case cases[] = {
        {"unassigned", board->unassignedList[0].rootObj.Get(), 2, 1, {0.5f, 0}},
        {"training", board->trainingObjOccupied.Get(), 2, 1, {0.5f, 0.5f}},
        {"navigation", board->navigationList[0].rootObj.Get(), 1, 2, {-0.5f, 0}},
        {"logistic", board->logisticList[0].rootObj.Get(), 1, 2, {-0.5f, 0}},
        {"engineering", board->engineeringList[0].rootObj.Get(), 0, 3, {-0.5f, 0}},
        {"combat", board->combatList[0].rootObj.Get(), 0, 3, {-0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Positions come from the layout, so it is brought up to date before the hover handler
        // places the tooltip beside the element.
        engine::UiSystem::LayoutNow();
        // The trainee's panel is no crew card and has a hover handler of its own.
        if (c.hovered == board->trainingObjOccupied.Get())
            board->OnHoverTrainingCrew(c.hovered);
        else
            board->OnHoverCrew(c.hovered);
        // The tooltip gets its text, size and position over several frames. Layout runs before
        // each of them, so that every step works with current sizes.
        for (int i = 0; i < 4; ++i) {
            engine::UiSystem::LayoutNow();
            Step(kFrame);
        }
        // The corners are compared only once the tooltip is fully faded in.
        ASSERT_EQ(tip->canvasGroup->Alpha(), 1.0f);
        const glm::vec3 at =
            Korvane_UI::UI::GetCorner(c.hovered->GetComponent<engine::RectTransform>(), c.corner);
        const glm::vec3 got = Korvane_UI::UI::GetCorner(tip->rectT.Get(), c.pivot);
        EXPECT_NEAR(got.x, at.x + c.offset.x, 1.0f);
        EXPECT_NEAR(got.y, at.y + c.offset.y, 1.0f);
    }
}

}  // namespace
