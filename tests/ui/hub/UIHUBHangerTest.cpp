/*
 * The tests drive the hangar screen like a player: they change the roster or the spare cores
 * through the unit manager, press buttons, step frames, and compare the widgets with the manager's
 * state. The bays take on a change when a frame is stepped, so a Step comes between a direct
 * change and its check. Core presses, the bar's flash and the launch countdown are followed over
 * several presses or time samples, where each expectation builds on the one before. The fade of
 * the first hide has a fixture of its own, because opening the hangar the usual way already uses
 * that hide up.
 */
#include "HubFixture.h"

#include "tactics/units/KVAbility.h"
#include "ui/campaign/UIMessage.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace {

using Korvane::KVUnitManager;
using namespace Korvane_UI;
using M = KVUnitManager;

// The hangar tab of a new campaign: its three starting mechs in squad slots 0 to 2.
class UIHUBHangerTest : public HubTest {
protected:
    // Open() has to come first, since the hub and hangar pointers are used after it. The two waits
    // let the hub appear before the press and the hangar settle after it.
    void SetUp() override {
        HubTest::SetUp();
        Open();
        UIHUB::Show();
        RunFor(0.3f, kFrame);
        Click(hub->buttonHanger);
        RunFor(0.4f, kFrame);
    }
    // Slots count from 0. The index is not checked, so it has to stay within the fourteen bays, 0
    // to 13.
    UIUnitItem& Bay(int slot) { return hangar->unitItemList[static_cast<std::size_t>(slot)]; }
    // A squad slot's core flags and the bay's no-core marks, the frame after.
    std::vector<bool> Marks(int slot) {
        // True stands for a lit no-core mark, so the result is the inverse of the core flags:
        // cores {true, false, false} read as {false, true, true}. A button without a highlight
        // image reads as false.
        std::vector<bool> out;
        for (const UIButton& s : Bay(slot).abButtonList)
            out.push_back(s.imgHighlight && s.imgHighlight->IsEnabled());
        return out;
    }
    engine::Image& PowerBar() {
        return *hangar->imgPowerTotal->GetObject().GetComponent<engine::Image>();
    }
    // Earlier launches may have left lines in the log, so a caller compares this with a count
    // taken before its press.
    int LaunchLines() const { return CountLog(engine::LogLevel::Warning, "_LaunchBattle"); }
};

TEST_F(UIHUBHangerTest, FourteenBaysFollowTheirRosterSlots) {
    ASSERT_NE(hangar, nullptr);
    ASSERT_EQ(hangar->unitItemList.size(), 14u);
    // Read before the gain, because the new mech then occupies that slot and the call would name a
    // different one.
    const int extra = M::GetFirstEmptyUnitSlot();
    ASSERT_TRUE(M::GainNewUnit(0));
    M::SwapUnit(extra, 9);  // into the reserve
    Step(kFrame);
    const engine::Camera* cam = Korvane::HUBHangerView::GetCamera();
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        UIUnitItem& bay = Bay(i);
        // Object names count from 1 while the index counts from 0, so slot 9 is "UnitItem10".
        EXPECT_EQ(bay.rootObj->Name(), "UnitItem" + std::to_string(i + 1));
        EXPECT_EQ(bay.index, i);
        const auto unit = M::GetPlayerUnit(i);
        EXPECT_EQ(bay.rootObj->ActiveSelf(), unit != nullptr);
        // An empty slot has no mech to give a name, so only the hidden state of its bay is
        // checked.
        if (!unit) continue;
        EXPECT_EQ(bay.labelName->GetText(), unit->name);
        // Under its mech's model, as the hangar camera sees it.
        const glm::vec3 at = UIMain::GetScreenPos(
            Korvane::HUBHangerView::GetSlotT(i)->Position() + glm::vec3(0, 0, -2.5f), cam);
        EXPECT_NEAR(bay.rectT->AnchoredPosition().x, at.x, 0.01f);
        EXPECT_NEAR(bay.rectT->AnchoredPosition().y, at.y, 0.01f);
    }
    // The loop only shows that bays agree with the roster. These two lines pin the roster itself:
    // the gained mech has left slot 3 and sits in slot 9.
    EXPECT_TRUE(Bay(9).rootObj->ActiveSelf());
    EXPECT_FALSE(Bay(3).rootObj->ActiveSelf());
    // A renamed mech, and two mechs trading bays, show their names the next frame.
    M::GetPlayerUnit(0)->name = "Renamed";
    Step(kFrame);
    EXPECT_EQ(Bay(0).labelName->GetText(), "Renamed");
    const std::string second = M::GetPlayerUnit(1)->name;
    // With equal names the swap below could not be seen.
    ASSERT_NE(second, "Renamed");
    M::SwapUnit(0, 1);
    Step(kFrame);
    EXPECT_EQ(Bay(0).labelName->GetText(), second);
    EXPECT_EQ(Bay(1).labelName->GetText(), "Renamed");
    // The covers of the locked squad slots 3 and 4.
    ASSERT_EQ(hangar->lockedItemList.size(), 2u);
    EXPECT_TRUE(hangar->lockedItemList[0]->ActiveSelf());
    // Cover 0 belongs to slot 3 and cover 1 to slot 4, so this lifts the second one only. Slot 7
    // has no cover, and unlocking it must leave the first in place. No frame is stepped, so the
    // cover has to go within the call.
    UIHUBHanger::UnlockSlot(4);
    UIHUBHanger::UnlockSlot(7);
    EXPECT_TRUE(hangar->lockedItemList[0]->ActiveSelf());
    EXPECT_FALSE(hangar->lockedItemList[1]->ActiveSelf());
}

TEST_F(UIHUBHangerTest, TheBayShowsConditionRepairTimeOrTheWreckHint) {
    struct Row {
        float status;
        std::string percent, repair;
        bool bar, hint;
    };
    const auto unit = M::GetPlayerUnit(1);
    // Asks the unit itself for the duration, so the table holds no fixed hours. It leaves the unit
    // at the given status, which is harmless because each row sets its own status before the
    // check.
    const auto hoursAt = [&unit](float status) {
        unit->status = status;
        return std::to_string(unit->GetRepairDuration()) + "hours";
    };
    const std::string hours = hoursAt(0.57f);
    const std::string hoursLater = hoursAt(0.3f);
    // Two equal durations would hide a repair text that fails to follow the change.
    ASSERT_NE(hoursLater, hours);
    // The texts follow each change of condition, back and forth, as the bay refreshes.
    const Row rows[] = {
        {1.0f, "100%", "", true, false},
        {0.57f, "57%", hours, true, false},
        {0.3f, "30%", hoursLater, true, false},
        {0.0f, "", "", false, true},
        {-1.0f, "", "", false, true},
        {0.57f, "57%", hours, true, false},
        {0.571f, "57%", hoursAt(0.571f), true, false},
        {1.0f, "100%", "", true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.status);
        unit->status = r.status;
        Step(kFrame);
        UIUnitItem& bay = Bay(1);
        EXPECT_EQ(bay.labelStatus->GetText(), r.percent);
        EXPECT_EQ(bay.labelRDuration->GetText(), r.repair);
        EXPECT_EQ(bay.imgSliderBG->IsEnabled(), r.bar);
        EXPECT_EQ(bay.labelRestore->IsEnabled(), r.hint);
        // The slider stops at zero: a status of -1 reads 0, like a status of 0.
        EXPECT_FLOAT_EQ(bay.sliderStatus->Value(), std::max(0.0f, r.status));
        if (r.bar) {
            EXPECT_EQ(bay.sliderImage->Color(), UI::GetStatusColor(r.status));
        }
    }
    // Makes sure that the expected text at 57% names a real duration, not zero hours.
    EXPECT_NE(hours, "0hours");
}

TEST_F(UIHUBHangerTest, SocketPressesMoveCoresAndARefusalFlashesTheBar) {
    M::SetAvailablePowerCoreCount(1);
    // With the five squad slots emptied and one core spare, the spare count in the rows moves only
    // between 0 and 1.
    for (int s = 0; s < 5; ++s) M::SetPowerCoreList(s, {false, false, false});
    const int abilities = static_cast<int>(M::GetPlayerUnit(0)->abilityList.size());
    // The rows press sockets 1 and 2 of slot 0, so its mech needs at least two abilities.
    ASSERT_GE(abilities, 2);
    struct Row {
        int slot, socket;  // socket 1 to 3, as the bay reports it
        int spare;         // after
        std::vector<bool> cores;
        bool refused;
    };
    // Each row starts from the state the last one left, so their order matters. The spare count
    // runs 1, then 0, 0 (refused), 1, 0, 0 (reserve bay) and 1.
    const Row rows[] = {
        {0, 1, 0, {true, false, false}, false},
        {0, 2, 0, {true, false, false}, true},    // no spare core left
        {0, 1, 1, {false, false, false}, false},  // a filled socket still gives its core back
        {0, 2, 0, {false, true, false}, false},
        {7, 1, 0, {false, true, false}, false},  // a reserve bay: nothing
        {0, 2, 1, {false, false, false}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.slot) + "/" + std::to_string(r.socket));
        // A refusal is recognised by a changed flash id, so the old one is kept before the press.
        const int flashBefore = UIHUBHanger::flashPowerCoreID;
        Click(*Bay(r.slot).abButtonList[static_cast<std::size_t>(r.socket - 1)].rootObj);
        EXPECT_EQ(M::GetAvailablePowerCoreCount(), r.spare);
        // Slot 0 is read even for the press on bay 7, which must leave the squad mech's core where
        // it is.
        EXPECT_EQ(*M::GetPowerCoreList(0), r.cores);
        EXPECT_EQ(Marks(0), (std::vector<bool>{!r.cores[0], !r.cores[1], !r.cores[2]}));
        EXPECT_EQ(hangar->lbPowerCore->GetText(), std::to_string(r.spare));
        // The bar is 32 wide for each spare core: one gives 32 by 16, none gives zero width.
        EXPECT_EQ(hangar->imgPowerCount->SizeDelta(), glm::vec2(32.0f * r.spare, 16.0f));
        EXPECT_EQ(hangar->imgPowerTotal->SizeDelta(),
                  glm::vec2(32.0f * M::GetTotalPowerCore(), 16.0f));
        // A refusal says why and starts a flash, which turns the bar white at once.
        EXPECT_EQ(UIHUBHanger::flashPowerCoreID != flashBefore, r.refused);
        if (r.refused) {
            EXPECT_EQ(UIMessage::GetMessage(), "Insufficient power cores!");
            EXPECT_EQ(PowerBar().Color(), glm::vec4(1.0f));
        }
    }
    // Reserve bays never carry a core.
    EXPECT_EQ(Marks(7), (std::vector<bool>{true, true, true}));
}

TEST_F(UIHUBHangerTest, ASecondRefusalRestartsTheFlashAndTheBarEndsInItsOwnColour) {
    // Taken before the first flash, as the bar is white from the moment one starts.
    const glm::vec4 own = PowerBar().Color();
    const glm::vec4 white(1.0f);
    // Two flashes, 0.2 s each way; a second refusal 0.3 s in takes the bar over.
    hangar->StartRoutine(UIHUBHanger::FlashPowerCore());
    struct Sample {
        float after;  // seconds since the first refusal
        bool white;
    };
    std::vector<bool> seen;
    float t = 0.0f;
    // Time carries over between calls, so targets must ascend: going from 0.1 to 0.25 takes three
    // steps. The small tolerance keeps float rounding from dropping the last step.
    auto RunTo = [&](float until) {
        while (t + 0.05f <= until + 1e-4f) {
            Step(0.05f);
            t += 0.05f;
        }
    };
    const Sample samples[] = {{0.1f, true},  {0.25f, false}, {0.45f, true}, {0.65f, false},
                              {0.85f, true}, {1.05f, false}, {1.25f, false}};
    bool restarted = false;
    for (const Sample& s : samples) {
        RunTo(s.after);
        // Tested only once a sample is reached, so the second flash starts at 0.45 s. The samples
        // at 0.65, 0.85 and 1.05 then lie 0.2, 0.4 and 0.6 s into it. White at 0.85 comes from the
        // restart, since the first flash would have been over by 0.8.
        if (!restarted && t >= 0.3f - 1e-4f) {
            hangar->StartRoutine(UIHUBHanger::FlashPowerCore());
            restarted = true;
        }
        SCOPED_TRACE(s.after);
        EXPECT_EQ(PowerBar().Color() == white, s.white);
    }
    EXPECT_EQ(PowerBar().Color(), own);
    // By the 0.2 s rhythm the bar is white when the second flash starts. A base colour taken from
    // the bar at that moment would leave it white for good.
    EXPECT_EQ(UIHUBHanger::powerCoreColor, own);
}

TEST_F(UIHUBHangerTest, TheLaunchAsksWhereItMustAndLaunchesAt155Seconds) {
    struct Row {
        const char* squad;
        std::vector<float> status;  // slots 0 to 2
        int spare;                  // spare cores, none placed
        std::string popUp;          // empty: launching at once
    };
    const std::string damaged =
        "You have damaged mech assigned to active squad. Damaged mech will not be deployed. "
        "Proceed anyway?";
    const std::string cores = "You haven't assign all available power core. Proceed anyway?";
    // The second row has both a wreck and spare cores and expects the question about the wreck,
    // which therefore comes first. A status of 0.5 does not count as damaged here, and "all
    // placed" means only that no core is spare.
    const Row rows[] = {
        {"wrecks only", {0.0f, -1.0f, 0.0f}, 0, "You haven't selected any mech."},
        {"wreck and intact, spare cores", {1.0f, 0.0f, 1.0f}, 2, damaged},
        {"intact, spare cores", {1.0f, 0.5f, 1.0f}, 2, cores},
        {"intact, all placed", {1.0f, 0.5f, 1.0f}, 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.squad);
        // Cores, spare count and conditions are all set anew, so no row depends on the one before
        // it.
        for (int s = 0; s < 5; ++s) M::SetPowerCoreList(s, {false, false, false});
        M::SetAvailablePowerCoreCount(r.spare);
        for (int s = 0; s < 3; ++s) M::GetPlayerUnit(s)->status = r.status[s];
        UIHUBHanger::Show(true);
        RunFor(0.3f, kFrame);
        ASSERT_TRUE(hangar->buttonLaunch.rootObj->ActiveSelf());
        const int before = LaunchLines();
        Click(hangar->buttonLaunch);
        if (!r.popUp.empty()) {
            ASSERT_TRUE(UIPopUp::IsOn());
            EXPECT_EQ(UIPopUp::instance->labelMsg->GetText(), r.popUp);
            EXPECT_EQ(hangar->lbLaunching->GetText(), "");
            // The message about an empty squad can only be acknowledged, while the others offer a
            // choice. This decides which button must show and which one is pressed.
            const bool asks = r.popUp != "You haven't selected any mech.";
            EXPECT_EQ(UIPopUp::instance->buttonConfirm.rootObj->ActiveSelf(), asks);
            // Cancel, or OK, leaves everything as it was.
            Click(asks ? UIPopUp::instance->buttonCancel : UIPopUp::instance->buttonContinue);
            // Longer than the whole countdown, so a launch started in spite of the cancel would
            // show up in the log.
            RunFor(2.0f, kFrame);
            EXPECT_FALSE(UIPopUp::IsOn());
            EXPECT_EQ(LaunchLines(), before);
            EXPECT_TRUE(hangar->buttonLaunch.rootObj->ActiveSelf());
            continue;
        }
        EXPECT_FALSE(UIPopUp::IsOn());
        // The label's dots and the hand-over, in scaled time since the press.
        struct Mark {
            float at;
            std::string label;
            bool launched;
        };
        // Pairs of marks bracket each change: the first dot falls between 0.30 and 0.40 s, the
        // second between 0.65 and 0.75, the third between 1.00 and 1.10, and the launch between
        // 1.50 and 1.60.
        const Mark marks[] = {{0.30f, "Launching", false},    {0.40f, "Launching.", false},
                              {0.65f, "Launching.", false},   {0.75f, "Launching..", false},
                              {1.00f, "Launching..", false},  {1.10f, "Launching...", false},
                              {1.50f, "Launching...", false}, {1.60f, "", true}};
        EXPECT_TRUE(hangar->launchingBlockScreen->ActiveSelf());
        EXPECT_FALSE(hangar->buttonLaunch.rootObj->ActiveSelf());
        float t = 0.0f;
        for (const Mark& m : marks) {
            while (t + 0.05f <= m.at + 1e-4f) {
                Step(0.05f);
                t += 0.05f;
            }
            SCOPED_TRACE(m.at);
            EXPECT_EQ(LaunchLines() > before, m.launched);
            // After the hand-over only the log counts; the label is not compared any more.
            if (!m.launched) {
                EXPECT_EQ(hangar->lbLaunching->GetText(), m.label);
            }
        }
        EXPECT_FALSE(hangar->thisObj->ActiveSelf()) << "the hand-over closes the hangar at once";
    }
}

TEST_F(UIHUBHangerTest, OnlyTheFirstHideSinceCreationFades) {
    // The opening briefing and the star map's opening hid it before; the tab change to the
    // hangar was not a hide.
    const int before = hangar->hideCount;
    EXPECT_GE(before, 1);
    Click(hub->buttonWorkShop);
    EXPECT_EQ(hangar->hideCount, before + 1);
    EXPECT_FALSE(hangar->thisObj->ActiveSelf()) << "a later hide is immediate";
    // The hangar is already closed here, yet the call still counts as a hide.
    UIHUBHanger::Hide();
    EXPECT_EQ(hangar->hideCount, before + 2);
}

// Starts from the plain hub fixture, because the hangar fixture's opening would spend the one hide
// that fades.
class UIHUBHangerFadeTest : public HubTest {};

TEST_F(UIHUBHangerFadeTest, TheFirstHideFadesOverAQuarterSecond) {
    Open(false);
    UIHUBHanger::Show(false);
    RunFor(0.5f, kFrame);
    UIHUBHanger::Hide();
    // Partway through the fade the hangar is still active and partly visible. The next wait brings
    // the total to 0.4 s, well past the quarter second.
    Step(0.1f);
    EXPECT_TRUE(hangar->thisObj->ActiveSelf());
    EXPECT_GT(hangar->canvasGroup->Alpha(), 0.0f);
    RunFor(0.3f, kFrame);
    EXPECT_FALSE(hangar->thisObj->ActiveSelf());
    UIHUBHanger::Show(false);
    RunFor(0.5f, kFrame);
    UIHUBHanger::Hide();
    // No frame is stepped after this second hide, so the hangar must close within the call.
    EXPECT_FALSE(hangar->thisObj->ActiveSelf());
}

}  // namespace
