// The spy's ambushes by the director's counter, the confrontation and its three fates, the
// untraced spy, the guards without a spy or a combat officer, and the crew-assignment prompt
// that opens the hub on its crew tab.
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/RscControl.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/encounters/ENC_PromptCrewAssignment.h"
#include "retired/encounters/ENC_Spy_Ambushed.h"
#include "ui/framework/UIMain.h"
#include "ui/hub/UIHUB.h"

#include "retired/encounters/RetiredFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using C = KVCrewManager;
using ::testing::ElementsAre;

// Covers two scripts: the spy's ambush and the crew prompt. For the ambush, playing the script
// raises the director's counter and reporting the battle picks the pages from it, so Play has to
// come before Report unless a test sets the counter itself.
class SpyAmbushTest : public RetiredTest {
protected:
    // A crew of four whose member 2 is the spy (when asked) and member 0 the combat officer.
    std::shared_ptr<KVCrew> CrewWithSpy(bool spy = true) {
        // Starts the crew anew, so a test can call this again after the spy has left.
        CrewOf(4);
        C::AssignAsCombatOfficer(C::GetCrew(0));
        const auto member = C::GetCrew(2);
        member->spy = spy;
        // The caller's shared pointer keeps the member alive, so its name and icon can still be
        // read after it has left the crew.
        return member;
    }
    // One ambush and its battle reported back as won.
    std::vector<std::string> Ambush(ENC_Spy_Ambushed& enc, bool traced = true) {
        Play(enc);
        EXPECT_THAT(Pages(), ElementsAre("We have ran into an ambush by a group of hostile "
                                         "mecenaries!\n\nGet ready for battle"));
        walker.Continue();  // no battle is started
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_FALSE(MainControl::IsInBattle());
        // The case at the third ambush: index 0 of [0.5, 1, 1] is the untraced spy.
        ArrangeDraws({traced ? ValueIn(0.25f, 1.0f) : ValueIn(0.0f, 0.15f)});
        // No battle ran, so its result is handed in here; the draw above must be in place first
        // because the pages that follow depend on it.
        Report(enc, 0);
        return Pages();
    }
    static constexpr const char* won = "All hostile has been fought off.";
};

TEST_F(SpyAmbushTest, WithoutASpyTheAmbushIsNotOffered) {
    auto enc = Make<ENC_Spy_Ambushed>();
    CrewWithSpy(false);
    EXPECT_FALSE(enc->CheckAvailability());
    C::GetCrew(3)->spy = true;
    EXPECT_TRUE(enc->CheckAvailability());
}

// Follows one crew through four ambushes. The first two add a remark after the battle page, the
// third names the spy and detains him, and the fourth shows the battle page alone.
TEST_F(SpyAmbushTest, TheCounterTellsThePageAfterEachBattle) {
    auto enc = Make<ENC_Spy_Ambushed>(12);
    const auto spy = CrewWithSpy();
    const auto officer = C::GetOfficerCombat();
    ASSERT_NE(officer, nullptr);

    EXPECT_THAT(Ambush(*enc),
                ElementsAre(won,
                            "This attack highly unregular. It almost looks like they are "
                            "anticipating us. We need to be more careful in the future."));
    EXPECT_EQ(Icon(), officer->icon);
    EXPECT_EQ(IconPos(), 0);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // The director's counter and the script's own count both rise by one per play, but are kept
    // apart: the pages follow the first, as the tests that set it by hand show.
    EXPECT_EQ(EncManager::GetSpyAmbush(), 1);
    EXPECT_EQ(ENC_Spy_Ambushed::count, 1);

    Play(*enc);
    Pages();
    walker.Continue();
    // Result 1 changes the battle page, while the remark after it still comes from the counter,
    // now at 2.
    Report(*enc, 1);
    EXPECT_THAT(Pages(),
                ElementsAre("That was close. At least we manage to get out in one piece.",
                            "Given the recent streak of attack we ran into, I'd say something is "
                            "wrong. we will need to find out who's behind this, if any."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(InCrew(spy));

    EXPECT_THAT(Ambush(*enc), ElementsAre(won,
                                          "I have intercept a transmission shortly before "
                                          "we were attacked.I have traced the source all "
                                          "the way back to " +
                                              spy->name +
                                              ". We manage to detain him as he was trying to "
                                              "escape"));
    walker.Continue();
    // Leaving the last report page removes the spy and opens the confrontation, so the three
    // choices below decide the reward and not whether he stays.
    EXPECT_FALSE(InCrew(spy)) << "the spy has left before any choice";
    EXPECT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Icon(), spy->icon);
    ASSERT_THAT(walker.Labels(),
                ElementsAre("Let him go (get 150 credits)",
                            "Send him to HQ for interrogation (get 50 credits)", "Execute him"));
    walker.PutAway();

    // From the fourth on, the battle's result alone.
    EXPECT_THAT(Ambush(*enc), ElementsAre(won));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(EncManager::GetSpyAmbush(), 4);
    EXPECT_EQ(enc->GetCount(), 4);
}

// Each case rebuilds the script and the crew and empties the stock, so the credits read are that
// choice's share alone: 150, 50 or 0.
TEST_F(SpyAmbushTest, EveryFateOfTheDetainedSpyPaysItsShare) {
    struct Case {
        std::string choice;
        int credits;
        std::string page;
        bool hq;
    };
    const std::vector<Case> cases = {
        {"Let him go (get 150 credits)", 150, "A wise choice. I thank you!", false},
        {"Send him to HQ for interrogation (get 50 credits)", 50,
         "We thank you for effort. We should be able to extract some useful intel from him.", true},
        {"Execute him", 0, "You executed the spy. This should be the end of it.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        auto enc = Make<ENC_Spy_Ambushed>();
        const auto spy = CrewWithSpy();
        Stock(0, 0, 0);
        // Play raises this to 3, which brings the report straight to the detention without walking
        // the first two ambushes.
        EncManager::spyAmbush = 2;
        Ambush(*enc);
        walker.Continue();
        EXPECT_FALSE(InCrew(spy));
        Pages();
        ASSERT_TRUE(walker.Pick(c.choice));
        // Read before the answering page is walked: the share is paid by the pick itself.
        EXPECT_EQ(RscControl::GetCredits(), c.credits);
        EXPECT_THAT(Pages(), ElementsAre(c.page));
        // The portrait tells who answers: headquarters, the spy himself, or nobody after an
        // execution. The 150 credits serve as the mark of the case that lets him go.
        if (c.hq) {
            EXPECT_EQ(Icon(), PortraitDB::GetHQ());
        } else if (c.credits == 150) {
            EXPECT_EQ(Icon(), spy->icon);
        } else {
            EXPECT_EQ(Icon(), nullptr);
        }
        EXPECT_EQ(IconPos(), 0);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_FALSE(InCrew(spy));
        EXPECT_EQ(C::GetCrewCount(), 3);
    }
}

// The untraced spy leaves when the last of the three pages is left, not when the report is made,
// and no confrontation opens after it.
TEST_F(SpyAmbushTest, AnUntracedSpyStaysNamelessAndStillLeaves) {
    auto enc = Make<ENC_Spy_Ambushed>();
    const auto spy = CrewWithSpy();
    EncManager::spyAmbush = 2;
    EXPECT_THAT(Ambush(*enc, false),
                ElementsAre(won,
                            "I have intercept a transmission shortly before we were attacked. "
                            "Looks like there's a mole among our rank.Unfortunately I havent been "
                            "able to identify the culprit. We will get him the next time if they "
                            "dare to make the same move again",
                            "At leaset we can hope that this is the end of it."));
    EXPECT_TRUE(InCrew(spy));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(InCrew(spy));
    EXPECT_EQ(C::GetCrewCount(), 3);
}

// Without a combat officer the liaison speaks; at the third ambush with no spy aboard (the
// script is offered only with one) nobody is named, detained or removed.
TEST_F(SpyAmbushTest, WithoutAnOfficerOrASpyTheAmbushStillEnds) {
    auto enc = Make<ENC_Spy_Ambushed>();
    CrewOf(3);
    ASSERT_EQ(C::GetOfficerCombat(), nullptr);
    Play(*enc);
    Pages();
    EXPECT_EQ(Icon(), PortraitDB::GetLiasion());
    EXPECT_EQ(IconPos(), 0);
    walker.Continue();
    // Set after Play, so the value is the one the report reads. Both passes report at 3, since no
    // further Play raises it.
    EncManager::spyAmbush = 3;
    for (const bool traced : {true, false}) {
        // The weights 0.5, 1, 1 add up to 2.5, so index 0 owns the values below 0.5 / 2.5 = 0.2.
        // The two ranges stay clear of that edge on either side.
        ArrangeDraws({traced ? ValueIn(0.25f, 1.0f) : ValueIn(0.0f, 0.15f)});
        Report(*enc, 0);
        const auto pages = Pages();
        EXPECT_EQ(Icon(), PortraitDB::GetLiasion());
        if (traced) {
            EXPECT_THAT(pages, ElementsAre(won,
                                           "I have intercept a transmission shortly before "
                                           "we were attacked."));
        } else {
            EXPECT_EQ(pages.size(), 3u);
        }
        EXPECT_TRUE(walker.Choices().empty());
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(C::GetCrewCount(), 3);
    }
}

// The crew is empty here, so the prompt's offer does not depend on the idle members its text
// speaks of. The hub has to exist and the star map has to be open beforehand, or the switch to the
// crew tab could not be seen.
TEST_F(SpyAmbushTest, TheCrewPromptOpensTheHubOnItsCrewTabEvenWithNobodyIdle) {
    auto prompt = Make<ENC_PromptCrewAssignment>(21);
    CrewOf(0);
    EXPECT_TRUE(prompt->CheckAvailability());
    ASSERT_NE(Korvane_UI::UIHUB::instance.Get(), nullptr);
    ASSERT_TRUE(Korvane_UI::UIMain::InStarMap());

    Play(*prompt);
    EXPECT_EQ(ENC_PromptCrewAssignment::count, 1);
    EXPECT_THAT(Pages(), ElementsAre("You have crew members that are currently idle. Would you "
                                     "like to assign them to a workstation?"));
    EXPECT_EQ(Icon(), nullptr);
    ASSERT_THAT(walker.Labels(),
                ElementsAre("Yes, take me to crew assignment (Recommended)", "Later"));
    // The refusal is tried first because accepting leaves the star map, which the check after it
    // needs.
    ASSERT_TRUE(walker.Pick("Later"));
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(Korvane_UI::UIMain::InStarMap());

    Play(*prompt);
    EXPECT_EQ(prompt->GetCount(), 2);
    Pages();
    ASSERT_TRUE(walker.Pick("Yes, take me to crew assignment (Recommended)"));
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(Korvane_UI::UIHUB::instance->tab, Korvane_UI::UIHUB::_HUBTab::Crew);
    EXPECT_FALSE(Korvane_UI::UIMain::InStarMap());
}

}  // namespace
}  // namespace Korvane
