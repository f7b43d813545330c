// The repair run: the depot on the near side, the relay on the far side marked at the pick-up,
// the bribe call made pending there and the mercenaries only after a refusal, the delivery with
// one page or two by the bribe (and "CompleteQuest() is disabled" in place of completing), the
// pay of 3000 with 1000 extra for the bribe, and the mercenaries' choices and results.
#include "retired/quests/Quest_RepairRun.h"

#include "encounters/PortraitDB.h"

#include "retired/quests/RetiredQuestFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <string>

namespace Korvane {
namespace {

using testing::ArrangeDraws;
using ::testing::ElementsAre;
using testing::ValueIn;

// Shown after the mercenaries are shaken off, where it is a page of its own, and after they are
// beaten, where it follows the result on the same page after a blank line.
const char* const kClosing =
    "Something tells you that they are here because you refuse to accept the earlier offer to "
    "sabotage the contract. Only time can tell if this is the end of it.";

// The helpers build on one another: TakeAndRead, then PickUp, then TheOffer, which needs the call
// that the pick-up makes pending. Mercenaries needs floating id 3 pending, either from a refused
// offer or set by hand.
class RepairRunTest : public RetiredQuestTest {
protected:
    std::shared_ptr<Quest_RepairRun> TakeAndRead() {
        auto run = TakeRetired<Quest_RepairRun>();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        EXPECT_EQ(walker.Node()->iconPos, 0);
        EXPECT_EQ(walker.ReadPages().size(), 1u);
        EXPECT_THAT(walker.Labels(), ElementsAre("Let's get to it then."));
        walker.Pick("Let's get to it then.");
        EXPECT_FALSE(walker.IsOpen());
        return run;
    }
    // Visits the depot (id 0) and leaves the quest at stage 1. By then the call (2) is pending, so
    // whatever launches the next floating encounter gets the bribe offer.
    void PickUp() {
        SMLocation* depot = PlaceWith(0);
        ASSERT_NE(depot, nullptr);
        ASSERT_TRUE(Visit(*depot));
        EXPECT_EQ(OnePage(),
                  "The repair components has been loaded to your ship. Now to deliever it to its "
                  "destination...");
        EXPECT_EQ(QuestManager::GetFloatingEncID(), 2)
            << "the call is pending once the page is built";
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(QuestManager::GetQuestStage(), 1);
    }
    // The hourly roll hits and the pending floating encounter opens.
    void FloatingCall() {
        // The roll is drawn inside LaunchFloatingEnc, so a hit has to be arranged before it.
        ArrangeDraws({ValueIn(0.6f, 1.0f)});
        ASSERT_TRUE(QuestManager::LaunchFloatingEnc());
        // Launching uses up the pending id, and -1 means that none is left. To meet the same
        // encounter again, a test has to set the id again.
        EXPECT_EQ(QuestManager::GetFloatingEncID(), -1);
        // The dialogue is expected to be open once this time has passed, not directly after the
        // launch.
        walker.PassSeconds(0.6f);
        ASSERT_TRUE(walker.IsOpen());
    }
    // The call, to its two answers.
    void TheOffer() {
        FloatingCall();
        EXPECT_EQ(OnePage(), "You received a call from an unknown party");
        // The first page has no portrait, as the caller is unknown. The liaison's portrait appears
        // with the greeting that follows.
        EXPECT_EQ(walker.Node()->icon, nullptr);
        walker.Continue();
        const auto greeting = walker.ReadPages();
        ASSERT_EQ(greeting.size(), 3u);
        EXPECT_EQ(greeting[0], "Greetings captain!");
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        ASSERT_THAT(walker.Labels(), ElementsAre("Go on..."));
        walker.Pick("Go on...");
        const auto offer = walker.ReadPages();
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_EQ(offer[2],
                  "Needless to say, this should be kept to yourself. If you can manage that, you "
                  "will be handsomely rewarded. 1000credits to be exact, when the deed is done of "
                  "course.");
        ASSERT_THAT(walker.Labels(), ElementsAre("Accept the offer", "Reject the offer"));
    }
    // The mercenaries, to their choices.
    void Mercenaries() {
        // FloatingCall opens whichever encounter is pending, so the first page read here also
        // proves that it was the mercenaries and not the bribe call.
        FloatingCall();
        EXPECT_EQ(OnePage(), "You are stopped by a group of hostile mercs.");
        walker.Continue();
        OnePage();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        ASSERT_THAT(walker.Labels(), ElementsAre("No chance (Fight)", "No chance (Try to run)"));
    }
};

TEST_F(RepairRunTest, TheContractsAnswersAndTheObjectiveByStage) {
    auto run = Build<Quest_RepairRun>();
    EXPECT_EQ(run->GetName(), "Repair Run");
    EXPECT_EQ(run->GetFaction(), "Anonymous");
    EXPECT_EQ(run->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(run->GetRewardDesp(), "rewards: 3000credits");
    EXPECT_THAT(run->GetDesp(),
                ::testing::EndsWith("They need some one to deliever the repair component and make "
                                    "sure everything is alright."));
    // Seven completed quests are entered to show that the pay does not move with their number: it
    // stays at 3000.
    QuestManager::completedQuest = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(run->GetRewardCredits(), 3000);
    run->SetCount(1);
    EXPECT_EQ(run->GetCount(), 0);
    EXPECT_TRUE(run->IsAvailable());
    struct Stage {
        std::int32_t stage;
        std::string text;
    };
    // Stages 0 and 1 have a line each, and stage 3 stands for one without a text, which gives an
    // empty string.
    for (const Stage& s :
         {Stage{0, "pick up the repair components from the Federation depot."},
          Stage{1, "deliver the repair components to the broken com-relay."}, Stage{3, ""}}) {
        QuestManager::SetQuestStage(s.stage);
        EXPECT_EQ(run->GetObjectiveDesp(), s.text) << s.stage;
    }
    QuestManager::SetQuestStage(1);
    // With a timer set, the remaining hours follow the stage's text on a line of their own. The
    // stages above were read without that line.
    QuestManager::SetQuestTimer(5, 0);
    EXPECT_EQ(run->GetObjectiveDesp(),
              "deliver the repair components to the broken com-relay.\ntime remained: 5 hours");
}

TEST_F(RepairRunTest, TheDepotIsTheNearestLocationAndTheRelayTheFurthest) {
    TakeAndRead();
    // Compared with SMControl's own answer instead of a fixed index, so the check does not depend
    // on how the fixture lays out the sector.
    EXPECT_EQ(MarkedIndices(), SMControl::GetNearestLocationsIdx(1));
    EXPECT_EQ(MarkerIds(), std::vector<std::int32_t>{0});
    EXPECT_EQ(QuestManager::GetFloatingEncID(), -1) << "no call before the pick-up";
    PickUp();
    // The whole set of marks is compared, which also shows that the depot's mark is gone once the
    // relay's is set.
    EXPECT_EQ(MarkedIndices(), SMControl::GetFurthestLocationsIdx(1));
    EXPECT_EQ(MarkerIds(), std::vector<std::int32_t>{1});
}

// TEST_P needs a fixture that carries the parameter. Deriving from RepairRunTest keeps its
// helpers, and the bool is the answer to the bribe.
class RepairRunDeliveryTest : public RepairRunTest, public ::testing::WithParamInterface<bool> {};

// Accepting gives bribed true, no further encounter, two pages at the relay and 3000 plus 1000
// credits. Refusing gives the mercenaries (3) pending, one page and 3000 with nothing extra.
TEST_P(RepairRunDeliveryTest, TheDeliveryByTheBribeAndThePay) {
    const bool accept = GetParam();
    auto run = TakeAndRead();
    PickUp();
    TheOffer();
    walker.Pick(accept ? "Accept the offer" : "Reject the offer");
    EXPECT_EQ(OnePage(), accept ? "You have my employer gratitude. Farewell captain!"
                                : "That's regretable. Guess we have nothing more to talk about. "
                                  "Farewell captain");
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(Quest_RepairRun::bribed, accept);
    EXPECT_EQ(QuestManager::GetFloatingEncID(), accept ? -1 : 3)
        << "only a refusal sends the mercenaries";

    // After a refusal the mercenaries are still pending at this point, and the relay can be
    // reached and served all the same.
    SMLocation* relay = PlaceWith(1);
    ASSERT_NE(relay, nullptr);
    ASSERT_TRUE(Visit(*relay));
    const auto pages = walker.ReadPages();
    const std::string delivered =
        "You reach the com-relay and delivered the repair components. With that, your work here "
        "is done.";
    if (accept) {
        EXPECT_THAT(pages,
                    ElementsAre(delivered,
                                "Shortly after, you received an encrypted message:\n\n'Thanks "
                                "for holding up to our deal. Your payment has been sent.'"));
    } else {
        EXPECT_THAT(pages, ElementsAre(delivered));
    }
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "CompleteQuest() is disabled"), 1);
    EXPECT_FALSE(QuestManager::questCompleted) << "the quest stays active";
    EXPECT_EQ(run->GetRewardCredits(), 3000);
    EXPECT_EQ(run->GetRewardCreditsEX(), accept ? 1000 : 0);
}

INSTANTIATE_TEST_SUITE_P(BribedOrNot, RepairRunDeliveryTest, ::testing::Bool());

// The first meeting follows from a real refusal, the later ones from an id set by hand. Neither
// fighting nor running starts a battle from the dialogue, so the battle's two results are fed in
// separately at the end.
TEST_F(RepairRunTest, TheMercenariesChoicesEndWithoutABattleAndTheirResults) {
    TakeAndRead();
    PickUp();
    TheOffer();
    walker.Pick("Reject the offer");
    OnePage();
    walker.Continue();

    // Fight: no battle, no failure.
    Mercenaries();
    walker.Pick("No chance (Fight)");
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());

    // Run, caught or away.
    for (const bool caught : {true, false}) {
        SCOPED_TRACE(caught);
        // The meeting before this one used up the pending id, so it has to be set again on each
        // turn.
        QuestManager::SetFloatingEncID(3);
        Mercenaries();
        // Arranged after Mercenaries, because that helper arranges and uses a draw of its own for
        // the launch. This one is drawn when the choice is picked: low values are caught, high
        // values get away.
        ArrangeDraws({caught ? ValueIn(0.0f, 0.45f) : ValueIn(0.55f, 1.0f)});
        walker.Pick("No chance (Try to run)");
        const std::string start =
            "Your order your crew to make a run for it. Aiming for an opening, you go for it "
            "with full engine burst!";
        if (caught)
            EXPECT_THAT(walker.ReadPages(),
                        ElementsAre(start,
                                    "Despite your attempt, your pursurer manage to catch "
                                    "up. You have no choice but to stand and fight!"));
        else
            EXPECT_THAT(
                walker.ReadPages(),
                ElementsAre(start, "With some luck, you manage to lose the pursurer.", kClosing));
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_FALSE(MainControl::IsInBattle());
    }
    EXPECT_FALSE(QuestManager::questCompleted);

    // A battle that reports back: won shows the closing sentence, lost fails the quest.
    QuestManager::SetFloatingEncID(3);
    Mercenaries();
    // The dialogue is closed without an answer, so that the results are fed in with no page open.
    walker.PutAway();
    // 0 reports a win and 1 a loss. The win comes first because it leaves the quest active, while
    // the loss ends it.
    ASSERT_TRUE(walker.FeedBattleResult(0));
    EXPECT_EQ(OnePage(), std::string("You fought off the attacker.\n\n") + kClosing);
    walker.Continue();
    EXPECT_FALSE(QuestManager::questCompleted);
    ASSERT_TRUE(walker.FeedBattleResult(1));
    EXPECT_EQ(OnePage(),
              "The attacker went on and took the repair components. Without it, there's no way "
              "to complete the contract now.");
    walker.Continue();
    // A failed contract also sets the completed flags. The False in the log line below is what
    // tells it from a success.
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_TRUE(Quest_RepairRun::completed);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Quest completed   False   3000"), 1);
    // Looked up by its slot, since this test did not keep the pointer that TakeAndRead returned.
    EXPECT_FALSE(QuestManager::GetQuest(kSlot)->IsAvailable());
}

}  // namespace
}  // namespace Korvane
