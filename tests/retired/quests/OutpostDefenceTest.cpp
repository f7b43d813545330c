// The outpost defences, Alliance and Federation: four outposts never at location 0, the fixed
// order of the station-and-wait pages, "Later" marking the outpost again, the pay of a won and
// a lost defence, the check inert while another quest is active, and the draw on a sector too
// small for four outposts. Also the compound raid, which plays the same pages for the
// Federation: its collateral question asked once, and its pay.
#include "retired/quests/Quest_Plot_AssistAllianceDefence.h"
#include "retired/quests/Quest_Plot_AssistAllianceDefence_Battle.h"
#include "retired/quests/Quest_Plot_AssistFedDefence.h"
#include "retired/quests/Quest_Plot_AssistFedDefence_Battle.h"
#include "retired/quests/Quest_Plot_RaidingAllianceCompound.h"
#include "retired/quests/Quest_Plot_RaidingAllianceCompound_Battle.h"

#include "encounters/PortraitDB.h"

#include "retired/quests/RetiredQuestFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <type_traits>
#include <vector>

namespace Korvane {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// What tells one client from the other on the outpost's pages.
struct Side {
    // The trailing space belongs to the name. It is compared exactly, and the warning for a small
    // sector repeats it before the colon.
    std::string name;
    // The client who pays, which for the compound raid is the Federation although the sites are
    // the Alliance's.
    std::string faction;
    std::string briefing;  // the first entry's second piece
    // The first page at the site, shown again when the player returns after choosing "Later".
    std::string outpost;
    std::string wonNotice;
    // Arrives under the client's portrait after a win; the reply to a loss is the same for all
    // clients and stands in Defend.
    std::string wonReply;
    // One entry for each page, because the Alliance shows one page after a loss and the other two
    // sides show two.
    std::vector<std::string> lostNotice;
};

// The values fill the struct by position, so a new or moved field must be matched in all three of
// these functions. The texts are compared letter for letter and must keep the quest's own
// spelling.
Side Alliance() {
    return {"Assist Alliance Defence ",
            "Alliance",
            "\n\nWe have realiable intel suggest that the federation is planning to attack us in "
            "this area.",
            "You have reached the designated Alliance outpost.\n\nThere's zero presence of on "
            "site defense. Alliance obviously thinks this is a non-essential facility.",
            "Soon after, you received a message from Alliance command. ",
            "The base commander has informed us about what happen.\n\nPlease consider the "
            "contract done. The Alliance thank you for your help.",
            {"Losing, you quickly retreat from the battle."}};
}
// Differs from the Alliance in more than the names: the outpost page has no opening sentence about
// arriving, and a loss brings a second notice page.
Side Federation() {
    return {"Assist Federation Defence ",
            "Federation",
            "\n\nWe have realiable intel suggest that the alliance is planning to attack us in "
            "this area.",
            "There's zero presence of on site defense. Federation obviously thinks this is a "
            "non-essential facility.",
            "Soon after, you received a message from Federation command. ",
            "The base commander has informed us about what happen.\n\nPlease consider the "
            "contract done. The federation thank you for your help.",
            {"Losing, you quickly retreat from the battle.",
             "Soon after, you received a message from Federation command."}};
}

// The briefing is empty because TakeAndBrief returns for the raid before reading that field.
Side Compound() {
    return {"Neutralize Alliance Compound ",
            "Federation",
            "",
            "You have reached the designated Alliance outpost.\n\nThere's zero presence of on "
            "site defense. Federation obviously thinks this is a non-essential facility.",
            "Soon after, you received a message from Federation command. ",
            "The base commander has informed us about what happen.\n\nPlease consider the "
            "contract done. The federation thank you for your help.",
            {"Losing, you quickly retreat from the battle.",
             "Soon after, you received a message from Federation command."}};
}

// The raid's whole briefing is this one page, unlike the defences, which have two.
const char* const kRaidBriefing =
    "Your mission is to destroy those bases and neutralize any hostile on site, prevent them "
    "from launching further attack.";
const char* const kAcceptance[] = {
    "Excellent. The location of the base has been marked on your map. Get to it.",
    "It's about time we got some pay back for the what they have done."};

// Three quest classes play the same pages, so each shared check is a template over the quest class
// with a Side holding the expected texts. The usual path is TakeAndBrief, StationAndFight, then
// Debrief, and Defend runs all three for one result.
class OutpostDefenceTest : public RetiredQuestTest {
protected:
    // The ship arrives at the place and uses the Quest action there.
    bool Arrive(SMLocation& place) {
        // The visit is set up by hand: both the current object and its index are set, so code that
        // asks SMControl where the ship is gets this place by either route.
        SMControl::instance->currentSMObject = &place;
        const auto& list = SMControl::GetLocationList();
        // The place is matched by address, so it must be an element of the sector's own list. For
        // any other object the index would keep its earlier value.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].Get() == &place)
                SMControl::instance->currentLocationIndex = static_cast<std::int32_t>(i);
        return walker.QuestAction(place);
    }

    // Takes the quest and reads its briefing to the end, leaving no page open, so that the next
    // step can be a visit to a site. The returned pointer may be dropped, as the quest list keeps
    // the quest alive.
    template <class Q>
    std::shared_ptr<Q> TakeAndBrief(const Side& side) {
        auto step = TakeRetired<Q>();
        // The branch is chosen at compile time. The code after it has no else and is still
        // compiled for the raid, though never reached, so it must stay valid for all three quest
        // classes.
        if constexpr (std::is_same_v<Q, Quest_Plot_RaidingAllianceCompound>) {
            EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
            EXPECT_THAT(walker.ReadPages(), ElementsAre(kRaidBriefing));
            // Accepts at once and passes over the question about collateral, which has its own
            // test.
            walker.Pick("It'll be done");
            EXPECT_THAT(walker.ReadPages(), ElementsAre(kAcceptance[0], kAcceptance[1]));
            walker.Continue();
            EXPECT_FALSE(walker.IsOpen());
            return step;
        }
        EXPECT_EQ(walker.Node()->iconPos, 1);
        // The first page is a common opening joined with the client's own piece. The "xxx" in the
        // second is part of the expected text.
        EXPECT_THAT(
            ReadBriefing(),
            ElementsAre("Captain, It's good that you show up." + side.briefing,
                        "We have a few outpost in scattered all over this region. While our main "
                        "force has cover most of it, we can't afford cover everything for fearing "
                        "of spreading too thin.\n\nThis is where you squad comes in. We need you "
                        "to station yourself on xxx in case of an attack."));
        EXPECT_FALSE(walker.IsOpen()) << "the briefing has no choice";
        return step;
    }

    // The pages from the outpost to the alarm, in their fixed order, then the battle.
    void StationAndFight(const std::string& outpost, bool won) {
        // All the sites carry id 0, so any one still marked will do.
        SMLocation* site = PlaceWith(0);
        ASSERT_NE(site, nullptr);
        ASSERT_TRUE(Arrive(*site));
        EXPECT_EQ(OnePage(), outpost);
        ASSERT_THAT(walker.Labels(), ElementsAre("Station here for a while", "Later"));
        walker.Pick("Station here for a while");
        // Gathers the pages of several encounter steps in a row and stops at the one offering a
        // choice. The order is compared as well as the text.
        EXPECT_THAT(PagesToTheEnd(),
                    ElementsAre("You approach the outpost and state your intent.\n\nThe ground "
                                "personnel is nervous, you can sense the relief once they learn "
                                "who you are here to help.",
                                "You settle your squad down and prepare for the upcoming attack, "
                                "if there's any.\n\n",
                                "You waited.", "And waited.",
                                "After a long time waiting, just as everyone thinks that the "
                                "attack is not going to come. The alarm went off.",
                                "Sensor has picked up unidentified units with active weapon "
                                "signature, closing in fast.\n\nIt's an attack!"));
        ASSERT_THAT(walker.Labels(), ElementsAre("Prepare for battle"));
        // Unlike a den in the gang war, an outpost shows a page after the battle for either
        // result, so true is expected.
        EXPECT_TRUE(FightTo("Prepare for battle", won));
    }

    // The notice and the client's reply after the battle, the debrief a second later, the pay.
    void Debrief(Quest& step, const std::vector<std::string>& notice,
                 const std::vector<std::string>& reply, const Quest::SpritePtr& client,
                 std::int32_t extra) {
        // The notice is narration and has no portrait; the client's portrait appears only with the
        // reply. Both must be checked before Continue moves to the next page.
        EXPECT_EQ(walker.Node()->icon, nullptr);
        EXPECT_EQ(walker.ReadPages(), notice);
        walker.Continue();
        ASSERT_TRUE(walker.IsOpen());
        EXPECT_EQ(walker.Node()->icon, client);
        EXPECT_EQ(walker.Node()->iconPos, 1);
        EXPECT_EQ(walker.ReadPages(), reply);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        // The debrief comes only after the reply has been closed and the wait has passed.
        ASSERT_TRUE(DebriefAfterTheWait());
        EXPECT_EQ(OnePage(), "Contract completed");
        EXPECT_EQ(step.GetRewardCredits(), 350);
        // Read after the battle, since the extra depends on the result; Defend has already seen it
        // at 0 before the fight.
        EXPECT_EQ(step.GetRewardCreditsEX(), extra);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_TRUE(QuestManager::questCompleted);
        EXPECT_EQ(QuestManager::completedQuest.back(), kSlot);
        // One battle finishes the contract. Three of the four outposts were never visited, so
        // their marks have to be removed by the completion itself.
        EXPECT_TRUE(Marked().empty()) << "the other outposts are cleared";
    }

    // Plays a contract from briefing to pay. The extra is what a win should bring; a lost defence
    // is checked against 0 whatever was passed.
    template <class Q>
    void Defend(const Side& side, const Quest::SpritePtr& client, bool won, std::int32_t extra) {
        auto step = TakeAndBrief<Q>(side);
        // The counter is static and could carry over from an earlier quest, so a launched contract
        // must begin at zero.
        EXPECT_EQ(Q::attackRepelled, 0);
        EXPECT_EQ(step->GetRewardCreditsEX(), 0);
        StationAndFight(side.outpost, won);
        if (won)
            Debrief(*step, {side.wonNotice}, {side.wonReply}, client, extra);
        else
            Debrief(*step, side.lostNotice,
                    {"We have learned the news of the attack. It's unfortunate that you didn't "
                     "manage to stop the attack.",
                     "At any rate, please consider the contract done. Fairwell."},
                    client, 0);
        // Taken from the extra and not from the result, because a won raid pays none and leaves
        // the counter at 0. A won defence with its 80 expects 1.
        EXPECT_EQ(Q::attackRepelled, extra > 0 ? 1 : 0);
        EXPECT_TRUE(Q::completed);
    }

    // Checks the answers the three quests have in common. The horizontal location count is left to
    // the callers, since it is 4 for the defences and 5 for the raid.
    template <class Q>
    void SharedAnswers(const Side& side, const std::string& desp, const std::string& objective) {
        auto step = Build<Q>();
        EXPECT_EQ(step->GetID(), kSlot);
        EXPECT_EQ(step->GetName(), side.name);
        EXPECT_EQ(step->GetFaction(), side.faction);
        EXPECT_EQ(step->GetIcon(), PortraitDB::GetHQ());
        EXPECT_EQ(step->GetRewardDesp(), "rewards: 350credits");
        EXPECT_EQ(step->GetDesp(), desp);
        EXPECT_EQ(step->GetObjectiveDesp(), objective);
        EXPECT_TRUE(step->IsPlot());
        EXPECT_EQ(step->GetPlotID(), 0);
        EXPECT_EQ(step->GetHostileCount(), 1);
        EXPECT_EQ(step->GetDistressCount(), 1);
        // The civilian count may be 5 or 6 on different calls, while the points of interest must
        // stay at 2 through all of them.
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(step->GetPOICount(), 2);
            EXPECT_THAT(step->GetCivilianCount(), ::testing::AnyOf(5, 6));
        }
        EXPECT_EQ(step->GetLocCountV(), 2);
        EXPECT_TRUE(step->IsAvailable());
        // One recorded launch is enough to withdraw the offer.
        step->SetCount(1);
        EXPECT_FALSE(step->IsAvailable());
    }

    // Launched again and again: four outposts, never location 0.
    template <class Q>
    void FourSitesNeverAtZero(const Side& side) {
        auto step = TakeAndBrief<Q>(side);
        // Run 0 looks at the launch made by TakeAndBrief and the other 24 launch again, which
        // gives the count of 25 at the end.
        for (int run = 0; run < 25; ++run) {
            SCOPED_TRACE(run);
            if (run > 0) {
                // Clears the last run's marks, which would otherwise add to the four expected.
                for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
                step->Launch();
                walker.PutAway();
            }
            const auto marked = MarkedIndices();
            EXPECT_EQ(marked.size(), 4u);
            EXPECT_THAT(marked, Not(Contains(0)));
            EXPECT_THAT(MarkerIds(), ElementsAre(0, 0, 0, 0));
        }
        EXPECT_EQ(Q::count, 25);
        EXPECT_EQ(Q::instance.lock(), step);
    }

    // "Later" ends the encounter and marks the outpost again, which opens the first page anew.
    template <class Q>
    void LaterMarksAgain(const Side& side) {
        TakeAndBrief<Q>(side);
        SMLocation* site = PlaceWith(0);
        ASSERT_NE(site, nullptr);
        // Arrive makes the site the current location, so the mark set by "Later" can be checked on
        // this very object.
        ASSERT_TRUE(Arrive(*site));
        EXPECT_EQ(OnePage(), side.outpost);
        walker.Pick("Later");
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_TRUE(site->HasQuest());
        // The same id as before, so the next visit opens the same encounter.
        EXPECT_EQ(site->questEncID, 0);
        // Three untouched sites and the one marked again; no site is lost by putting it off.
        EXPECT_EQ(Marked().size(), 4u);
        ASSERT_TRUE(Arrive(*site));
        EXPECT_EQ(OnePage(), side.outpost);
        EXPECT_FALSE(QuestManager::questCompleted);
    }

    // A sector cut to four locations: three outposts and a warning.
    template <class Q>
    void TooSmallASector(const Side& side) {
        auto step = Build<Q>();
        QuestManager::StartNewQuest(kSlot);
        auto& list = SMControl::instance->locationList;
        // Guards the resize below, which on a shorter list would add entries instead of removing
        // them.
        ASSERT_GE(list.size(), 4u);
        // Old marks go first, so the indices checked at the end are those of this launch.
        for (const auto& loc : list) loc->ClearQuest();
        list.resize(4);
        step->Launch();
        // The warning is matched in full, including the space that ends the quest's name, and must
        // be logged exactly once.
        EXPECT_EQ(CountLog(engine::LogLevel::Warning,
                           side.name + ": 4 locations wanted, only 3 to draw from"),
                  1);
        // Location 0 is never drawn, so four locations leave three candidates and all of them are
        // marked.
        EXPECT_THAT(MarkedIndices(), ElementsAre(1, 2, 3));
        walker.PutAway();
    }

    // Done, but another quest is the active one: no debrief; as the active one, the debrief.
    template <class Q>
    void CheckInertForAnotherQuest(const Side& side) {
        TakeAndBrief<Q>(side);
        QuestManager::questIndex = 1;
        // No site was visited and no counter was set: here the call itself means the contract is
        // done, and the active index alone decides whether a debrief follows.
        Q::CheckCompletion();
        walker.PassSeconds(1.5f);
        EXPECT_FALSE(walker.IsOpen());
        // With the quest active again, the same call must lead to the debrief, which shows that
        // the silence before came from the index.
        QuestManager::questIndex = kSlot;
        Q::CheckCompletion();
        EXPECT_TRUE(DebriefAfterTheWait());
    }
};

TEST_F(OutpostDefenceTest, TheAllianceStepsAnswers) {
    SharedAnswers<Quest_Plot_AssistAllianceDefence>(
        Alliance(),
        "Alliance inteligence suggest an immenient Federation attack on one of its key outpost. "
        "They are requesting additional support to aid the defense.",
        "Defend the Alliance outpost from any potential attack.");
    // The answer does not depend on a launch, so a temporary object is enough.
    EXPECT_EQ(Quest_Plot_AssistAllianceDefence(kSlot).GetLocCountH(), 4);
}

TEST_F(OutpostDefenceTest, TheFederationStepsAnswers) {
    SharedAnswers<Quest_Plot_AssistFedDefence>(
        Federation(),
        "Federation inteligence suggest an immenient Alliance attack on one of its key outpost. "
        "They are requesting additional support to aid the defense.",
        "Defend the federation outpost from any potential attack.");
    EXPECT_EQ(Quest_Plot_AssistFedDefence(kSlot).GetLocCountH(), 4);
}

TEST_F(OutpostDefenceTest, FourOutpostsAreMarkedNeverLocationZero) {
    FourSitesNeverAtZero<Quest_Plot_AssistAllianceDefence>(Alliance());
}

TEST_F(OutpostDefenceTest, FourFederationOutpostsAreMarkedNeverLocationZero) {
    FourSitesNeverAtZero<Quest_Plot_AssistFedDefence>(Federation());
}

TEST_F(OutpostDefenceTest, AWonAllianceDefencePaysTheExtra) {
    // A repelled attack adds 80 to the base pay of 350.
    Defend<Quest_Plot_AssistAllianceDefence>(Alliance(), PortraitDB::GetAlliance(), true, 80);
}

// A loss completes the contract too and pays the base 350 alone.
TEST_F(OutpostDefenceTest, ALostAllianceDefenceStillSucceedsWithoutTheExtra) {
    Defend<Quest_Plot_AssistAllianceDefence>(Alliance(), PortraitDB::GetAlliance(), false, 0);
}

TEST_F(OutpostDefenceTest, AWonFederationDefencePaysTheExtra) {
    Defend<Quest_Plot_AssistFedDefence>(Federation(), PortraitDB::GetFederation(), true, 80);
}

TEST_F(OutpostDefenceTest, ALostFederationDefenceStillSucceedsWithoutTheExtra) {
    Defend<Quest_Plot_AssistFedDefence>(Federation(), PortraitDB::GetFederation(), false, 0);
}

TEST_F(OutpostDefenceTest, LaterMarksTheAllianceOutpostAgain) {
    LaterMarksAgain<Quest_Plot_AssistAllianceDefence>(Alliance());
}

TEST_F(OutpostDefenceTest, LaterMarksTheFederationOutpostAgain) {
    LaterMarksAgain<Quest_Plot_AssistFedDefence>(Federation());
}

TEST_F(OutpostDefenceTest, TheChecksAreInertWhileAnotherQuestIsActive) {
    CheckInertForAnotherQuest<Quest_Plot_AssistAllianceDefence>(Alliance());
}

TEST_F(OutpostDefenceTest, TheFederationCheckIsInertWhileAnotherQuestIsActive) {
    CheckInertForAnotherQuest<Quest_Plot_AssistFedDefence>(Federation());
}

TEST_F(OutpostDefenceTest, ASectorOfFourLocationsGetsThreeOutpostsAndAWarning) {
    TooSmallASector<Quest_Plot_AssistAllianceDefence>(Alliance());
}

TEST_F(OutpostDefenceTest, ASectorOfFourLocationsGetsThreeFederationOutpostsAndAWarning) {
    TooSmallASector<Quest_Plot_AssistFedDefence>(Federation());
}

TEST_F(OutpostDefenceTest, TheCompoundRaidsAnswers) {
    SharedAnswers<Quest_Plot_RaidingAllianceCompound>(
        Compound(),
        "Federation has offer you a secret contract to destroy some Alliance compound. ",
        "Destroy the Alliance compound on the marked location.");
    Quest_Plot_RaidingAllianceCompound raid(kSlot);
    EXPECT_EQ(raid.GetLocCountH(), 5);
    // The flag starts out false, which is what makes the first briefing offer the question.
    EXPECT_FALSE(raid.question1);
}

TEST_F(OutpostDefenceTest, TheCollateralQuestionIsAskedOnceThenOnlyTheAcceptanceIsLeft) {
    // Takes the quest directly, because TakeAndBrief would accept the job and close the briefing
    // before the question could be asked.
    auto raid = TakeRetired<Quest_Plot_RaidingAllianceCompound>();
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
    EXPECT_EQ(walker.Node()->iconPos, 1);
    EXPECT_EQ(OnePage(), kRaidBriefing);
    ASSERT_THAT(walker.Labels(),
                ElementsAre("What about collateral on the civillians?", "It'll be done"));
    walker.Pick("What about collateral on the civillians?");
    // The flag is set on the quest object as soon as the question is picked, before the answer has
    // been read.
    EXPECT_TRUE(raid->question1);
    // The officer's look is narrated without a portrait; his portrait returns with his spoken
    // answer.
    EXPECT_EQ(walker.Node()->icon, nullptr);
    EXPECT_EQ(OnePage(),
              "The federation officer gives you a strange look, as if he is baffled by your "
              "question");
    walker.Continue();
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("Of course, Officially I'm obliged to tell you to avoid any "
                            "collateral damage, bla bla bla.",
                            "But officially this conversation never happen.",
                            "So just do what you got to do, I doubt anyone here care."));
    // After the answer the choices are shown again without the question, so accepting is the only
    // way on.
    ASSERT_THAT(walker.Labels(), ElementsAre("It'll be done"));
    walker.Pick("It'll be done");
    EXPECT_THAT(walker.ReadPages(), ElementsAre(kAcceptance[0], kAcceptance[1]));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // The same step's briefing built again offers no question.
    auto again = raid->GetInitNode();
    // Stops the test on a wrong size, since the next line indexes the first choice.
    ASSERT_EQ(again->choiceList.size(), 1u);
    EXPECT_EQ(again->choiceList[0].text, "It'll be done");
}

TEST_F(OutpostDefenceTest, TheCompoundRaidMarksFourSitesNeverLocationZero) {
    FourSitesNeverAtZero<Quest_Plot_RaidingAllianceCompound>(Compound());
}

TEST_F(OutpostDefenceTest, AWonRaidPaysNoExtra) {
    // The raid shares the pages of the defences but not their extra: a win pays the base 350, the
    // same as a loss.
    Defend<Quest_Plot_RaidingAllianceCompound>(Compound(), PortraitDB::GetFederation(), true, 0);
}

TEST_F(OutpostDefenceTest, ALostRaidStillSucceeds) {
    Defend<Quest_Plot_RaidingAllianceCompound>(Compound(), PortraitDB::GetFederation(), false, 0);
}

TEST_F(OutpostDefenceTest, LaterMarksTheCompoundSiteAgain) {
    LaterMarksAgain<Quest_Plot_RaidingAllianceCompound>(Compound());
}

TEST_F(OutpostDefenceTest, ASectorOfFourLocationsGetsThreeCompoundSitesAndAWarning) {
    TooSmallASector<Quest_Plot_RaidingAllianceCompound>(Compound());
}

TEST_F(OutpostDefenceTest, ALaunchedDefenceLaidBackOnAFreshObjectResumesAndCompletes) {
    // The returned pointer is dropped, so the quest list is the last owner and the reset below
    // really destroys the old object.
    TakeAndBrief<Quest_Plot_AssistFedDefence>(Federation());
    // What a save keeps: the active quest and its caches (the step keeps nothing in them).
    const std::int32_t idx = QuestManager::GetQuestIndex();
    const std::int32_t c1 = QuestManager::GetQuestProgressCached1();
    const std::int32_t c2 = QuestManager::GetQuestProgressCached2();
    // A new program run: nothing of the old object is left.
    QuestManager::questList[static_cast<std::size_t>(idx)].reset();
    EXPECT_EQ(Quest_Plot_AssistFedDefence::instance.lock(), nullptr);
    // Emptied so that the encounters used after the load are those the fresh object builds.
    Quest::encounterList.clear();

    auto fresh = Build<Quest_Plot_AssistFedDefence>(idx);
    // The active index is restored before the caches and the encounters, in the order the gang war
    // test uses.
    QuestManager::SetQuestIndex(idx);
    QuestManager::SetQuestProgressCached1(c1);
    QuestManager::SetQuestProgressCached2(c2);
    fresh->PopulateEncounterList();
    EXPECT_EQ(Quest_Plot_AssistFedDefence::instance.lock(), fresh);
    // The marks are still on the sector from the first launch. The visit works only if their id
    // finds an encounter in the rebuilt list.
    StationAndFight(Federation().outpost, true);
    // The full extra of 80 shows that a battle won after the load counts for the fresh object.
    Debrief(*fresh, {Federation().wonNotice}, {Federation().wonReply}, PortraitDB::GetFederation(),
            80);
}

}  // namespace
}  // namespace Korvane
