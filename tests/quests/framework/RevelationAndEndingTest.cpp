// Westman's revelation after the eighth completed quest, and the three endings with the
// credits that follow them.
#include "quests/framework/QuestManager.h"

#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_ReclaimFacility.h"
#include "quests/framework/Quest.h"
#include "save/KVSave.h"
#include "save/SaveLoad.h"
#include "starmap/SMControl.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEndCredit.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"

#include "encounters/EncounterFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using Korvane_UI::UICutscene;
using Korvane_UI::UIEndCredit;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

class RevelationAndEndingTest : public EncounterTest {
protected:
    // The game scene's credits are up and take input.
    static bool CreditsUp() {
        // The tests are in order: the instance has to exist before its object and canvas group are
        // read. Credits that are visible but do not take input yet do not count as up.
        const UIEndCredit* c = UIEndCredit::instance.Get();
        return c && c->thisObj->ActiveSelf() && c->canvasGroup->Interactable();
    }
    void SetUp() override {
        EncounterTest::SetUp();
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
        // The opening quest's briefing comes up once the loading screen is gone.
        ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 5.0f, 0.02f));
        // The briefing has to go first, or the later checks for an open page would find it instead
        // of a page from the director.
        walker.PutAway();
        // Only the director's own pages open here.
        MainControl::enableRandEnc = false;
    }
    // Completes a contract as the n-th completed quest; the hours are counted from here.
    void Complete(std::size_t n) {
        // The list gets n - 1 entries so that the completion below becomes the n-th. Complete(8)
        // starts from seven.
        QuestManager::completedQuest.assign(n - 1, 0);
        // A fresh quest has to be started first, because completing one that is already over is
        // ignored and would not count.
        QuestManager::StartNewQuest(Quest_ReclaimFacility::ID);
        QuestManager::CompleteQuest(true);
    }
    // Two pages at once fail the check, and no page gives an empty text, so the comparison at the
    // caller fails instead of reading past the end. A bare call still checks that exactly one page
    // is up.
    std::string OnePage() {
        const auto pages = walker.ReadPages();
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? "" : pages[0];
    }
};

TEST_F(RevelationAndEndingTest, TheEighthCompletionBringsWestmansPagesThenCutsceneFour) {
    Complete(8);
    walker.PassHours(1.8f);
    EXPECT_FALSE(QuestManager::passRevelation) << "not before two hours";
    // In total 2.2 hours have passed, just beyond the two-hour delay.
    walker.PassHours(0.4f);
    // The clock is stopped while the pages are read, so no further hour adds an event. The page
    // still opens, because its short delay runs in seconds and not in clock hours.
    TimeControl::PauseGame();
    walker.PassSeconds(0.6f);
    ASSERT_TRUE(walker.IsOpen());
    EXPECT_TRUE(QuestManager::passRevelation);
    EXPECT_EQ(EncManager::GetEncType(), 2);

    EXPECT_EQ(OnePage(), "You receive an urgent transmission from Westman.");
    EXPECT_EQ(walker.Node()->icon, nullptr);
    walker.Continue();
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
    EXPECT_THAT(OnePage(), EndsWith("Ridora."));
    EXPECT_THAT(walker.Labels(), ElementsAre("Starting a war?", "Any reason why?"));
    ASSERT_TRUE(walker.Pick("Any reason why?"));
    EXPECT_THAT(OnePage(), StartsWith("If I had to guess, it's war profiteering.\n\n"));
    EXPECT_THAT(walker.Labels(), ElementsAre("So what now?"));
    ASSERT_TRUE(walker.Pick("So what now?"));
    OnePage();
    walker.Continue();
    EXPECT_THAT(OnePage(), EndsWith("I suggest you prepare yourself for the fallout."));
    EXPECT_TRUE(walker.Node()->isQuest);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());

    // The two steps lie on either side of the half second: nothing shows at 0.4 seconds, and the
    // cutscene is there at 0.6.
    walker.PassSeconds(0.4f);
    EXPECT_FALSE(UICutscene::IsShowing()) << "half a second after the last page";
    walker.PassSeconds(0.2f);
    EXPECT_THAT(walker.shown, ::testing::Contains("cutscene 4"));
    EXPECT_EQ(UICutscene::GetShownIdx(), 4);
}

TEST_F(RevelationAndEndingTest, TheOtherAnswerOpensThePageDifferentlyAndARevelationComesOnce) {
    // The conversation is opened directly, without the completion and the two-hour wait, to reach
    // the answer the other test does not pick.
    walker.Open(QuestManager::Revelation());
    OnePage();
    walker.Continue();
    OnePage();
    ASSERT_TRUE(walker.Pick("Starting a war?"));
    EXPECT_THAT(OnePage(),
                StartsWith("Looks like it. For war profiteering, if I have to guess.\n\n"));

    // The conversation is left in the middle, so it has to be hidden or the last check would find
    // it still open.
    Korvane_UI::UIEncounter::Hide();
    Complete(9);
    // Three hours are longer than the two-hour delay, so a second revelation would have come up by
    // now.
    walker.PassHours(3.0f);
    walker.PassSeconds(0.6f);
    EXPECT_FALSE(walker.IsOpen());
}

TEST_F(RevelationAndEndingTest, EachEndingShowsItsCutscenesThenClearsTheSaveAndRollsCredits) {
    struct Case {
        bool side, win;
        std::vector<std::string> cutscenes;
    };
    // A victory shows two cutscenes that depend on the side taken. A defeat shows cutscene 8 on
    // either side.
    const std::vector<Case> cases = {
        {true, true, {"cutscene 7", "cutscene 5"}},
        {false, true, {"cutscene 5", "cutscene 6"}},
        {true, false, {"cutscene 8"}},
        {false, false, {"cutscene 8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side ? "with" : "against") + " Ridora, " +
                     (c.win ? "won" : "lost"));
        UIEndCredit::Hide();
        walker.shown.clear();
        // Each ending deletes the save, so every pass writes a new one. It is confirmed here
        // because its absence at the end would otherwise prove nothing.
        KVSave::Save();
        ASSERT_TRUE(SaveLoad::IsSaveExist(0));

        QuestManager::EndGameRoutine(c.side, c.win);
        EXPECT_EQ(QuestManager::sideWithRidora, c.side);
        // The cutscenes are closed one by one, and the save has to last through them. It goes only
        // after the final one is closed.
        for (std::size_t i = 0; i < c.cutscenes.size(); ++i) {
            walker.PassSeconds(0.5f);
            EXPECT_FALSE(CreditsUp()) << "no credits while a cutscene shows";
            EXPECT_TRUE(SaveLoad::IsSaveExist(0));
            walker.CloseCutscene();
        }
        EXPECT_THAT(walker.shown, ::testing::ContainerEq(c.cutscenes));
        EXPECT_FALSE(UICutscene::IsShowing());
        // This look comes 0.08 seconds after the last cutscene, short of the eighth of a second
        // (0.125) before the credits.
        walker.PassSeconds(0.08f);
        EXPECT_FALSE(CreditsUp()) << "an eighth of a second after the last cutscene";
        // The credits come up on the step that cleared the campaign.
        ASSERT_TRUE(RunUntil([] { return CreditsUp(); }, 0.5f, 0.02f));
        EXPECT_FALSE(SaveLoad::IsSaveExist(0));
        // A load from the same slot has to fail too, so the finished campaign cannot be resumed.
        EXPECT_FALSE(SaveLoad::Load(0));
    }
}

}  // namespace
}  // namespace Korvane
