// The encounter window: what each page shows (portrait side, title, typed pages, continue or
// the choices with their checks, the rewards with the last page), the continue button and the
// Return key, choices on release, and the end of an encounter with its autosave and the HUB.
#include "ui/campaign/UIEncounter.h"

#include "assets/EncounterAssets.h"
#include "core/KVItem.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/framework/UI.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "encounters/EncounterFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Korvane {
namespace {

using Korvane_UI::UIEncounter;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class UIEncounterTest : public EncounterTest {
protected:
    // The top panel is added because the window's tests read whether its time controls are
    // disabled. The step after it lets the new component start, and the 0.3 s further down let a
    // closing window fade out before a test opens its own.
    void SetUp() override {
        EncounterTest::SetUp();
        engine::Object::Create("TopPanel").AddComponent<Korvane_UI::UITopPanel>();
        Step(0.02f);
        // Whatever the new campaign opened is put away; the tests open their own pages.
        if (UIEncounter::IsShowing()) UIEncounter::Hide();
        // The new campaign's first close saves once more (with tutorials on); done here.
        MainControl::ClearStartNewGameFlag();
        RunFor(0.3f, 0.02f);
        ASSERT_TRUE(UIEncounter::instance);
        // The tests reach into the button list by index, and one relies on six buttons being fewer
        // than its eight choices.
        ASSERT_EQ(W().buttonChoiceList.size(),
                  static_cast<std::size_t>(EncounterAssets::kChoiceButtons));
    }
    static UIEncounter& W() { return *UIEncounter::instance; }
    static bool Shown(const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); }

    // What the window shows now: the page, the buttons (a disabled one marked "(off)"), the
    // reward rows and whether it waits for the continue button.
    static std::string View() {
        // Builds one line to compare, for example "Three. | [Take it] [Leave it] | rewards 2".
        // Parts that are not on show are left out, so a leftover button, reward row or wait flag
        // changes the string and fails the comparison.
        std::string v = W().labelContent->GetText() + " |";
        for (const Korvane_UI::UIButton& b : W().buttonChoiceList) {
            if (!Shown(b.rootObj)) continue;
            v += " [" + b.label->GetText() + (b.button->Interactable() ? "" : "(off)") + "]";
        }
        if (Shown(W().rewardObj)) {
            int rows = 0;
            // Each active row adds 1 through the bool, so hidden rows of the list do not count.
            for (const auto& r : W().rewardItemList) rows += Shown(r.rootObj);
            v += " | rewards " + std::to_string(rows);
        }
        if (W().waitToContinue) v += " | wait";
        return v;
    }
    // The release gets a frame of its own, so that the next PressReturn is a fresh press and not a
    // key still held down.
    void PressReturn() {
        engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::Return, true));
        Step(0.02f);
        engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::Return, false));
        Step(0.02f);
    }
    // Calls the window's handler directly, without going through input or the button. A disabled
    // button therefore gives no protection here: the window itself has to refuse the choice.
    void Release(std::size_t i) { W().OnChoiceButton(W().buttonChoiceList[i].rootObj.Get(), 0); }
    // Counts over the whole log so far; a test that wants the effect of one step has to subtract
    // the count from before it.
    int Ends() const { return CountLog(engine::LogLevel::Info, " - EncManager.EndEncounter()"); }
    int Warnings() const {
        return CountLog(engine::LogLevel::Warning,
                        "Encounter just ended? node is not a quest, end encounter or start battle");
    }
    // Two rewards of the generator's kinds, as the last generation left them.
    static void TwoRewards() {
        // The second argument marks a schematic. The list is static and outlives the window, so a
        // test that needs it empty has to clear it.
        RewardGenerator::rewardItemList = {
            RewardItem(RewardItem::kindModule, false, KVUnitManager::GetTemplateUnitModule(0)),
            RewardItem(RewardItem::kindWeapon, true, KVUnitManager::GetTemplateUnitWeapon(0))};
    }
};

// Builds a node with neither title nor icon. Either list may be empty: without pages the buttons
// are up at once, and without choices the first button serves as the continue button.
ENode::Ptr Node(const std::vector<std::string>& pages, const std::vector<std::string>& choices) {
    auto node = std::make_shared<ENode>();
    for (const std::string& p : pages) node->AddText(p);
    for (const std::string& c : choices) node->AddChoice(EChoice(c));
    return node;
}

TEST_F(UIEncounterTest, EachPageShowsContinueOrTheChoicesAndTheRewardsComeWithTheLastPage) {
    struct Case {
        const char* name;
        ENode::Ptr node;
        // Whether the generator holds rewards, which is separate from the node's showReward. Rows
        // appear when both are given; the crates case sets showReward with an empty list and
        // expects no reward part at all.
        bool rewards;
        std::vector<std::string> views;  // after opening, then after each continue
    };
    auto disabled = Node({"A locked door."}, {"Force it", "Leave"});
    // A failing check disables the choice but does not remove it, so "Leave" stays on the second
    // button.
    disabled->choiceList[0].check = [] { return false; };
    std::vector<std::string> eight;
    // Two more than the buttons can hold; the options past the sixth are not shown.
    for (int i = 1; i <= 8; ++i) eight.push_back("Option " + std::to_string(i));
    auto titled = std::make_shared<ENode>("Sector News", "Prices are up at every station.");
    auto rewarded = Node({"One.", "Two.", "Three."}, {"Take it", "Leave it"});
    rewarded->showReward = true;
    auto plainRewarded = Node({"The crates are yours."}, {});
    plainRewarded->showReward = true;
    const std::vector<Case> cases = {
        {"three pages and two choices",
         Node({"One.", "Two.", "Three."}, {"Yes", "No"}),
         false,
         {"One. | [<I>- continue -</I>] | wait", "Two. | [<I>- continue -</I>] | wait",
          "Three. | [Yes] [No]"}},
        {"rewards with page three",
         rewarded,
         true,
         {"One. | [<I>- continue -</I>] | wait", "Two. | [<I>- continue -</I>] | wait",
          "Three. | [Take it] [Leave it] | rewards 2"}},
        {"no rewards generated",
         plainRewarded,
         false,
         {"The crates are yours. | [<I>- continue -</I>] | wait"}},
        {"no pages, choices at once", Node({}, {"Yes", "No"}), false, {" | [Yes] [No]"}},
        {"no pages, no choices", Node({}, {}), false, {" | [<I>- continue -</I>] | wait"}},
        {"a disabled choice keeps its place",
         disabled,
         false,
         {"A locked door. | [Force it(off)] [Leave]"}},
        {"more choices than buttons",
         Node({"Pick one."}, eight),
         false,
         {"Pick one. | [Option 1] [Option 2] [Option 3] [Option 4] [Option 5] [Option 6]"}},
        {"a titled node",
         titled,
         false,
         {"Prices are up at every station. | [<I>close</I>] | wait"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left in the static list, otherwise the case without
        // generated rewards would show rows.
        RewardGenerator::rewardItemList.clear();
        if (c.rewards) TwoRewards();
        UIEncounter::Show(c.node);
        Step(0.02f);
        std::vector<std::string> views{View()};
        // Continue is called once less than there are views: three views need two calls. It is
        // thus not called on the last page, where it would end the encounter.
        while (views.size() < c.views.size()) {
            W().Continue();
            Step(0.02f);
            views.push_back(View());
        }
        EXPECT_THAT(views, ElementsAreArray(c.views));
        UIEncounter::Hide();
        // Gives the hidden window time to fade out before the next case opens it again.
        RunFor(0.3f, 0.02f);
    }
}

TEST_F(UIEncounterTest, ChoiceColoursFollowTheirChecks) {
    // The choice below asks for 70 credits and has to come out unavailable. Of the three amounts
    // set here just 80 reaches 70, so a check against that one would let the choice through.
    RscControl::ResetValue(50, 80, 25);
    auto node = Node({"A trader hails you."}, {"Leave"});
    // Put in front of "Leave", which makes it button 0 and moves "Leave" to button 1.
    node->choiceList.insert(node->choiceList.begin(), EChoice::Cond("Buy", 1, 70));
    UIEncounter::Show(node);
    Step(0.02f);
    const Korvane_UI::UIButton& buy = W().buttonChoiceList[0];
    const Korvane_UI::UIButton& leave = W().buttonChoiceList[1];
    EXPECT_EQ(buy.label->GetText(), "<B>[70-credits]</B> Buy");
    // An unavailable choice tints both its label and its frame. An available one colours the label
    // alone and keeps the frame white.
    EXPECT_EQ(buy.label->Color(), W().colorUnavailable);
    EXPECT_EQ(buy.imgRoot->Color(), W().colorUnavailable);
    EXPECT_EQ(leave.label->Color(), W().colorAvailable);
    EXPECT_EQ(leave.imgRoot->Color(), glm::vec4(1.0f));
    EXPECT_EQ(W().colorAvailable, glm::vec4(1.0f, 200.0f / 255.0f, 100.0f / 255.0f, 1.0f));

    // Release skips the button's own state, so this shows that the handler turns down a choice
    // whose check fails: the node stays and the window remains open.
    Release(0);
    Step(0.02f);
    EXPECT_EQ(UIEncounter::GetNode(), node) << "a disabled choice is ignored";
    EXPECT_TRUE(UIEncounter::IsShowing());
}

TEST_F(UIEncounterTest, TheIconStandsOnTheSideItsPositionNames) {
    struct Case {
        bool icon;
        std::int32_t pos;
        bool left, right;
    };
    // Position 0 puts the portrait on the left, while 1 and 7 both put it on the right, so a
    // position outside 0 and 1 still gives a portrait. Without an icon the position has no effect.
    const std::vector<Case> cases = {{true, 0, true, false},
                                     {true, 1, false, true},
                                     {true, 7, false, true},
                                     {false, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pos) + (c.icon ? " with icon" : " without icon"));
        auto node = ENode::End("Hello.", c.icon ? PortraitDB::GetWest() : nullptr, c.pos);
        UIEncounter::Show(node);
        Step(0.02f);
        EXPECT_EQ(W().iconL->GetObject().ActiveSelf(), c.left);
        EXPECT_EQ(W().iconR->GetObject().ActiveSelf(), c.right);
        // The sprite is compared just on the side that is shown; what the hidden side holds does
        // not matter.
        if (c.left) {
            EXPECT_EQ(W().iconL->GetSprite(), PortraitDB::GetWest());
        }
        if (c.right) {
            EXPECT_EQ(W().iconR->GetSprite(), PortraitDB::GetWest());
        }
        UIEncounter::Hide();
        RunFor(0.3f, 0.02f);
    }
}

TEST_F(UIEncounterTest, ATitledNodeShowsItsPageAtOnceWithoutTyping) {
    // Typing is switched on, and no frame runs between Show and the checks, so the full page has
    // to be set within the call itself.
    Korvane_UI::UI::enableRollingText = true;
    auto node = std::make_shared<ENode>("Sector News", "A long bulletin about the state of trade.");
    UIEncounter::Show(node);
    EXPECT_EQ(W().labelContent->GetText(), "A long bulletin about the state of trade.");
    // The window adds a line break after the title, so the label differs from the node's own
    // title.
    EXPECT_EQ(W().labelTitle->GetText(), "Sector News\n");
    EXPECT_TRUE(W().labelTitle->IsEnabled());
    EXPECT_EQ(W().buttonChoiceList[0].label->GetText(), "<I>close</I>");
}

TEST_F(UIEncounterTest, TheReturnKeyContinuesOnlyWhileThePageWaits) {
    Korvane_UI::UI::enableRollingText = true;
    // Counts how often the node's callback runs. It returns no next node, so the continue after
    // the last page closes the window.
    int continued = 0;
    auto node =
        Node({"The first page is long enough to be typed over several frames.", "Two."}, {});
    node->callback = [&continued] {
        ++continued;
        return nullptr;
    };
    UIEncounter::Show(node);
    Step(0.02f);
    // The first Return is meant to hit a page in the middle of typing. If the page were complete
    // already, that press would go on to page two and the counts below would be off by one.
    ASSERT_FALSE(W().waitToContinue) << "the page is typing";
    PressReturn();
    // textIdx is the number of pages brought up so far: 1 while the first is on show, 2 after the
    // second.
    EXPECT_EQ(node->textIdx, 1) << "Return while typing only completes the page";
    EXPECT_EQ(W().labelContent->GetText(),
              "The first page is long enough to be typed over several frames.");
    EXPECT_TRUE(W().waitToContinue);
    PressReturn();
    EXPECT_EQ(node->textIdx, 2) << "Return while waiting brings the next page";
    // Page two is typed as well, so Return would again just complete it if it were pressed before
    // the wait flag is set.
    ASSERT_TRUE(RunUntil([] { return W().waitToContinue; }, 1.0f, 0.02f));
    PressReturn();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(UIEncounter::IsShowing());

    // Choices on show: Return does nothing.
    auto choices = Node({}, {"Yes", "No"});
    // With choices on show the window does not wait for continue, so Return must neither pick a
    // choice nor close it.
    UIEncounter::Show(choices);
    Step(0.02f);
    PressReturn();
    EXPECT_TRUE(UIEncounter::IsShowing());
    EXPECT_EQ(UIEncounter::GetNode(), choices);
}

TEST_F(UIEncounterTest, RewardRowsNameTheirKindAndEveryOtherRowIsHighlighted) {
    // One reward of each kind, with the schematic flag on the middle one, so that both colours and
    // both highlight states occur in one list.
    RewardGenerator::rewardItemList = {
        RewardItem(RewardItem::kindMech, false, KVUnitManager::GetTemplateUnit(0)),
        RewardItem(RewardItem::kindModule, true, KVUnitManager::GetTemplateUnitModule(1)),
        RewardItem(RewardItem::kindWeapon, false, KVUnitManager::GetTemplateUnitWeapon(2))};
    struct Row {
        std::string kind;
        glm::vec4 colour;
        bool highlight;
    };
    const glm::vec4 item{1.0f, 225.0f / 255.0f, 150.0f / 255.0f, 1.0f};
    const glm::vec4 schematic{100.0f / 255.0f, 1.0f, 1.0f, 1.0f};
    // Highlighting goes by row number, rows 0 and 2 here, and the colour by the schematic flag.
    const std::vector<Row> rows = {
        {"Mech", item, true}, {"Module Schematic", schematic, false}, {"Mech Weapon", item, true}};
    // With a single page the first page is also the last, so the rewards are up without a
    // continue.
    auto node = ENode::End("Salvage.");
    node->showReward = true;
    UIEncounter::Show(node);
    Step(0.02f);
    ASSERT_TRUE(W().rewardObj->ActiveSelf());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].kind);
        const Korvane_UI::UIButton& r = W().rewardItemList[i];
        EXPECT_TRUE(r.rootObj->ActiveSelf());
        EXPECT_EQ(r.labelAlt->GetText(), rows[i].kind);
        EXPECT_EQ(r.labelAlt->Color(), rows[i].colour);
        EXPECT_EQ(r.imgHighlight->IsEnabled(), rows[i].highlight);
        // Name and icon are compared with the generator's list at the same index, which also
        // checks that the rows keep its order.
        EXPECT_EQ(r.label->GetText(), RewardGenerator::rewardItemList[i].item->GetName());
        EXPECT_EQ(r.imgIcon->GetSprite(), RewardGenerator::rewardItemList[i].item->GetIcon());
    }
    EXPECT_EQ(RewardGenerator::rewardItemList.size(), 3u) << "the window keeps the list";

    // The schematic kinds of the other two.
    for (const auto& [type, label] : std::vector<std::pair<std::int32_t, std::string>>{
             {RewardItem::kindMech, "Mech Schematic"},
             {RewardItem::kindWeapon, "Weapon Schematic"}}) {
        // The item is a weapon for both kinds, yet the first is expected to read "Mech Schematic":
        // the label follows the reward's type, not the item it carries.
        RewardGenerator::rewardItemList = {
            RewardItem(type, true, KVUnitManager::GetTemplateUnitWeapon(0))};
        W().UpdateDisplayReward();
        EXPECT_EQ(W().rewardItemList[0].labelAlt->GetText(), label);
        // The list has shrunk from three rewards to one, so the second row, shown before, has to
        // be hidden by the update.
        EXPECT_FALSE(W().rewardItemList[1].rootObj->ActiveSelf());
    }
}

TEST_F(UIEncounterTest, TheEndOfAnEncounterBooksItSavesAndBringsTheHubBack) {
    struct Case {
        const char* name;
        ENode::Ptr node;
        bool battle;
        // Expected increases for this case alone, not totals.
        int warnings, ends, saves;
        bool hub;
    };
    auto quest = ENode::QN("The client thanks you.");
    auto end = ENode::End("You move on.");
    auto plain = Node({"Nothing here."}, {});
    auto battle = Node({"Hostiles ahead."}, {"Engage"});
    // The quest node saves without ending the encounter through the manager, and the end node does
    // both. The plain node is neither, so it is warned about and then ended and saved all the
    // same. The battle leaves all three counts alone.
    const std::vector<Case> cases = {
        {"a quest node", quest, false, 0, 0, 1, true},
        {"an end node", end, false, 0, 1, 1, true},
        {"a plain node", plain, false, 1, 1, 1, true},
        {"a battle being prepared", battle, true, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the window opens, since the log and the saves add up over the cases.
        const int warnings = Warnings(), ends = Ends(), saves = AutoSaves();
        Korvane_UI::UIHUB::Hide();
        UIEncounter::Show(c.node);
        Step(0.02f);
        EXPECT_TRUE(TimeControl::IsPaused());
        EXPECT_TRUE(Korvane_UI::UITopPanel::IsTimeControlDisabled());
        // Opening the window must not bring the hidden HUB back; that is left to the close.
        EXPECT_FALSE(Korvane_UI::UIHUB::instance->canvasGroup->Interactable());
        if (c.battle) {
            // The choice's battle start puts the campaign into battle preparation and returns
            // nothing.
            c.node->choiceList[0].callback = [] {
                // This is what tells a battle from a plain node at the close, as both callbacks
                // give no next node. The loop does not take it back, so a case added after this
                // one would start in battle preparation.
                MainControl::SetInBattle();
                return nullptr;
            };
            Release(0);
        } else {
            Release(0);  // the continue button
        }
        EXPECT_FALSE(UIEncounter::IsShowing());
        EXPECT_EQ(Warnings() - warnings, c.warnings);
        EXPECT_EQ(Ends() - ends, c.ends);
        EXPECT_EQ(AutoSaves() - saves, c.saves);
        EXPECT_EQ(Korvane_UI::UIHUB::instance->canvasGroup->Interactable(), c.hub);
        EXPECT_EQ(Korvane_UI::UITopPanel::IsTimeControlDisabled(), c.battle)
            << "the time controls stay off in a battle preparation";
        // The window already counts as not showing, but its object is switched off after the fade,
        // so the checks on it come after 0.3 s.
        RunFor(0.3f, 0.02f);
        EXPECT_TRUE(TimeControl::IsPaused()) << "closing leaves the clock paused";
        EXPECT_FALSE(W().thisObj->ActiveSelf());
    }
}

TEST_F(UIEncounterTest, AContinuationNodeShowsInPlaceAndShowWithoutANodeDoesNothing) {
    // A null node is ignored and leaves the window closed.
    UIEncounter::Show(nullptr);
    EXPECT_FALSE(UIEncounter::IsShowing());
    auto second = ENode::End("Second.");
    auto first = Node({"First."}, {});
    // The callback holds its own shared pointer to the second node and returns it, which makes the
    // window show that node instead of ending the encounter.
    first->callback = [second] { return second; };
    UIEncounter::Show(first);
    Step(0.02f);
    Release(0);
    Step(0.02f);
    EXPECT_EQ(UIEncounter::GetNode(), second);
    EXPECT_EQ(W().labelContent->GetText(), "Second.");
    // The window was not closed in between: the same window goes on with the new node.
    EXPECT_TRUE(UIEncounter::IsShowingSM());
}

TEST_F(UIEncounterTest, ANodeShownWhileAPageTypesReplacesIt) {
    Korvane_UI::UI::enableRollingText = true;
    // The two nodes differ in text and in number of choices, so anything left of the first one
    // would show in the view.
    auto first = Node({"A page long enough to be typed over a good many frames."}, {"Old"});
    auto second = Node({"Another."}, {"New one", "New two"});
    UIEncounter::Show(first);
    Step(0.02f);
    UIEncounter::Show(second);
    // A second is long enough for the short page to finish. A typing routine of the first node
    // that was still running would have written into the same label by then.
    RunFor(1.0f, 0.02f);
    EXPECT_EQ(View(), "Another. | [New one] [New two]");
    EXPECT_EQ(UIEncounter::GetNode(), second);
}

}  // namespace
}  // namespace Korvane
