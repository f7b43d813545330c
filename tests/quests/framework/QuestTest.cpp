// The quest base: pay by completed count, the side-dependent names, marker placement and the
// re-check of missing targets, the completion countdown and the faction introductions.
#include "quests/framework/Quest.h"

#include "encounters/ENode.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"

#include "encounters/EncounterFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace Korvane {
namespace {

using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::EndsWith;

// A contract with a base pay of its own, as every concrete contract has.
class PaidQuest : public Quest {
public:
    // The base class returns just the growth, 30 for each completed quest after the first, and a
    // concrete contract adds its own pay to that.
    std::int32_t GetRewardCredits() override { return 150 + Quest::GetRewardCredits(); }
    // This is the page that follows a faction introduction, so its text shows that the chain has
    // reached the contract's own briefing.
    NodePtr GetInitNode() override { return ENode::QN("The briefing."); }
};

// The game scene of a new campaign with its sector laid out.
class QuestTest : public EncounterTest {
protected:
    void SetUp() override {
        EncounterTest::SetUp();
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
        RunFor(1.0f, 0.02f);
        // The opening quest has marked its mining base; each test marks its own locations.
        for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
    }
    // The count covers the whole sector, so a marker set on a location the test did not ask for
    // shows up as well.
    static std::int32_t Marked() {
        std::int32_t n = 0;
        for (const auto& loc : SMControl::GetLocationList())
            if (loc->HasQuest()) ++n;
        return n;
    }
};

TEST_F(QuestTest, PayGrowsByThirtyForEveryCompletedQuestAfterTheFirst) {
    auto quest = std::make_shared<PaidQuest>();
    // With three completed the pay is 150 + 2 * 30 = 210. With none it stays at 150 and does not
    // fall to 120.
    const std::vector<std::pair<int, int>> cases = {{0, 150}, {1, 150}, {2, 180}, {3, 210}};
    for (const auto& [completed, pay] : cases) {
        QuestManager::completedQuest.assign(static_cast<std::size_t>(completed), 0);
        EXPECT_EQ(quest->GetRewardCredits(), pay) << completed << " completed";
    }
}

TEST_F(QuestTest, TheSideNamesThePowers) {
    struct Case {
        int side;
        std::string fac1, fac2;
        _Fac battle;
    };
    // Sides -1 and 1 give the same names, and side 0 swaps them. In each row the battle faction is
    // the one named second.
    const std::vector<Case> cases = {{-1, "Alliance", "Federation", _Fac::Federation},
                                     {0, "Federation", "Alliance", _Fac::Alliance},
                                     {1, "Alliance", "Federation", _Fac::Federation}};
    for (const Case& c : cases) {
        QuestManager::playerSide = c.side;
        EXPECT_EQ(Quest::GetFac1Name(), c.fac1) << c.side;
        EXPECT_EQ(Quest::GetFac2Name(), c.fac2) << c.side;
        EXPECT_EQ(Quest::GetBattleFac(), c.battle) << c.side;
    }
}

TEST_F(QuestTest, OneChosenTargetTakesAMarkerAndLeavesTheIdsAlone) {
    Quest quest;
    // A target that is filled in beforehand fixes the place, and the call keeps it instead of
    // picking one.
    std::vector<std::int32_t> targets = {3};
    std::vector<std::int32_t> ids = {0, 1};
    quest.PopulateSMObject(SMControl::GetLocationList(), targets, ids, 1);
    EXPECT_THAT(ids, ElementsAre(0, 1));
    EXPECT_THAT(targets, ElementsAre(3));
    ASSERT_TRUE(SMControl::GetLocation(3)->HasQuest());
    // Which of the two ids the location gets is left open, so the check accepts 0 or 1. In this
    // case the id list is not used up, unlike with several targets.
    EXPECT_LE(SMControl::GetLocation(3)->questEncID, 1);
    EXPECT_FALSE(SMControl::GetLocation(3)->hideQuest);
    EXPECT_EQ(Marked(), 1);
}

TEST_F(QuestTest, SeveralTargetsUseEveryIdOnceAndSkipMarkedLocations) {
    Quest quest;
    // Location 0 already carries a marker from elsewhere, so placement has to pass over it and
    // leave its id 7 in place.
    SMControl::GetLocation(0)->SetQuest(7, false);
    std::vector<std::int32_t> targets;
    std::vector<std::int32_t> ids = {0, 1, 2};
    // Here targets goes in empty and comes back holding the chosen locations, while ids is emptied
    // as its entries are handed out.
    quest.PopulateSMObject(SMControl::GetLocationList(), targets, ids, 3);
    EXPECT_TRUE(ids.empty());
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), 0), 0) << "location 0 was marked";
    // Which location gets which id is random, so the ids are gathered in a set. Three targets that
    // yield three different ids prove that none was given twice.
    std::set<std::int32_t> handed;
    for (const std::int32_t t : targets) handed.insert(SMControl::GetLocation(t)->questEncID);
    EXPECT_EQ(handed, (std::set<std::int32_t>{0, 1, 2}));
}

TEST_F(QuestTest, MarkingStopsWhenLocationsOrIdsRunOut) {
    Quest quest;
    const auto count = SMControl::GetLocationCount();
    // More targets than unmarked locations: every location is marked once, then it stops.
    std::vector<std::int32_t> targets;
    // There are as many ids as targets, five more than there are locations, so the locations are
    // what runs out first.
    std::vector<std::int32_t> ids(static_cast<std::size_t>(count + 5));
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<std::int32_t>(i);
    quest.PopulateSMObject(SMControl::GetLocationList(), targets, ids, count + 5);
    EXPECT_EQ(static_cast<std::int32_t>(targets.size()), count);
    EXPECT_EQ(Marked(), count);
    EXPECT_EQ(CountLog(LogLevel::Warning, "PopulateSMObject: no unmarked location left"), 1);

    // Fewer ids than targets: the targets without an id stay unmarked.
    for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
    targets.clear();
    // One id for three targets: the first target is marked, and then placement stops with a log
    // line.
    ids = {4};
    quest.PopulateSMObject(SMControl::GetLocationList(), targets, ids, 3);
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(CountLog(LogLevel::Warning, "PopulateSMObject: no quest encounter id left"), 1);

    // No location at all does nothing.
    targets.clear();
    ids = {0};
    // With no location to choose from the call has to return at once, and the id is still there
    // for a later attempt.
    quest.PopulateSMObject({}, targets, ids, 1);
    EXPECT_THAT(ids, ElementsAre(0));
}

TEST_F(QuestTest, VerifyCountsTheTargetsStillToPlace) {
    Quest quest;
    struct Case {
        int marked;
        int missing;
    };
    for (const Case c : {Case{2, 1}, Case{4, 0}}) {
        for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
        for (int i = 0; i < c.marked; ++i)
            SMControl::GetLocation(i)->SetQuest(i, i % 2 == 1);  // hidden markers count too
        // The result is the number of objectives minus the number of markers, but not below zero:
        // 3 - 2 gives 1, while four markers give 0 and not -1.
        EXPECT_EQ(quest.Verify(3), c.missing) << c.marked << " marked";
        EXPECT_EQ(
            CountLog(LogLevel::Info, "Verify quest, available object:" + std::to_string(c.marked) +
                                         "     objective remains:3"),
            1);
    }
}

TEST_F(QuestTest, TheCountdownAtZeroClosesTheQuestAtOnce) {
    auto quest = std::make_shared<PaidQuest>();
    // The quest has to be the registered active one, because passing its last page completes
    // whatever quest the manager holds as active.
    QuestManager::questList[0] = quest;
    QuestManager::questIndex = 0;
    quest->encRemain = 2;
    EXPECT_EQ(quest->CompleteEnc(0), nullptr) << "one encounter still to go";
    // A value of 0 means that nothing is left to do, so the next CompleteEnc returns the closing
    // page. It leaves -1 behind, so a further call would not meet 0 again.
    quest->encRemain = 0;
    const auto node = quest->CompleteEnc(0);
    EXPECT_EQ(quest->encRemain, -1);
    // The pointer is asserted because the lines below read through it.
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isQuest);
    EXPECT_EQ(node->icon, nullptr);
    walker.Open(node);
    EXPECT_THAT(walker.ReadPages(), ElementsAre("Contract completed"));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_THAT(QuestManager::completedQuest, ElementsAre(0));
    // The logged pay is 150 whether it is worked out before or after this quest joins
    // completedQuest, since zero and one completed give the same amount.
    EXPECT_EQ(CountLog(LogLevel::Info, "Quest completed   True   150"), 1);
}

TEST_F(QuestTest, AFactionIntroductionIsPassedOnceAndLeadsToTheBriefing) {
    auto quest = std::make_shared<PaidQuest>();
    walker.Open(quest->GetAllianceIntroNode());
    const auto pages = walker.ReadPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], EndsWith("I'm glad that we might be able to help each other here. "));
    // Passing the page sets the flag of this faction alone and leads on to the quest's
    // GetInitNode. The other faction's flag stays false until its own introduction is passed.
    walker.Continue();
    EXPECT_TRUE(QuestManager::introToAlliance);
    EXPECT_FALSE(QuestManager::introToFederation);
    EXPECT_EQ(CountLog(LogLevel::Info, "________________introToAlliance   True"), 1);
    EXPECT_THAT(walker.ReadPages(), ElementsAre("The briefing."));

    walker.Open(quest->GetFederationIntroNode());
    EXPECT_THAT(walker.ReadPages()[0], EndsWith("We might be able to help each other here. "));
    walker.Continue();
    EXPECT_TRUE(QuestManager::introToFederation);
}

TEST_F(QuestTest, TheContinueChoiceCompletesTheActiveQuest) {
    const EChoice choice = Quest::GetCompleteQuestChoice();
    EXPECT_EQ(choice.text, "<color=#ff9600ff><I>- CONTINUE -</I></color>");
    // The callback does its work as a side effect and returns no node, so no further page follows
    // the completion.
    EXPECT_EQ(choice.callback(), nullptr);
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_THAT(QuestManager::completedQuest, ElementsAre(0)) << "the opening quest";
    EXPECT_EQ(QuestManager::GetQuestStage(), 1);
}

TEST_F(QuestTest, GetNodeOutsideTheListAnswersNone) {
    Quest::encounterList = {std::make_shared<ScriptedEncounter>(0)};
    EXPECT_NE(Quest::GetNode(0), nullptr);
    // The list has one entry, so 1 is the first id past its end. An id outside the list gives null
    // and a log line that names it.
    for (const std::int32_t id : {1, 9, -1}) {
        EXPECT_EQ(Quest::GetNode(id), nullptr);
        EXPECT_EQ(CountLog(LogLevel::Warning, "error: " + std::to_string(id)), 1);
    }
}

}  // namespace
}  // namespace Korvane
