// The opening quest: its registry answers, the launch with the briefing and the first tutorial
// page, the defence at the mining base and both results, the debrief and its pay, a restore
// before the debrief, and a whole new campaign played through to the first offers.
#include "quests/plot/Quest_Plot_Intro.h"

#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"
#include "quests/plot/Quest_Plot_Intro_Destination.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UITutorial.h"

#include "platform/ui/Text.h"
#include "ui/framework/UI.h"

#include "encounters/ContentFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using Korvane_UI::UITutorial;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// SetUp lets the quest launch by itself, so each test starts with the first briefing page already
// open and one location marked. Tests that need the map must first close the briefing with
// WalkBriefing.
class Quest_Plot_IntroTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The locations are awaited before the briefing, so a failure tells whether the map was
        // never filled or the quest never opened its page.
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
        // The quest launches a quarter second after the loading screen; the briefing follows
        // the window's cue.
        ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 5.0f, 0.02f));
    }
    std::shared_ptr<Quest> Intro() const { return QuestManager::GetQuest(Quest_Plot_Intro::ID); }
    // The locations that carry the mining base's marker.
    static std::vector<SMLocation*> Marked() {
        // The result is a snapshot of plain pointers that own nothing. A marker cleared or placed
        // later does not change a vector already returned, so callers ask again after each step.
        std::vector<SMLocation*> out;
        for (const auto& loc : SMControl::GetLocationList())
            if (loc->HasQuest()) out.push_back(loc.Get());
        return out;
    }
    std::string OnePage() {
        const auto pages = walker.ReadPages();
        // EXPECT is used because the ASSERT macros need a void function. With no page at all the
        // empty string is returned instead of reading pages[0], and the failed count is still
        // reported. Callers that drop the text still get the check for a single page.
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? "" : pages[0];
    }
    // The five briefing pages, answered as the player would.
    void WalkBriefing() {
        // Three of the five nodes offer a choice; the third and the fifth are passed with
        // Continue.
        OnePage();
        ASSERT_TRUE(walker.Pick("Thanks"));
        OnePage();
        ASSERT_TRUE(walker.Pick("How's life?"));
        OnePage();
        walker.Continue();
        OnePage();
        ASSERT_TRUE(walker.Pick("Consider it done!"));
        OnePage();
        walker.Continue();
    }
    // The defence at the base, from the Quest action to the result page's close.
    void FightDefence(SMLocation& base, bool won) {
        // The base must still carry its marker when this is called. The helper ends with the
        // walker closed, because the debrief comes by a timer and not from the result page:
        // callers have to let time pass before they look for it.
        ASSERT_TRUE(walker.QuestAction(base));
        OnePage();
        ASSERT_THAT(walker.Labels(), ElementsAre("Help"));
        ASSERT_TRUE(walker.Pick("Help"));
        ASSERT_TRUE(MainControl::IsInBattle());
        LeaveBattle();
        // 0 reports a win and 1 a loss. Here a page opens for either one, so the Continue below
        // has something to close in both cases.
        ASSERT_TRUE(walker.FeedBattleResult(won ? 0 : 1));
        OnePage();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
};

TEST_F(Quest_Plot_IntroTest, TheRegistryAnswersOfTheFirstContract) {
    const auto q = Intro();
    EXPECT_EQ(q->GetName(), "First Contract");
    EXPECT_EQ(q->GetFaction(), "Syndicate");
    EXPECT_EQ(q->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(q->GetDesp(), "First contract. Get introduced to the squad!");
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Deliever the package on your ship to the marked location in starmap");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 170credits");
    EXPECT_EQ(q->GetPlotID(), 1);
    // Four columns by one row give the 4 locations counted on the map further down.
    EXPECT_EQ(q->GetLocCountH(), 4);
    EXPECT_EQ(q->GetLocCountV(), 1);
    EXPECT_EQ(q->GetHostileCount(), 1);
    EXPECT_EQ(q->GetDistressCount(), 1);
    // The civilian count may be 5 or 6, so it is asked twelve times to give a value outside that
    // pair more chances to appear, while the other count has to stay at 2 throughout.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(q->GetPOICount(), 2);
        EXPECT_THAT(q->GetCivilianCount(), ::testing::AnyOf(5, 6));
    }
    EXPECT_EQ(q->GetRewardCredits(), 170);
    EXPECT_EQ(q->GetCount(), 1) << "launched once";
    EXPECT_FALSE(q->IsAvailable());
    EXPECT_EQ(SMControl::GetLocationCount(), 4);
    EXPECT_EQ(SMControl::GetPoiList().size(), 2u);
    EXPECT_THAT(SMControl::GetCivilianList().size(), ::testing::AnyOf(5u, 6u));
}

TEST_F(Quest_Plot_IntroTest, TheLaunchMarksOneFarLocationAndTheBriefingNamesIt) {
    const auto marked = Marked();
    ASSERT_EQ(marked.size(), 1u);
    // The marker holds an encounter id, not an encounter. Id 0 fits the single entry of
    // Quest::encounterList, and the cast below confirms that this entry is the destination
    // encounter.
    EXPECT_EQ(marked[0]->questEncID, 0);
    // The stored name must be that of the marked location, since the fourth briefing page sends
    // the player there by name.
    EXPECT_EQ(Intro()->locName, marked[0]->objName);
    ASSERT_EQ(Quest::encounterList.size(), 1u);
    EXPECT_NE(dynamic_cast<Quest_Plot_Intro_Destination*>(Quest::encounterList[0].get()), nullptr);
    EXPECT_EQ(Quest_Plot_Intro::objective1, 0);

    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
    EXPECT_EQ(walker.Node()->iconPos, 0);
    // The sponsor's name is read at run time, because the page is put together with it and a fixed
    // string would tie the test to one sponsor.
    EXPECT_THAT(OnePage(), EndsWith("I had to mention the Syndicate a few times to get " +
                                    MainControl::GetSponsorName() +
                                    " to supply us the hardware, but they came around."));
    ASSERT_TRUE(walker.Pick("Thanks"));
    OnePage();
    ASSERT_TRUE(walker.Pick("How's life?"));
    OnePage();
    EXPECT_TRUE(walker.Labels().empty());
    walker.Continue();
    // The expected text goes through the same ItalicText helper as the page, so a change in the
    // markup does not break this test, but a wrong location name does.
    EXPECT_THAT(OnePage(), HasSubstr("There's a shipment of weapon systems on your ship that "
                                     "needs to be delivered to a mining base on " +
                                     Korvane_UI::UI::ItalicText(marked[0]->objName) + ". "));
    ASSERT_TRUE(walker.Pick("Consider it done!"));
    OnePage();
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());

    // The first tutorial page at the latest two seconds after the briefing closes (the star
    // map's action bar, opened with the hub, asks for it sooner).
    walker.PassSeconds(2.1f);
    EXPECT_TRUE(UITutorial::IsShowing());
    ASSERT_TRUE(UITutorial::instance);
    EXPECT_EQ(UITutorial::instance->lbTitle->GetText(), "Tutorial");
    EXPECT_EQ(UITutorial::activeObj.Get(), UITutorial::instance->first.Get());
}

// The routine is run directly while the briefing from SetUp is still open, so the page depends on
// the two flags and not on the briefing being closed.
TEST_F(Quest_Plot_IntroTest, TheFirstTutorialPageComesOnlyWhenOnAndNotSeen) {
    struct Case {
        bool on, seen, shows;
    };
    for (const Case c :
         {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        ASSERT_TRUE(UITutorial::instance);
        // The first case leaves the page showing and the title set to "Tutorial". Without this
        // reset the two cases that expect nothing would fail on what the first one left behind.
        UITutorial::instance->showing = false;
        UITutorial::instance->lbTitle->SetText("");
        UITutorial::SetShowTutorial(c.on);
        UITutorial::showFirst = c.seen;
        MainControl::RunRoutine(Quest_Plot_Intro::ShowTutorial());
        // The two-second wait is passed in the hidden cases too, so a page that came up late would
        // still be caught.
        walker.PassSeconds(2.1f);
        EXPECT_EQ(UITutorial::IsShowing(), c.shows) << c.on << c.seen;
        EXPECT_EQ(UITutorial::instance->lbTitle->GetText(), c.shows ? "Tutorial" : "")
            << c.on << c.seen;
        // Over the three cases this gives true, false, true. With the tutorial switched off the
        // flag stays false, so the first page is still due if the player switches it on later.
        EXPECT_EQ(UITutorial::showFirst, c.seen || c.shows) << "marked seen once shown";
    }
}

class DefenceTest : public Quest_Plot_IntroTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DefenceTest, EitherResultCompletesTheQuestAndOnlyAWinPaysExtra) {
    const bool won = GetParam();
    WalkBriefing();
    // The base is looked up before the fight because the Quest action takes the marker away. at(0)
    // throws when nothing is marked, where [0] would be undefined.
    SMLocation* base = Marked().at(0);
    const std::int32_t credits = RscControl::GetCredits();
    FightDefence(*base, won);
    EXPECT_EQ(Quest_Plot_Intro::objective1, won ? 1 : 0);
    EXPECT_EQ(Intro()->GetRewardCreditsEX(), won ? 30 : 0);

    // 0.9 seconds fall short of the wait and 0.9 + 0.7 = 1.6 go past it, so the two checks enclose
    // the one-second delay from both sides.
    walker.PassSeconds(0.9f);
    EXPECT_FALSE(walker.IsOpen()) << "the debrief waits a second";
    walker.PassSeconds(0.7f);
    ASSERT_TRUE(walker.IsOpen());
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
    const std::string debrief = OnePage();
    // Both debriefs share this opening. The loss is then pinned by "Well done." and a blank line
    // straight after it, the win by its own phrase.
    EXPECT_THAT(debrief, StartsWith("So I heard that you completed the job. "));
    if (won)
        EXPECT_THAT(debrief, HasSubstr("swimming in credits"));
    else
        EXPECT_THAT(debrief, StartsWith("So I heard that you completed the job. Well done.\n\n"));
    walker.Continue();
    // The quest counts as completed once the debrief is closed, not when the battle ends.
    EXPECT_TRUE(Quest_Plot_Intro::completed);
    EXPECT_THAT(QuestManager::completedQuest, ElementsAre(0));
    EXPECT_EQ(QuestManager::GetQuestStage(), 1);

    // 4.5 seconds leave room for both the banner and the summary, and ElementsAre requires them in
    // that order with nothing else shown.
    walker.PassSeconds(4.5f);
    EXPECT_THAT(walker.shown,
                ElementsAre("banner Contract Completed", ::testing::StartsWith("summary ")));
    // The first contract pays the 170 its offer named.
    const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->base, 170);
    EXPECT_EQ(summary->extra, won ? 30 : 0);
    walker.TakePayout();
    // The gain is taken from the summary and not worked out again here. Base and extra are pinned
    // above, so this line checks that the amount shown is the amount credited.
    EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);

    // A late result of the finished quest opens no second debrief.
    Quest_Plot_Intro::CheckCompletion();
    // 1.5 seconds is longer than the debrief's own delay, so a second debrief, if one had been
    // started, would be open by now.
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());
}

// Bool() supplies false and true, and the lambda turns them into the suffixes Lost and Won in the
// test names.
INSTANTIATE_TEST_SUITE_P(WonAndLost, DefenceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Won" : "Lost"; });

TEST_F(Quest_Plot_IntroTest, TheDefenceIsAgainstARandomHostileWithMechsAndDrones) {
    WalkBriefing();
    ASSERT_TRUE(walker.QuestAction(*Marked().at(0)));
    OnePage();
    ASSERT_TRUE(walker.Pick("Help"));
    const Battle b = Started();
    // The faction is drawn at random, so one run can check just the bounds, 4 to 11 inclusive.
    // Sides 0 and 1 and the 3 of the follow-up battle lie outside them.
    EXPECT_GE(b.fac, 4);
    EXPECT_LE(b.fac, 11);
    EXPECT_EQ(b.difMul, 1.0f);
    EXPECT_EQ(b.odds, (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(b.surrender, -1.0f);
}

TEST_F(Quest_Plot_IntroTest, ARestoreBeforeTheDebriefMarksALocationAgainAndKeepsTheWin) {
    WalkBriefing();
    // What a campaign saved in the second before the debrief gives back: the quest active,
    // its progress, no marker (the Quest action took it), and a rebuilt encounter list.
    for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
    // The encounter list is emptied along with the markers so that nothing from the launch
    // survives. It is filled again before VerifyQuest, so the marker placed there, with id 0, has
    // an entry to point to.
    Quest::encounterList.clear();
    QuestManager::SetQuestIndex(0);
    // Progress 1 is the value objective1 has after a won defence. It has to come through
    // VerifyQuest unchanged, or the restore would lose the win.
    QuestManager::SetQuestProgressCached1(1);
    Intro()->PopulateEncounterList();
    QuestManager::VerifyQuest();

    ASSERT_EQ(Marked().size(), 1u);
    EXPECT_EQ(Marked()[0]->questEncID, 0);
    EXPECT_EQ(Quest_Plot_Intro::objective1, 1);
    EXPECT_TRUE(Quest_Plot_Intro::IsActive());
    // A second check finds the marker and adds none.
    QuestManager::VerifyQuest();
    EXPECT_EQ(Marked().size(), 1u);

    // Visiting the new marker shows that id 0 leads to the defence again, even though the win is
    // already recorded.
    ASSERT_TRUE(walker.QuestAction(*Marked()[0]));
    OnePage();
    EXPECT_THAT(walker.Labels(), ElementsAre("Help")) << "the defence is fought anew";
}

TEST_F(Quest_Plot_IntroTest, ANewCampaignPlaysThroughToTheFirstOffers) {
    WalkBriefing();
    SMLocation* base = Marked().at(0);
    // The first tutorial pages come up after the briefing; the player reads them through.
    walker.PassSeconds(2.1f);
    // The limit of eight keeps a tutorial that never ends from hanging the test: the loop gives up
    // and the ASSERT below reports it.
    for (int page = 0; page < 8 && UITutorial::IsShowing(); ++page) UITutorial::Hide();
    ASSERT_FALSE(UITutorial::IsShowing());

    // The voyage to the marked base; whatever the sector throws in on the way is waved off.
    SMControl* map = SMControl::instance.Get();
    ASSERT_NE(map, nullptr);
    // The course is set directly on the map instead of by a click. reached has to be false first,
    // because the loop below ends on it and a stale true would skip the voyage.
    map->destT = &base->GetTransform();
    map->reached = false;
    // A leg ends on arrival or when an encounter opens. Up to 20 legs are allowed, so a voyage
    // that keeps being interrupted fails at the ASSERT after the loop instead of running forever.
    for (int leg = 0; leg < 20 && !map->reached; ++leg) {
        // Each leg starts with the game running, whatever state the encounter before it left the
        // clock in.
        TimeControl::ResumeGame();
        RunUntil([&] { return map->reached || walker.IsOpen(); }, 200.0f, 0.1f);
        if (walker.IsOpen()) {
            // The page's text is logged before PutAway closes it, and the log is printed if a
            // later check fails, so one can see what happened on the way.
            walker.steps.push_back("waved off: " + walker.Node()->mainText[0]);
            walker.PutAway();
            if (!map->reached) {
                // The course is set again after an interruption so that the next leg heads for the
                // base. If the ship has already arrived this is skipped, as resetting reached
                // would undo the arrival.
                map->destT = &base->GetTransform();
                map->reached = false;
            }
        }
    }
    ASSERT_TRUE(map->reached) << ::testing::PrintToString(walker.steps);
    EXPECT_EQ(SMControl::GetCurrentLocation(), base);

    FightDefence(*base, true);
    // 1.6 seconds again, just past the debrief's delay.
    walker.PassSeconds(1.6f);
    ASSERT_TRUE(walker.IsOpen()) << ::testing::PrintToString(walker.steps);
    EXPECT_THAT(OnePage(), HasSubstr("swimming in credits"));
    walker.Continue();
    walker.PassSeconds(4.5f);
    walker.TakePayout();

    EXPECT_THAT(QuestManager::completedQuest, ElementsAre(0));
    // The payout has to open the way onward: jumping is allowed, offers are being made and no
    // marker of the finished quest is left.
    EXPECT_TRUE(QuestManager::enableJump);
    EXPECT_TRUE(QuestManager::generatingQuest) << "the first offer cycle runs";
    EXPECT_TRUE(Marked().empty());
    walker.PassHours(12.0f);
    // Twelve hours of game time bring two offers at this point; the warhead step, in contrast, is
    // offered alone.
    EXPECT_EQ(QuestManager::GetAvailableQuestCount(), 2) << ::testing::PrintToString(walker.steps);
}

}  // namespace
}  // namespace Korvane
