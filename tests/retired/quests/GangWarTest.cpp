// The gang war: the shape every retired quest script shares (pay line, availability while
// never launched, the check and its one-second debrief), three dens never at location 0, the
// counts of won and lost attacks, and a launched contract laid back on a fresh object after a
// load. Also the bounded draw on a sector too small for three dens.
#include "retired/quests/Quest_GangWar.h"

#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_GangWar_Battle.h"

#include "retired/quests/RetiredQuestFixture.h"

#include <gmock/gmock.h>

#include <string>

namespace Korvane {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Plays the contract through the walker: TakeAndRead accepts it, AttackDen resolves one marked
// den, and ThreeAttacks chains both up to the pay. Progress lives in static members of the quest
// class, so a test can read or set it without holding the quest object.
class GangWarTest : public RetiredQuestTest {
protected:
    // Returns a value, so it can use only EXPECT checks; gtest's ASSERT macros need a void
    // function. A wrong page is therefore reported and the test carries on.
    std::shared_ptr<Quest_GangWar> TakeAndRead() {
        auto war = TakeRetired<Quest_GangWar>();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetBandit());
        EXPECT_EQ(walker.Node()->iconPos, 1);
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("Captain, some wise ass think they can steal from us. Idiots will "
                                "never learn.",
                                "I want you to attack their facilities in this sector to send a "
                                "message. I'll pay you extra if you destoy them. Got it?"));
        EXPECT_THAT(walker.Labels(), ElementsAre("Got it!"));
        walker.Pick("Got it!");
        EXPECT_FALSE(walker.IsOpen());
        return war;
    }
    // One den visited and attacked, the battle won or lost.
    void AttackDen(bool won) {
        // All three dens carry id 0, so this finds one that is still marked. A visited den loses
        // its mark, which is why the next call lands on a different one.
        SMLocation* den = PlaceWith(0);
        ASSERT_NE(den, nullptr);
        ASSERT_TRUE(Visit(*den));
        EXPECT_EQ(OnePage(),
                  "You have reached the designated smuggler's den. It weems to be relatively well "
                  "guarded.");
        ASSERT_THAT(walker.Labels(), ElementsAre("Attack and destroy it", "Leave"));
        // FightTo's result tells whether a page is open after the battle. A den has none, so false
        // is the expected answer here for a win and a loss alike.
        EXPECT_FALSE(FightTo("Attack and destroy it", won)) << "the result shows no page";
        EXPECT_FALSE(den->HasQuest());
    }
    // Three attacks with one result; the debrief after the third and the pay.
    void ThreeAttacks(bool won, const std::string& debrief, std::int32_t extra) {
        auto war = TakeAndRead();
        AttackDen(won);
        // The second attack takes targetRemain from 2 to 1, one short of completion.
        AttackDen(won);
        // Two attacks done: the check does nothing.
        EXPECT_EQ(Quest_GangWar::targetRemain, 1);
        // Longer than the one-second wait, so a debrief scheduled too early would already be open.
        walker.PassSeconds(1.5f);
        EXPECT_FALSE(walker.IsOpen());
        AttackDen(won);
        EXPECT_EQ(Quest_GangWar::attackSuccess, won ? 3 : 0);
        ASSERT_TRUE(DebriefAfterTheWait());
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetBandit());
        EXPECT_EQ(walker.Node()->iconPos, 1);
        EXPECT_EQ(OnePage(), debrief);
        EXPECT_EQ(war->GetRewardCredits(), 300);
        // The extra grows by 60 for each won attack: 3 wins give 180, no wins give 0, and the base
        // pay stays 300.
        EXPECT_EQ(war->GetRewardCreditsEX(), extra);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        // Completion is checked only after the debrief page has been continued, as that step is
        // what finishes the quest.
        EXPECT_TRUE(QuestManager::questCompleted);
        EXPECT_TRUE(Quest_GangWar::completed);
        EXPECT_EQ(QuestManager::completedQuest.back(), kSlot);
    }
};

TEST_F(GangWarTest, TheSharedShapesAnswers) {
    auto war = Build<Quest_GangWar>();
    EXPECT_EQ(war->GetID(), kSlot);
    EXPECT_EQ(war->GetName(), "Gang War");
    EXPECT_EQ(war->GetFaction(), "Syndicate");
    EXPECT_EQ(war->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(war->GetRewardDesp(), "rewards: 300credits");
    EXPECT_EQ(war->GetDesp(),
              "Some smuggler has been found stealing supplies from the syndicate. Now the "
              "syndicate is looking for muscle to teach them a lesson.");
    EXPECT_EQ(war->GetHostileCount(), 1);
    EXPECT_EQ(war->GetCivilianCount(), 4);
    // The count of points of interest may be 2 or 3 from one call to the next, so it is asked
    // repeatedly.
    for (int i = 0; i < 20; ++i) {
        EXPECT_THAT(war->GetPOICount(), ::testing::AnyOf(2, 3));
        EXPECT_EQ(war->GetDistressCount(), 1);
    }
    EXPECT_EQ(war->GetLocCountH(), 5);
    EXPECT_EQ(war->GetLocCountV(), 2);
    EXPECT_FALSE(war->IsPlot());
    EXPECT_FALSE(war->IsFactionQuest());
    // The pay has no bonus for the quests completed before.
    QuestManager::completedQuest = {0, 1, 2, 3, 4};
    EXPECT_EQ(war->GetRewardCredits(), 300);
    EXPECT_TRUE(war->IsAvailable());
    war->SetCount(1);
    EXPECT_FALSE(war->IsAvailable()) << "offered only while never launched";
}

TEST_F(GangWarTest, ThreeDensAreMarkedNeverLocationZeroAndTheObjectiveCountsThem) {
    auto war = TakeAndRead();
    EXPECT_EQ(Quest_GangWar::count, 1);
    EXPECT_EQ(Quest_GangWar::instance.lock(), war);
    EXPECT_FALSE(war->IsAvailable());
    EXPECT_EQ(war->GetObjectiveDesp(),
              "Destroy the smuggling den on the marked locations.\n\n - 3 remaining");
    // The objective gains its time line once a timer is set; the text checked before this has
    // none.
    QuestManager::SetQuestTimer(12, 0);
    EXPECT_EQ(war->GetObjectiveDesp(),
              "Destroy the smuggling den on the marked locations.\n\n - 3 remaining\ntime "
              "remained: 12 hours");
    // Run 0 checks the launch made by TakeAndRead; runs 1 to 24 launch again. That makes the 25
    // launches counted at the end.
    for (int run = 0; run < 25; ++run) {
        SCOPED_TRACE(run);
        if (run > 0) {
            // Marks of the previous run would otherwise be counted together with the three new
            // ones.
            for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
            // Zeroed so that the 3 expected below can come only from this launch.
            Quest_GangWar::targetRemain = 0;
            war->Launch();
            walker.PutAway();
        }
        const auto marked = MarkedIndices();
        EXPECT_EQ(marked.size(), 3u);
        EXPECT_THAT(marked, Not(Contains(0)));
        EXPECT_THAT(MarkerIds(), ElementsAre(0, 0, 0));
        EXPECT_EQ(Quest_GangWar::targetRemain, 3);
        EXPECT_EQ(Quest_GangWar::attackSuccess, 0);
    }
    EXPECT_EQ(Quest_GangWar::count, 25);
}

TEST_F(GangWarTest, ThreeWinsPayTheExtra) {
    ThreeAttacks(true, "Excellent job. We'll send over the payment shortly.", 180);
}

TEST_F(GangWarTest, ThreeLossesStillCompleteWithoutTheExtra) {
    ThreeAttacks(false, "Guess that does it captain. Fairwell.", 0);
}

TEST_F(GangWarTest, LeavingADenChangesNoCountAndTheCheckIsInertForAnotherQuest) {
    TakeAndRead();
    SMLocation* den = PlaceWith(0);
    ASSERT_NE(den, nullptr);
    ASSERT_TRUE(Visit(*den));
    OnePage();
    walker.Pick("Leave");
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(Quest_GangWar::targetRemain, 3);
    EXPECT_FALSE(den->HasQuest()) << "a den left is not marked again";

    // Done, but another quest is the active one.
    Quest_GangWar::targetRemain = 0;
    // The counters say the quest is done, so the active index is the only thing left to hold the
    // debrief back.
    QuestManager::questIndex = 1;
    Quest_GangWar::CheckCompletion();
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());
    // Nothing but the index changes between the two checks, so the debrief that now arrives shows
    // that the index decided it.
    QuestManager::questIndex = kSlot;
    Quest_GangWar::CheckCompletion();
    EXPECT_TRUE(DebriefAfterTheWait());
}

TEST_F(GangWarTest, ALaunchedWarLaidBackOnAFreshObjectResumesAndCompletes) {
    // The returned pointer is dropped on purpose. Held here, it would keep the old object alive
    // and the weak instance below would not expire.
    TakeAndRead();
    AttackDen(true);
    // One win and one loss leave one den remaining and one success, the two values of 1 expected
    // from the caches.
    AttackDen(false);
    // What a save keeps: the active quest and its two caches.
    const std::int32_t idx = QuestManager::GetQuestIndex();
    const std::int32_t c1 = QuestManager::GetQuestProgressCached1();
    const std::int32_t c2 = QuestManager::GetQuestProgressCached2();
    EXPECT_EQ(c1, 1);
    EXPECT_EQ(c2, 1);
    // A new program run: nothing of the old object is left.
    Quest_GangWar::targetRemain = 0;
    Quest_GangWar::attackSuccess = 0;
    // Releases the list's hold on the old quest, and the expired instance on the next line proves
    // that nobody else owned it.
    QuestManager::questList[static_cast<std::size_t>(idx)].reset();
    EXPECT_EQ(Quest_GangWar::instance.lock(), nullptr);
    // The encounters are static as well, so they are emptied to make PopulateEncounterList build
    // them again for the fresh object.
    Quest::encounterList.clear();

    auto fresh = Build<Quest_GangWar>(idx);
    // The index comes first because it names the active quest to which the caches belong. The
    // counters were zeroed above, so the "1 remaining" read later must have come back through
    // these calls.
    QuestManager::SetQuestIndex(idx);
    QuestManager::SetQuestProgressCached1(c1);
    QuestManager::SetQuestProgressCached2(c2);
    fresh->PopulateEncounterList();
    EXPECT_EQ(Quest_GangWar::instance.lock(), fresh);
    EXPECT_EQ(fresh->GetObjectiveDesp(),
              "Destroy the smuggling den on the marked locations.\n\n - 1 remaining");

    // The sector was not rebuilt, so the third den still carries the mark set by the old object,
    // and its id now leads to the fresh encounters.
    AttackDen(true);
    ASSERT_TRUE(DebriefAfterTheWait());
    EXPECT_EQ(OnePage(), "Excellent job. We'll send over the payment shortly.");
    // Two wins at 60 each: one from before the load and one after it.
    EXPECT_EQ(fresh->GetRewardCreditsEX(), 120);
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
}

TEST_F(GangWarTest, ASectorOfThreeLocationsGetsTwoDensAndAWarning) {
    auto war = Build<Quest_GangWar>();
    QuestManager::StartNewQuest(kSlot);
    // The sector as it stands, cut to three locations.
    auto& list = SMControl::instance->locationList;
    // The list must already hold three locations, or the resize below would add entries instead of
    // cutting.
    ASSERT_GE(list.size(), 3u);
    // Marks already on the sector are removed, so those found afterwards come from the launch
    // below.
    for (const auto& loc : list) loc->ClearQuest();
    list.resize(3);
    war->Launch();
    EXPECT_EQ(
        CountLog(engine::LogLevel::Warning, "Gang War: 3 locations wanted, only 2 to draw from"),
        1);
    // Location 0 is left out of the draw, so three locations leave just indices 1 and 2, and both
    // are taken.
    EXPECT_THAT(MarkedIndices(), ElementsAre(1, 2));
    EXPECT_EQ(Quest_GangWar::targetRemain, 3);
    walker.PutAway();
}

}  // namespace
}  // namespace Korvane
