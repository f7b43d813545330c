// The invitation to sign up with a side after the third or fourth completed quest, and the
// encounters the quest director opens itself: the officer's call and the side's crew gift.
#include "encounters/ENC_JoinFaction.h"

#include "encounters/ENC_NewCrew_Faction.h"
#include "quests/contracts/Quest_ReclaimFacility.h"
#include "quests/contracts/Quest_SearchNDestroy.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "ui/campaign/UICutscene.h"

#include "encounters/ContentFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Checks when the quest director makes a side's officer call, who the caller is, and what
// accepting or declining leads to. The fixture clears the opening briefing and random encounters
// out of the way, then Complete sets up an n-th finished quest and CallWithin lets hours pass and
// looks for one of these two pages. Other tests open the invitation or the crew gift directly and
// walk its pages. Beware of two numberings: ENC_JoinFaction::side is 0 for the Alliance, while
// QuestManager's joined side is 0 for the Federation.
const std::string kAllianceCall =
    "You have been contacted by an Alliance officer. They have a proposition for you.";
const std::string kFederationCall =
    "You have been contacted by a Federation officer. They have a proposition for you.";

// Puts the campaign into a quiet state after its start, so that a window opened later belongs to
// what the test did. Complete and CallWithin are meant to be used in that order.
class FactionInvitationTest : public ContentTest {
protected:
    // The map's locations are waited for first, then the briefing, and only then is it put away.
    // Were that done too soon, the briefing would come up later and take the window the tests look
    // at.
    void SetUp() override {
        ContentTest::SetUp();
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
        // The opening quest's briefing comes up once the loading screen is gone.
        ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 5.0f, 0.02f));
        // The opening briefing is put away; these tests open their own pages.
        walker.PutAway();
        // Only the director's own pages open here.
        MainControl::enableRandEnc = false;
    }
    // Completes the active quest idx as the n-th completed quest; the hours are counted from here.
    void Complete(std::int32_t idx, std::size_t n) {
        // Fills the list with n - 1 entries of id 0 so that the quest completed below becomes
        // number n; for n = 3 that is two entries. Replacing the list also drops what an earlier
        // case in a loop left there.
        QuestManager::completedQuest.assign(n - 1, 0);
        QuestManager::StartNewQuest(idx);
        QuestManager::CompleteQuest(true);
    }
    // Whether the officer calls within the hours given.
    bool CallWithin(float hours) {
        // Hours add up over successive calls, so 1.8 followed by 0.4 stands at 2.2 hours after the
        // quest.
        walker.PassHours(hours);
        // The window's cue, with the clock stopped so that no more hours pass.
        TimeControl::PauseGame();
        walker.PassSeconds(0.6f);
        // Another page in the window doesn't count as a call, so the text is compared too. The
        // node is looked at only when the window is open.
        return walker.IsOpen() && (walker.Node()->mainText[0] == kAllianceCall ||
                                   walker.Node()->mainText[0] == kFederationCall);
    }
};

TEST_F(FactionInvitationTest, WithNoContractsForEitherSideTheCallerIsDrawnAtEvenOdds) {
    struct Case {
        float draw;
        std::int32_t fed, alli;
        std::int32_t side;
    };
    // Without contracts a draw below one half brings the Alliance, above it the Federation. In the
    // last two rows the draw alone would favour the other side, yet the contracts decide: 0.95
    // with four Alliance contracts still gives the Alliance.
    const std::vector<Case> cases = {
        {0.45f, 0, 0, 0},
        {0.55f, 0, 0, 1},  // even odds either side of the middle
        {0.95f, 0, 4, 0},
        {0.05f, 4, 0, 1},  // only the side with contracts calls
    };
    for (const Case& c : cases) {
        QuestManager::federationContractCompleted = c.fed;
        QuestManager::allianceContractCompleted = c.alli;
        ArrangeDraws({ValueNear(c.draw)});
        const auto node = ENC_JoinFaction::GetFirstNode();
        EXPECT_EQ(ENC_JoinFaction::side, c.side) << c.draw;
        // Side 0 means the Alliance here, the reverse of QuestManager::playerSide.
        EXPECT_EQ(node->mainText[0], c.side == 0 ? kAllianceCall : kFederationCall);
        EXPECT_FALSE(node->isQuest);
        EXPECT_FALSE(node->encEndNode);
        EXPECT_EQ(node->icon, nullptr);
    }
}

TEST_F(FactionInvitationTest, TheThirdCompletedQuestBringsACallTwoHoursLater) {
    Complete(Quest_ReclaimFacility::ID, 3);  // Outbreak is nobody's contract
    // The two calls bracket the delay: nothing at 1.8 hours, a call by 2.2.
    EXPECT_FALSE(CallWithin(1.8f)) << "not before two hours";
    EXPECT_TRUE(CallWithin(0.4f));
}

TEST_F(FactionInvitationTest, NoCallAfterAFactionContractOrWithASideOrPastTheFourth) {
    struct Case {
        std::int32_t quest;
        std::size_t n;
        std::int32_t side;
    };
    // Every row breaks one condition: a quest done for a faction, a side already joined, a fifth
    // quest, and a second quest that comes too early.
    for (const Case c :
         {Case{Quest_SearchNDestroy::ID, 3, -1}, Case{Quest_ReclaimFacility::ID, 3, 1},
          Case{Quest_ReclaimFacility::ID, 5, -1}, Case{Quest_ReclaimFacility::ID, 2, -1}}) {
        SCOPED_TRACE(std::to_string(c.quest) + " as completed quest " + std::to_string(c.n));
        // Set before the quest is completed, and back to -1 for the rows without a side, since the
        // static keeps the value of the row before.
        QuestManager::playerSide = c.side;
        Complete(c.quest, c.n);
        // Three hours is well past the two-hour delay, so a call that was merely late would still
        // show up.
        EXPECT_FALSE(CallWithin(3.0f));
    }
}

TEST_F(FactionInvitationTest, ASideJoinedDuringTheWaitMeansNoCall) {
    Complete(Quest_ReclaimFacility::ID, 4);
    walker.PassHours(1.0f);
    // Joined one hour into the wait for a fourth quest, which would otherwise qualify. The side is
    // looked at again when the wait ends.
    QuestManager::JoinFaction(0);
    EXPECT_FALSE(CallWithin(2.0f));
    EXPECT_EQ(QuestManager::GetJoinedFaction(), 0);
    // The log line shows that the wait did run out and was turned down then, which a missing page
    // alone wouldn't prove.
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "a side was joined meanwhile; no invitation"), 1);
}

TEST_F(FactionInvitationTest, ACallLeadsIntoTheIntroductionAndAnAcceptanceShowsTheCutscene) {
    const int saves = AutoSaves();
    // A draw of 0.2 is under one half, so the Alliance calls.
    ArrangeDraws({ValueNear(0.2f)});
    walker.Open(ENC_JoinFaction::GetFirstNode());
    EXPECT_THAT(walker.ReadPages(), ElementsAre(kAllianceCall));
    walker.Continue();
    EXPECT_THAT(walker.ReadPages(), ElementsAre(QuestManager::GetAllianceIntroText("")));
    walker.Continue();
    const auto offer = walker.ReadPages();
    ASSERT_EQ(offer.size(), 1u);
    // The offer's opening depends on whether the introduction was just read; this greeting must
    // not follow it.
    EXPECT_THAT(offer[0], ::testing::Not(StartsWith("Captain, I'm pleased")));
    ASSERT_TRUE(walker.Pick("Yes"));
    // Accepting only notes which cutscene is due. It starts once the last page is closed, as the
    // checks around the next Continue show.
    EXPECT_EQ(ENC_JoinFaction::cutSceneID, 0);
    walker.ReadPages();
    EXPECT_FALSE(Korvane_UI::UICutscene::IsShowing()) << "the cutscene waits for the close";
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(Korvane_UI::UICutscene::IsShowing());
    EXPECT_EQ(Korvane_UI::UICutscene::GetShownIdx(), 0);
    // The Alliance is 1 here, although the caller's side and the cutscene both have index 0.
    EXPECT_EQ(QuestManager::GetJoinedFaction(), 1);
    EXPECT_EQ(AutoSaves(), saves + 1) << "the window saves after the dialog";
}

TEST_F(FactionInvitationTest, ADeclinedCallShowsNoCutsceneAndARepeatedCallRepeatsTheOffer) {
    // Marks the Federation's introduction as already heard, so the call leads straight to the
    // offer, with one page fewer than in the test above.
    QuestManager::introToFederation = true;
    ArrangeDraws({ValueNear(0.8f)});
    walker.Open(ENC_JoinFaction::GetFirstNode());
    walker.ReadPages();
    walker.Continue();
    const auto offer = walker.ReadPages();
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_THAT(offer[0], StartsWith("Captain, I'm here with an opportunity"));
    ASSERT_TRUE(walker.Pick("No"));
    walker.ReadPages();
    walker.Continue();
    EXPECT_FALSE(Korvane_UI::UICutscene::IsShowing());
    EXPECT_EQ(QuestManager::GetJoinedFaction(), -1);

    // The same caller is drawn again, because the changed greeting depends on this side having
    // made its offer before.
    ArrangeDraws({ValueNear(0.8f)});
    walker.Open(ENC_JoinFaction::GetFirstNode());
    walker.ReadPages();
    walker.Continue();
    EXPECT_THAT(walker.ReadPages()[0],
                StartsWith("Hello again Captain, remember the offer we made earlier"));
}

TEST_F(FactionInvitationTest, TheCallIsForACompanyWithoutASideAfterTwoQuests) {
    ENC_JoinFaction enc(7);
    EXPECT_EQ(enc.GetID(), 7);
    // Only the number of completed quests matters, not which ones: two are too few, three are
    // enough.
    QuestManager::completedQuest.assign(2, 0);
    EXPECT_FALSE(enc.CheckAvailability());
    QuestManager::completedQuest.assign(3, 0);
    EXPECT_TRUE(enc.CheckAvailability());
    // Joining any side, here the Federation with 0, withdraws the invitation even with enough
    // quests.
    QuestManager::playerSide = 0;
    EXPECT_FALSE(enc.CheckAvailability());

    // The number given to the constructor ends up in the class-wide ID, which is read back below.
    const ENC_NewCrew_Faction gift(3);
    EXPECT_TRUE(gift.eRandom);
    EXPECT_EQ(ENC_NewCrew_Faction::ID, 3);
}

TEST_F(FactionInvitationTest, TheCrewGiftNamesTheJoinedSideAndAddsOneMember) {
    CrewOf(4);
    struct Case {
        std::int32_t side;
        // Used only to choose between the two wordings: above one half gives index 1, otherwise 0.
        // Hence 0.75 belongs to the first text and 0.25 to the second.
        float draw;
        std::string page;
    };
    const std::vector<Case> cases = {
        {0, 0.75f,
         "Since you are now a part of the Federation, they want someone from their ranks on "
         "your squad. They have assigned a new member to your crew."},
        {1, 0.25f,
         "Since you are now a part of the Alliance, they want to expand the size of your crew. "
         "They have sent someone from their ranks to join your squad."},
    };
    int crew = 4;
    for (const Case& c : cases) {
        QuestManager::playerSide = c.side;
        ArrangeDraws({IntIs(0, 2, c.draw > 0.5f ? 1 : 0)});
        walker.Open(ENC_NewCrew_Faction::GetFirstNode());
        EXPECT_THAT(walker.ReadPages(), ElementsAre(c.page));
        walker.Continue();
        // The member joins on leaving the first page, before the closing page has been read. The
        // expected count goes up by one per case, from 4 to 5 and then 6.
        EXPECT_EQ(KVCrewManager::GetCrewCount(), ++crew);
        // A new member is put at the end of the list, so back() is the one just given.
        EXPECT_FALSE(KVCrewManager::GetCrewList().back()->perkList.empty())
            << "one perk to start with";
        walker.ReadPages();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
    EXPECT_EQ(KVCrewManager::GetCrewCount(), 6);
}

}  // namespace
}  // namespace Korvane
