// The mishaps on board (lost parts, supplies, credits, a damaged mech) and the prototype test
// on a mech.
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "encounters/ENC_Rand.h"
#include "encounters/ENC_Rand_LostCredits.h"
#include "encounters/ENC_Rand_LostPart.h"
#include "encounters/ENC_Rand_LostSupply.h"
#include "encounters/ENC_Rand_MechDamaged.h"
#include "encounters/ENC_Rand_MechModified.h"
#include "presentation/UIText.h"

#include "encounters/ContentFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using M = KVUnitManager;
using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Compared as whole strings with what stands before the loss chunk on the page, so each line must
// match the game's text letter for letter. The loss test names the five entries by index; a sixth
// would have to be added there as well.
const std::vector<std::string> kMishaps = {
    "There has been a small accident on board your ship.",
    "A crew member has made a mistake while carrying out their duty.",
    "Some glitch in the ship systems has caused a distruption in your ship systems.",
    "You have run into a voilent ion storm, causing all sorts of mayhem all over your ship.",
    "Your ship has accidentally run into some space debris.",
};

// Both helpers work on the unit manager's shared roster rather than on fixture members, so a test
// that depends on mechs sets its own number of them first.
class RandomLossTest : public ContentTest {
protected:
    // Empties the roster, then fills it with n mechs of one kind. The assertions return from this
    // helper only: after a failure here the calling test is marked failed but still runs on.
    static void RosterOf(int n) {
        for (int slot = 0; slot < M::playerUnitLimit; ++slot)
            if (M::GetPlayerUnit(slot)) M::RemoveUnit(slot);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(M::GainNewUnit(14));
        ASSERT_EQ(M::GetPlayerUnitCount(), n);
    }
    // Skips empty slots, so an index into the result is a position among the mechs present, not a
    // slot number. The pointers are shared with the roster, so a status written through them is
    // what the encounter sees.
    static std::vector<std::shared_ptr<KVUnit>> Mechs() {
        std::vector<std::shared_ptr<KVUnit>> out;
        for (const auto& m : M::GetPlayerUnitList())
            if (m) out.push_back(m);
        return out;
    }
};

// One row per resource, so that the same two tests run over parts, supplies and credits.
struct LossCase {
    const char* name;
    int id;
    const char* word;
    int least;  // the least stock the mishap is offered at
    // Sets this resource to n and the other two to zero, so an offer can only come from the stock
    // under test.
    std::function<void(int)> stock;
    std::function<int()> held;
    // Inclusive bounds for a stock of 100, the amount the closing test sets before each opening.
    int low, high;  // the loss on Normal
};

// ResetValue takes credits, parts, supplies in that order, which is why n stands in a different
// place in each row.
const std::vector<LossCase> kLosses = {
    {"parts", ENC_Rand_LostPart::ID, "parts", 21, [](int n) { RscControl::ResetValue(0, n, 0); },
     [] { return RscControl::GetParts(); }, 16, 23},
    {"supplies", ENC_Rand_LostSupply::ID, "supplies", 13,
     [](int n) { RscControl::ResetValue(0, 0, n); }, [] { return RscControl::GetSupplies(); }, 6,
     8},
    {"credits", ENC_Rand_LostCredits::ID, "credits", 61,
     [](int n) { RscControl::ResetValue(n, 0, 0); }, [] { return RscControl::GetCredits(); }, 38,
     57},
};

TEST_F(RandomLossTest, ALossIsOfferedFromItsLeastStockByTheMishapChance) {
    for (const LossCase& c : kLosses) {
        SCOPED_TRACE(c.name);
        Encounter& enc = Enc(c.id);
        // One below the threshold, such as 20 parts. No draw is arranged here, so the check is
        // repeated 100 times: a refusal that came from chance alone would hardly last that long.
        c.stock(c.least - 1);
        for (int i = 0; i < 100; ++i) ASSERT_FALSE(enc.CheckAvailability());
        c.stock(c.least);
        // Set inside the loop because each pass ends on Easy, which would otherwise carry over to
        // the next resource.
        MainControl::SetDifficulty(1);
        ArrangeDraws({ValueIn(0.0f, 0.74f)});
        EXPECT_TRUE(enc.CheckAvailability());
        ArrangeDraws({ValueIn(0.76f, 1.0f)});
        EXPECT_FALSE(enc.CheckAvailability());
        // Easy halves the chance.
        MainControl::SetDifficulty(0);
        // Draws from this range are low enough on Normal but refused here, which tells the two
        // difficulties apart.
        ArrangeDraws({ValueIn(0.51f, 0.74f)});
        EXPECT_FALSE(enc.CheckAvailability());
        ArrangeDraws({ValueIn(0.0f, 0.49f)});
        EXPECT_TRUE(enc.CheckAvailability());
    }
}

TEST_F(RandomLossTest, TheLossIsAnnouncedAsAChunkAndPaidOnClosing) {
    MainControl::SetDifficulty(1);
    for (const LossCase& c : kLosses) {
        SCOPED_TRACE(c.name);
        for (int seed = 0; seed < 8; ++seed) {
            // Refilled on every pass, so that the loss can be read as 100 minus what is left.
            c.stock(100);
            // The counter keeps growing over the passes, so only the step of one is checked.
            const int before = Enc(c.id).GetCount();
            Open(c.id);
            EXPECT_EQ(Enc(c.id).GetCount(), before + 1);
            const auto pages = walker.ReadPages();
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(c.held(), 100) << "nothing is lost before the page is closed";
            walker.Continue();
            EXPECT_FALSE(walker.IsOpen());
            const int lost = 100 - c.held();
            EXPECT_GE(lost, c.low);
            EXPECT_LE(lost, c.high);
            // Built from the loss measured in the stock, so the page must name the amount really
            // taken: 80 parts left means the page has to say "20-parts".
            const std::string tail =
                "\n\nAs a result, you have lost " +
                Korvane_UI::UIText::WrapTextLost(std::to_string(lost) + "-" + c.word) + ".";
            // Must stop the test on failure: the next check subtracts the tail's length from the
            // page's, and with a shorter page that unsigned subtraction would wrap around.
            ASSERT_THAT(pages[0], EndsWith(tail));
            EXPECT_THAT(pages[0].substr(0, pages[0].size() - tail.size()),
                        AnyOf(kMishaps[0], kMishaps[1], kMishaps[2], kMishaps[3], kMishaps[4]));
        }
    }
}

TEST_F(RandomLossTest, TheLossChunkJoinsAmountAndWordWithAHyphen) {
    EXPECT_THAT(ENC_Rand::GetText_Lost("parts", 15),
                EndsWith("lost " + Korvane_UI::UIText::WrapTextLost("15-parts") + "."));
}

TEST_F(RandomLossTest, NoDamageWithoutARepairedMechAndOneMechDamagedOnClosing) {
    Encounter& enc = Enc<ENC_Rand_MechDamaged>();
    RosterOf(0);
    for (int i = 0; i < 50; ++i) ASSERT_FALSE(enc.CheckAvailability());
    RosterOf(3);
    for (const auto& m : Mechs()) m->status = 0.9f;
    for (int i = 0; i < 50; ++i) ASSERT_FALSE(enc.CheckAvailability());
    // Makes the second mech the only one in full repair, so it is known in advance which one the
    // mishap must hit.
    Mechs()[1]->status = 1.0f;
    MainControl::SetDifficulty(1);
    ArrangeDraws({ValueIn(0.0f, 0.7f)});
    EXPECT_TRUE(enc.CheckAvailability());

    std::vector<std::string> messages;
    MainControl::onGameMessageE.Add(
        [&messages](const std::string& msg, const glm::vec4&) { messages.push_back(msg); });
    Open<ENC_Rand_MechDamaged>();
    const auto pages = walker.ReadPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], EndsWith("\n\nAs a result, one of the mechs have been damaged."));
    EXPECT_EQ(Mechs()[1]->status, 1.0f) << "the mech is picked when the page is closed";
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    const auto damaged = Mechs()[1];
    EXPECT_GE(damaged->status, 0.4f);
    EXPECT_LE(damaged->status, 0.6f);
    EXPECT_EQ(Mechs()[0]->status, 0.9f);
    EXPECT_EQ(Mechs()[2]->status, 0.9f);
    // Exactly one message may arrive after the listener is added; a second one, or one naming
    // another mech, fails.
    EXPECT_THAT(messages, ElementsAre(damaged->GetName() + " has been damaged"));
}

TEST_F(RandomLossTest, ThePrototypeTestNeedsAMech) {
    RosterOf(0);
    EXPECT_FALSE(Enc<ENC_Rand_MechModified>().CheckAvailability());
    RosterOf(1);
    EXPECT_TRUE(Enc<ENC_Rand_MechModified>().CheckAvailability());
}

TEST_F(RandomLossTest, ThePrototypeTestRaisesOrLowersOneAttribute) {
    struct Case {
        int draw;
        bool success;
        int hull, defend, power;  // the change
        std::string result;       // after the mech's name; empty for no change
    };
    // Draw 1 leaves all three attributes alone on success and on failure, and its page then holds
    // the opening line only.
    const std::vector<Case> cases = {
        {0, true, 1, 0, 0, ") hull has been increased by 1."},
        {0, false, -1, 0, 0, ") hull has been decreased by 1"},
        {1, true, 0, 0, 0, ""},
        {1, false, 0, 0, 0, ""},
        {2, true, 0, 5, 0, ") defend has been increased by 5."},
        {2, false, 0, -3, 0, ") defend has been decreased by 3"},
        {3, true, 0, 0, 3, ") power has been increased by 3."},
        {3, false, 0, 0, -2, ") power has been decreased by 2"},
    };
    // The same mech goes through all eight cases and its changes add up: defend gains 5, then
    // loses 3, and ends 2 higher. Each case therefore compares with values read just before its
    // choice.
    RosterOf(1);
    const auto mech = Mechs()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.draw) + (c.success ? " success" : " failure"));
        Open<ENC_Rand_MechModified>();
        walker.ReadPages();
        EXPECT_THAT(walker.Labels(), ElementsAre("Yes", "No"));
        const int hull = mech->hull, defend = mech->defend, power = mech->power;
        // The mech (one in the roster), the attribute, then success.
        ArrangeDraws({AnyDraw(), IntIs(0, 4, c.draw),
                      c.success ? ValueIn(0.0f, 0.45f) : ValueIn(0.55f, 1.0f)});
        ASSERT_TRUE(walker.Pick("Yes"));
        EXPECT_EQ(mech->hull - hull, c.hull);
        EXPECT_EQ(mech->defend - defend, c.defend);
        EXPECT_EQ(mech->power - power, c.power);
        const std::string opening = c.success ? "The new prototype tech is a great success."
                                              : "Unfortunately the modification doesn't go well.";
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 1u);
        // The result text starts with the closing bracket because the mech's name goes in between:
        // draw 0 with success ends in "(", the name, then ") hull has been increased by 1."
        if (c.result.empty())
            EXPECT_EQ(pages[0], opening);
        else
            EXPECT_EQ(pages[0], opening + "\n\nYour mech's (" + mech->GetName() + c.result);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
}

TEST_F(RandomLossTest, RefusingThePrototypeTestChangesNothing) {
    RosterOf(2);
    const auto before = Mechs()[0]->hull + Mechs()[1]->defend;
    Open<ENC_Rand_MechModified>();
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("No"));
    // Refusing closes the encounter at once, whereas "Yes" leads to a result page.
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(Mechs()[0]->hull + Mechs()[1]->defend, before);
    // A refused test still counts as opened. The check is on the absolute value, so it needs the
    // counter to be at zero when this test begins.
    EXPECT_EQ(ENC_Rand_MechModified::count, 1);
}

}  // namespace
}  // namespace Korvane
