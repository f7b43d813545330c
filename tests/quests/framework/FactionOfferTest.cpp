// Signing up with a side at a faction contract's debrief: the introduction, the first offer and
// the repeated one, both answers and the closing page, the cutscene before the contract result,
// and the crew member the side sends afterwards.
#include "quests/framework/QuestManager.h"

#include "core/KVCrewManager.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_SearchNDestroy.h"
#include "quests/framework/Quest.h"
#include "starmap/SMControl.h"
#include "ui/framework/UI.h"

#include "encounters/ContentFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using Korvane_UI::UI;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Follows the answer when the offer comes at a debrief and the side was already introduced. It is
// missing after a first introduction and in the call that closes the last test.
const std::string kPaid = "For now, let's get you paid for the task you have just completed.";

// What differs between the two sides' dialogs.
struct Side {
    std::string name;
    // The first callback completes the contract with or without reward, the second sets its
    // cutscene. The first bool is true for an offer made as a call and false for one at a debrief.
    std::function<std::shared_ptr<ENode>(QuestManager::Delagate, QuestManager::DelagateAlt, bool,
                                         bool)>
        request;
    std::function<std::string()> intro;
    // Points at QuestManager's own flags, so a test that writes through it changes the game's
    // state, and one test body serves both sides.
    bool* introduced;
    bool* requested;
    std::string popUpGreeting, debriefGreeting, question, repeatPopUp, repeatDebrief, yes, no;
    // The two numbers run in opposite directions: the Federation is side 0 with cutscene 1, the
    // Alliance side 1 with cutscene 0.
    std::int32_t side, cutscene;
    std::shared_ptr<engine::Sprite> (*portrait)();
};

// gtest finds this through the namespace of Side and prints the name in its messages instead of
// the struct's raw bytes.
void PrintTo(const Side& s, std::ostream* os) {
    *os << s.name;
}

// The initializers have to keep the order in which Side declares its members. The introduction
// texts are wrapped in lambdas, so they are asked for while a test runs and not when the list is
// built.
std::vector<Side> Sides() {
    return {
        {.name = "Federation",
         .request = QuestManager::RequestToJoinFederation,
         .intro = [] { return QuestManager::GetFederationIntroText(""); },
         .introduced = &QuestManager::introToFederation,
         .requested = &QuestManager::requestToJoinFederation,
         .popUpGreeting = "Captain, I'm here with an opportunity that you might be interested in. ",
         .debriefGreeting = "You have definitely proved yourself to be quite competent out there. ",
         .question = "\n\nJoin the Federation as a privateer?",
         .repeatPopUp = "Hello again Captain, remember the offer we made earlier to enlist your "
                        "squad into Federation ranks? The offer is still open if you are "
                        "willing.\n\n",
         .repeatDebrief = "Remember the offer we made earlier to enlist your squad into "
                          "Federation ranks? The offer is still open if you are willing.\n\n",
         .yes = "Very well, we shall consider this matter settled. You are now officially a "
                "privateer for the Federation.\n\nYou may proceed as you wish, we'll contact you "
                "when we need you.",
         .no = "Very well. Let's hope you don't regret passing this opportunity.",
         .side = 0,
         .cutscene = 1,
         .portrait = PortraitDB::GetFederation},
        {.name = "Alliance",
         .request = QuestManager::RequestToJoinAlliance,
         .intro = [] { return QuestManager::GetAllianceIntroText(""); },
         .introduced = &QuestManager::introToAlliance,
         .requested = &QuestManager::requestToJoinAlliance,
         .popUpGreeting = "Captain, I'm pleased to make you an offer that you might be interested "
                          "in. ",
         .debriefGreeting = "You seem to handle yourself pretty well out there.\n\n",
         .question = "\n\nJoin the Alliance as a privateer?",
         .repeatPopUp = "Hello again Captain, remember the offer we made earlier to enlist your "
                        "squad formally into Alliance ranks? The offer is still open if you are "
                        "willing.\n\n",
         .repeatDebrief = "Remember the offer we made earlier to enlist your squad formally into "
                          "Alliance ranks? The offer is still open if you are willing.\n\n",
         .yes = "Excellent. Let me put this down to the computer and..." + std::string(31, ' ') +
                "\n\nDone. You are now officially a privateer for the Alliance. You may proceed "
                "as you wish, we'll contact you when we need you.",
         .no = "That unfortunate. Maybe you will reconsider your decision in the "
               "future?\n\nUntil next time captain.",
         .side = 1,
         .cutscene = 0,
         .portrait = PortraitDB::GetAlliance},
    };
}

// Each test runs once for either side. The offer is opened directly on an active contract instead
// of being played up to, and its callbacks act on that contract.
class FactionOfferTest : public ContentTest, public ::testing::WithParamInterface<Side> {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Waits until the star map has locations; the contract started below needs a map to be
        // placed on.
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
        // The opening quest's briefing comes up once the loading screen is gone.
        ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 5.0f, 0.02f));
        // A faction contract after the opening quest: its debrief leads into the offer.
        QuestManager::completedQuest = {0};
        // The same contract serves the Alliance's runs too, since the offer reaches it only
        // through the two callbacks.
        QuestManager::StartNewQuest(Quest_SearchNDestroy::ID);
        // Five members leave room for the one the side sends, so a later count of 6 shows the gift
        // arrived.
        CrewOf(5);
        // Only the director's own pages open here.
        MainControl::enableRandEnc = false;
    }
    // The offer at the debrief, bound to the active contract as a faction contract binds it.
    void OpenDebriefOffer() {
        // The lambdas hold the shared pointer by value, so the quest stays alive for as long as
        // the dialog can call back.
        const auto quest = QuestManager::GetActiveQuest();
        walker.Open(GetParam().request([quest](bool reward) { quest->CompleteQuest(reward); },
                                       [quest](std::int32_t cs) { quest->SetCutscene(cs); }, false,
                                       false));
    }
    std::string OnePage() {
        const auto pages = walker.ReadPages();
        EXPECT_EQ(pages.size(), 1u);
        // With no page at all the empty string makes the caller's comparison fail, where indexing
        // an empty list would be undefined.
        return pages.empty() ? "" : pages[0];
    }
};

TEST_P(FactionOfferTest, AFirstDebriefOfferIntroducesTheSideThenOffersWithoutAGreeting) {
    const Side& s = GetParam();
    OpenDebriefOffer();
    EXPECT_EQ(walker.Node()->icon, s.portrait());
    EXPECT_EQ(OnePage(), s.intro());
    EXPECT_FALSE(*s.introduced) << "introduced once the page is passed";
    walker.Continue();
    EXPECT_TRUE(*s.introduced);

    const std::string offer = OnePage();
    // The introduction has just done the greeting, so the offer after it starts with neither of
    // the two.
    EXPECT_THAT(offer, Not(StartsWith(s.popUpGreeting)));
    EXPECT_THAT(offer, Not(StartsWith(s.debriefGreeting)));
    EXPECT_THAT(offer, ::testing::EndsWith(UI::HighlightTextI(s.question)));
    // Set as soon as the offer is shown, before an answer. This is what turns the next offer into
    // the repeated one, even after a refusal.
    EXPECT_TRUE(*s.requested);
    EXPECT_THAT(walker.Labels(), ElementsAre("Yes", "No"));

    ASSERT_TRUE(walker.Pick("Yes"));
    // The side is joined on picking the answer; the contract completes only when the closing page
    // is passed.
    EXPECT_EQ(QuestManager::GetJoinedFaction(), s.side);
    EXPECT_EQ(OnePage(), s.yes) << "no pay line after the introduction";
    EXPECT_TRUE(walker.Node()->isQuest);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(QuestManager::questCompleted);

    // The privateer cutscene comes before the contract result.
    walker.PassSeconds(3.0f);
    // Only the cutscene has come up after three seconds, although the contract is already
    // completed. The banner waits until the cutscene is closed, and shown keeps the order of the
    // two.
    EXPECT_THAT(walker.shown, ElementsAre("cutscene " + std::to_string(s.cutscene)));
    walker.CloseCutscene();
    walker.PassSeconds(2.0f);
    EXPECT_THAT(walker.shown,
                ElementsAre("cutscene " + std::to_string(s.cutscene), "banner Contract Completed"));
}

TEST_P(FactionOfferTest, ThreeHoursAfterAYesTheSideSendsOneCrewMember) {
    const Side& s = GetParam();
    *s.introduced = true;
    OpenDebriefOffer();
    // With the introduction already made, the dialog skips that page and opens with the debrief's
    // greeting.
    EXPECT_THAT(OnePage(), StartsWith(s.debriefGreeting));
    ASSERT_TRUE(walker.Pick("Yes"));
    EXPECT_EQ(OnePage(), s.yes + "\n\n" + kPaid);
    walker.Continue();
    walker.PassSeconds(3.0f);
    // The cutscene has to be closed before the hours are run, or it would stand in front of what
    // follows.
    walker.CloseCutscene();

    // 2.8 hours stays short of the three; the 0.4 further down brings it to 3.2. The clock is
    // paused after each stretch so the wait for a page does not blur the limit.
    walker.PassHours(2.8f);
    TimeControl::PauseGame();
    walker.PassSeconds(0.6f);
    EXPECT_FALSE(walker.IsOpen()) << "not before three hours"
                                  << ::testing::PrintToString(walker.steps);
    walker.PassHours(0.4f);
    TimeControl::PauseGame();
    walker.PassSeconds(0.6f);
    ASSERT_TRUE(walker.IsOpen());
    const std::string gift = OnePage();
    EXPECT_THAT(gift, StartsWith("Since you are now a part of the " + s.name + ", they want "));
    EXPECT_TRUE(walker.Node()->encEndNode);
    walker.Continue();
    // The member joins when the first page is passed, 5 to 6, and the next page takes the name
    // from the end of the crew list.
    ASSERT_EQ(KVCrewManager::GetCrewCount(), 6);
    EXPECT_EQ(OnePage(), UI::WrapTextGain(KVCrewManager::GetCrewList().back()->name) +
                             " has joined your squad and is currently waiting for your "
                             "assignment.");
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // Counted again after the last page, so a second member added on closing would be noticed.
    EXPECT_EQ(KVCrewManager::GetCrewCount(), 6);
}

TEST_P(FactionOfferTest, AFullCrewGetsNoMemberFromTheSide) {
    const Side& s = GetParam();
    *s.introduced = true;
    // Replaces the five from SetUp with a crew of 15, which leaves no place for the side's gift.
    CrewOf(15);
    OpenDebriefOffer();
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Yes"));
    walker.ReadPages();
    walker.Continue();
    walker.PassSeconds(3.0f);
    walker.CloseCutscene();
    // Four hours is well past the three, so the closed dialog means the gift was left out and not
    // merely late.
    walker.PassHours(4.0f);
    walker.PassSeconds(0.6f);
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(KVCrewManager::GetCrewCount(), 15);
}

TEST_P(FactionOfferTest, ANoCompletesTheContractAndTheNextOfferIsTheRepeatedOne) {
    const Side& s = GetParam();
    *s.introduced = true;
    OpenDebriefOffer();
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("No"));
    EXPECT_EQ(OnePage(), s.no + "\n\n" + kPaid);
    walker.Continue();
    // -1 means that no side has been joined.
    EXPECT_EQ(QuestManager::GetJoinedFaction(), -1);
    walker.PassSeconds(2.0f);
    EXPECT_THAT(walker.shown, ElementsAre("banner Contract Completed")) << "no cutscene";

    // Once refused, every offer repeats itself, at a debrief and as a call alike.
    for (const bool popUp : {false, true}) {
        // Opened without callbacks. The debrief form is left unanswered, and the call form is
        // opened after it and answered below the loop.
        walker.Open(s.request(nullptr, nullptr, popUp, false));
        const std::string page = OnePage();
        EXPECT_THAT(page, StartsWith(popUp ? s.repeatPopUp : s.repeatDebrief)) << popUp;
        EXPECT_THAT(page, HasSubstr("What say you?"));
        EXPECT_THAT(page, ::testing::EndsWith(UI::HighlightTextI(s.question)));
        EXPECT_THAT(walker.Labels(), ElementsAre("Yes", "No"));
    }
    // Without callbacks the dialog still closes.
    ASSERT_TRUE(walker.Pick("No"));
    // The page holds the bare refusal, as there is no contract here to be paid for.
    EXPECT_EQ(OnePage(), s.no);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
}

// The side's name becomes part of the test name, so it has to stay free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(BothSides, FactionOfferTest, ::testing::ValuesIn(Sides()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Korvane
