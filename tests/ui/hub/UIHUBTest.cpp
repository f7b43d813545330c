/*
 * Presses the hub bar's tab buttons and reads back what follows: the current tab, the open
 * screens, the clock, the camera tilt, the time control and the lit button. The tab tests open a
 * campaign once and walk through a table whose rows build on each other, so the order of rows is
 * part of each test. The start tests clear the world and reset static state for every row, because
 * they look at what the bar does before or at its first showing. Checks come after some simulated
 * time, since screens need frames to open and close.
 */
#include "HubFixture.h"

#include "core/TimeControl.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/framework/UIMain.h"
#include "ui/hub/UIHUBCrew.h"
#include "ui/hub/UIHUBInventory.h"
#include "ui/hub/UIHUBWorkshop.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/World.h"

#include <string>
#include <vector>

namespace {

using Korvane::TimeControl;
using namespace Korvane_UI;
using Tab = UIHUB::_HUBTab;

// Screens that the scene does not hold yet stand in as plain screens of their classes, so that
// their opening and closing can be read.
class UIHUBTest : public HubTest {
protected:
    // Keeps a screen the scene already has: the instance check returns before a second object of
    // the same class is made, so the rest of the test reads one instance per screen.
    template <class Screen>
    static void Stand(const char* name) {
        if (Screen::instance) return;
        engine::Object& o = engine::Object::Create(name);
        o.AddComponent<engine::RectTransform>();
        o.AddComponent<Screen>();
    }
    void SetUp() override {
        HubTest::SetUp();
        Open();
        Stand<UIHUBCrew>("CrewBoard");
        Stand<UIHUBWorkshop>("Workshop");
        Stand<UIHUBInventory>("Inventory");
        Stand<UITopPanel>("TopPanel");
        // The screens just added get a frame of their own before the bar is shown; the half second
        // after Show lets the opening settle before a test presses anything.
        Step(kFrame);
        UIHUB::Show();
        RunFor(0.5f, kFrame);
    }
    // Returns the hub's own button by reference, so Click and Lit act on the live one.
    // Tab::Starmap has no case and is served by the default, as would be a value outside the enum.
    UIButton& Button(Tab t) {
        switch (t) {
            case Tab::Crew:
                return hub->buttonCrew;
            case Tab::Hanger:
                return hub->buttonHanger;
            case Tab::Workshop:
                return hub->buttonWorkShop;
            case Tab::Inventory:
                return hub->buttonInventory;
            default:
                return hub->buttonStarmap;
        }
    }
    // Which tab screens are open, in tab order (the 3D hangar with the hangar screen).
    static std::vector<bool> Screens() {
        // The order must match the screens column of the tables. The hangar entry needs both the
        // screen and the 3D view, so a hangar with one of the two missing reads as closed.
        return {IsOpen(UIHUBCrew::instance.Get()),
                IsOpen(UIHUBHanger::instance.Get()) && Korvane::HUBHangerView::IsShowing(),
                IsOpen(UIHUBWorkshop::instance.Get()), IsOpen(UIHUBInventory::instance.Get())};
    }
};

TEST_F(UIHUBTest, EachTabOpensItsScreenAloneAndAPressOnTheOpenTabDoesNothing) {
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(UIHUB::GetCurrentTab(), Tab::Starmap);
    EXPECT_TRUE(Lit(hub->buttonStarmap));
    struct Row {
        Tab press;
        bool clockRunning;  // before the press
        Tab tab;
        std::vector<bool> screens;  // crew, hangar, workshop, inventory
        bool paused, tilt, timeControl;
    };
    // Rows run in sequence on one hub, each pressing from the tab the row above left open. Row 1
    // is the repeated press on the hangar, and row 5 returns from the crew tab, so moving a row
    // changes what it tests.
    const std::vector<Row> rows = {
        {Tab::Hanger, true, Tab::Hanger, {false, true, false, false}, true, false, false},
        {Tab::Hanger, false, Tab::Hanger, {false, true, false, false}, true, false, false},
        {Tab::Workshop, false, Tab::Workshop, {false, false, true, false}, true, false, false},
        {Tab::Inventory, false, Tab::Inventory, {false, false, false, true}, true, false, false},
        {Tab::Crew, false, Tab::Crew, {true, false, false, false}, true, false, false},
        // Back on the star map the time control returns; the clock waits for the player.
        {Tab::Starmap, false, Tab::Starmap, {false, false, false, false}, true, true, true},
        // The inventory straight from the star map leaves the clock and the tilt as they were.
        {Tab::Inventory, true, Tab::Inventory, {false, false, false, true}, false, true, true},
        {Tab::Starmap, true, Tab::Starmap, {false, false, false, false}, false, true, true},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE("row " + std::to_string(i));
        // The clock is set before each press so that the paused column shows the effect of the
        // press alone. Row 0 starts running and ends paused, so the hangar pauses; row 6 starts
        // running and stays so, so the inventory does not.
        if (r.clockRunning)
            TimeControl::ResumeGame();
        else
            TimeControl::PauseGame();
        Click(Button(r.press));
        RunFor(0.4f, kFrame);
        EXPECT_EQ(UIHUB::GetCurrentTab(), r.tab);
        EXPECT_EQ(Screens(), r.screens);
        EXPECT_EQ(TimeControl::IsPaused(), r.paused);
        EXPECT_EQ(UIMain::EnableSMCamTilt(), r.tilt);
        EXPECT_EQ(UITopPanel::IsTimeControlDisabled(), !r.timeControl);
        // Goes over all five buttons rather than the pressed one, so a button left lit from the
        // previous tab fails too.
        for (Tab t : {Tab::Starmap, Tab::Crew, Tab::Hanger, Tab::Workshop, Tab::Inventory})
            EXPECT_EQ(Lit(Button(t)), t == r.tab) << static_cast<int>(t);
    }
}

TEST_F(UIHUBTest, HidingKeepsTheTabAndShowReopensIt) {
    // Starts from a tab other than the star map, so that keeping the tab through a hide can be
    // told from falling back to the default.
    Click(hub->buttonWorkShop);
    RunFor(0.4f, kFrame);
    struct Row {
        const char* step;
        Tab tab;
        std::vector<bool> screens;
        bool bar;
    };
    // Each row continues from the one before. In the battle row the bar is closed while the hangar
    // screen stays open, unlike the plain hide, which closes the tab's screen as well.
    const std::vector<Row> rows = {
        {"hide", Tab::Workshop, {false, false, false, false}, false},
        {"show", Tab::Workshop, {false, false, true, false}, true},
        {"crew next", Tab::Crew, {false, false, false, false}, false},
        {"show", Tab::Crew, {true, false, false, false}, true},
        {"hangar, battle", Tab::Hanger, {false, true, false, false}, false},
        {"show", Tab::Hanger, {false, true, false, false}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        const std::string step = r.step;
        if (step == "hide") UIHUB::Hide();
        if (step == "show") UIHUB::Show();
        // The tab changes while the bar is hidden: the new tab is remembered, but its screen stays
        // closed until the following show row opens it.
        if (step == "crew next") {
            UIHUB::Hide();
            UIHUB::SetTabToCrew();
        }
        // Relies on the show row before it, as the hangar button is clicked on an open bar. Going
        // to the crew tab first makes that click a real change of tab.
        if (step == "hangar, battle") {
            UIHUB::SetTabToCrew();
            Click(hub->buttonHanger);
            UIHUB::HideForBattle();
        }
        RunFor(0.4f, kFrame);
        EXPECT_EQ(UIHUB::GetCurrentTab(), r.tab);
        EXPECT_EQ(Screens(), r.screens);
        EXPECT_EQ(IsOpen(hub), r.bar);
        if (r.bar) {
            EXPECT_TRUE(Lit(Button(r.tab)));
        }
    }
}

class UIHUBStartTest : public HubTest {};

TEST_F(UIHUBStartTest, TheInventoryButtonWaitsForTheFirstShowingOrTheHangarOrWorkshopTab) {
    struct Row {
        const char* steps;  // c crew, h hangar, w workshop, s Show
        std::vector<bool> shown;
    };
    // Each character of steps is one action, and shown needs an entry for each, since it is
    // indexed by the same i. In "chs" the crew tab leaves the button hidden, the hangar reveals
    // it, and Show keeps it.
    const Row rows[] = {{"chs", {false, true, true}}, {"cws", {false, true, true}}, {"s", {true}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.steps);
        engine::World::Clear();
        engine::Reset::ResetAll();
        // Set after the reset and before the scene opens, so that the new world's events read this
        // fixture's input.
        engine::EventSystem::SetSource([this] { return input; });
        // Before the opening briefing, whose close would be the bar's first showing.
        Open(false);
        ASSERT_NE(hub, nullptr);
        EXPECT_FALSE(hub->buttonInventory.rootObj->ActiveSelf());
        const std::string steps = r.steps;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i] == 'c') hub->OnCrewButton(nullptr, 0);
            if (steps[i] == 'h') hub->OnHangerButton(nullptr, 0);
            if (steps[i] == 'w') hub->OnWorkButton(nullptr, 0);
            if (steps[i] == 's') UIHUB::Show();
            Step(kFrame);
            EXPECT_EQ(hub->buttonInventory.rootObj->ActiveSelf(), r.shown[i]) << steps[i];
        }
    }
}

// The bar's first frame: closed in a battle, opened on the star map in a loaded campaign, left
// for the new-game flow in a new one (at alpha 0, taking no presses).
TEST_F(UIHUBStartTest, TheFirstFrameFollowsTheCampaign) {
    struct Row {
        const char* campaign;
        bool newGame, inBattle;
        bool active;
        float alpha;
        bool takesPresses;
    };
    // The battle row checks the object itself being inactive, while the new game row keeps it
    // active but invisible and without presses.
    const Row rows[] = {{"new", true, false, true, 0.0f, false},
                        {"loaded", false, false, true, 1.0f, true},
                        {"battle", false, true, false, 0.0f, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.campaign);
        engine::World::Clear();
        engine::Reset::ResetAll();
        // The campaign flags go in after the reset and before the bar exists, because its first
        // frame acts on them. SetInBattle is called just for the battle row; the others count on
        // the reset state being out of battle.
        Korvane::MainControl::startNewGame = r.newGame;
        if (r.inBattle) Korvane::MainControl::SetInBattle();
        engine::Object& o = engine::Object::Create("HUB");
        o.AddComponent<engine::RectTransform>();
        auto& bar = o.AddComponent<UIHUB>();
        Step(kFrame);
        EXPECT_EQ(o.ActiveSelf(), r.active);
        EXPECT_EQ(bar.canvasGroup->Alpha(), r.alpha);
        EXPECT_EQ(bar.canvasGroup->Interactable(), r.takesPresses);
        EXPECT_EQ(UIHUB::GetCurrentTab(), Tab::Starmap);
    }
}

}  // namespace
