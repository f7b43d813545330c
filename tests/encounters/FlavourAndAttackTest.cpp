// Flavour encounters with their shared family counts, and the pirate fleet's attack.
#include "encounters/ENC_Flavour_Distress.h"
#include "encounters/ENC_Flavour_Distress1.h"
#include "encounters/ENC_Flavour_Distress2.h"
#include "encounters/ENC_Flavour_Distress3.h"
#include "encounters/ENC_Flavour_POI.h"
#include "encounters/ENC_Flavour_POI1.h"
#include "encounters/ENC_Flavour_POI2.h"
#include "encounters/ENC_Flavour_POI3.h"
#include "encounters/ENC_Flavour_POI4.h"
#include "encounters/ENC_Hostile_Attacked.h"
#include "encounters/EncManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

#include "encounters/ContentFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <set>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using ::testing::ElementsAre;

// Checks the short encounters that only show a page, then the pirate attack from its first choice
// to the result of its battle. Flavour encounters are tested by family, since their members share
// a count but not a text. For the attack, both choices are compared by the battle they start, and
// the result is then fed in by hand with and without a fleet behind the index. The index, faction
// and counts are static and are set before use.
class FlavourAndAttackTest : public ContentTest {};

TEST_F(FlavourAndAttackTest, EachFamilySharesOneCountAndEveryMemberShowsItsOwnPage) {
    struct Family {
        // In the order of the family's texts, so that position k here matches GetText(k).
        std::vector<int> ids;
        std::function<std::string(int)> text;
    };
    const std::vector<Family> families = {
        {{ENC_Flavour_POI1::ID, ENC_Flavour_POI2::ID, ENC_Flavour_POI3::ID, ENC_Flavour_POI4::ID},
         [](int i) { return ENC_Flavour_POI::GetText(i); }},
        {{ENC_Flavour_Distress1::ID, ENC_Flavour_Distress2::ID, ENC_Flavour_Distress3::ID},
         [](int i) { return ENC_Flavour_Distress::GetText(i); }},
    };
    for (const Family& fam : families) {
        std::set<std::string> texts;
        for (std::size_t k = 0; k < fam.ids.size(); ++k) {
            const int before = Enc(fam.ids[0]).GetCount();
            Open(fam.ids[k]);
            // Opening one member raises the count for all of them, whichever member is asked.
            for (const int other : fam.ids) EXPECT_EQ(Enc(other).GetCount(), before + 1);
            const std::string own = fam.text(static_cast<int>(k));
            EXPECT_FALSE(own.empty());
            EXPECT_THAT(walker.ReadPages(), ElementsAre(own));
            EXPECT_TRUE(walker.Node()->encEndNode);
            walker.Continue();
            texts.insert(own);
        }
        // The set drops duplicates, so equal sizes mean no two members share a text.
        EXPECT_EQ(texts.size(), fam.ids.size());
        // Indices just outside the family, -1 and its size, give an empty text instead of failing.
        EXPECT_EQ(fam.text(-1), "");
        EXPECT_EQ(fam.text(static_cast<int>(fam.ids.size())), "");
        // Written through the last member and read through the first, to show there is a single
        // value behind both.
        Enc(fam.ids.back()).SetCount(9);
        EXPECT_EQ(Enc(fam.ids.front()).GetCount(), 9) << "a restore writes the one count";
    }
    EXPECT_EQ(Enc<ENC_Flavour_POI2>().eInterest, true);
    EXPECT_EQ(Enc<ENC_Flavour_Distress2>().eDistress, true);
}

TEST_F(FlavourAndAttackTest, RetaliateAndAFailedEscapeStartTheSameBattle) {
    ENC_Hostile_Attacked::fac = 6;
    // No fleet on the map stands behind this attack; its battle uses the faction set above.
    EncManager::currentHostileSMObjIdx = -1;
    Open<ENC_Hostile_Attacked>();
    walker.ReadPages();
    EXPECT_THAT(walker.Labels(), ElementsAre("Retaliate", "Try to disengage"));
    EXPECT_EQ(walker.TagOf("Try to disengage"), "Navigation");
    ASSERT_TRUE(walker.Pick("Retaliate"));
    ASSERT_TRUE(MainControl::IsInBattle());
    const Battle retaliate = Started();
    // Faction 6 with unit types 0 and 3, kept whole so that the battle after a failed escape can
    // be compared with it in one step.
    EXPECT_EQ(retaliate, (Battle{6, 1.0f, {1, 0, 0, 1}, 0.0f}));
    LeaveBattle();

    Open<ENC_Hostile_Attacked>();
    walker.ReadPages();
    // High enough to fail the escape; the failure page then leads on to the battle.
    ArrangeDraws({ValueIn(0.99f, 1.0f)});
    ASSERT_TRUE(walker.Pick("Try to disengage"));
    walker.ReadPages();
    walker.Continue();
    ASSERT_TRUE(MainControl::IsInBattle());
    EXPECT_EQ(Started(), retaliate);
    // Both openings were counted, however each of them went on.
    EXPECT_EQ(ENC_Hostile_Attacked::count, 2);
}

TEST_F(FlavourAndAttackTest, AWonBattleAgainstAFleetThatIsGoneDoesNothing) {
    // One index below the list and one past its end; neither win nor loss may open a page or add
    // to the destroyed pirates.
    for (const int idx : {-1, 99}) {
        EncManager::currentHostileSMObjIdx = idx;
        const int destroyed = EncManager::pirateDestroyed;
        // The attack isn't opened here, so the current encounter is set by hand for the battle
        // result to reach it.
        EncManager::SetEncType(0);
        EncManager::SetCurrentEncID(21);
        EXPECT_FALSE(walker.FeedBattleResult(0));
        EXPECT_FALSE(walker.FeedBattleResult(1));
        EXPECT_EQ(EncManager::pirateDestroyed, destroyed);
    }
}

TEST_F(FlavourAndAttackTest, AWonBattleDestroysTheFleet) {
    // The fleets appear only after the map has run for a while, and index 0 needs at least one.
    ASSERT_TRUE(RunUntil([] { return !SMControl::GetHostileList().empty(); }, 5.0f, 0.02f));
    EncManager::currentHostileSMObjIdx = 0;
    SMFloatingObject* fleet = ENC_Hostile_Attacked::GetObject();
    ASSERT_NE(fleet, nullptr);
    EncManager::SetEncType(0);
    EncManager::SetCurrentEncID(21);
    EXPECT_FALSE(walker.FeedBattleResult(0));
    // The fleet is switched off, not removed at once, so the pointer taken before the battle can
    // still be asked.
    EXPECT_FALSE(fleet->IsActive());
}

}  // namespace
}  // namespace Korvane
