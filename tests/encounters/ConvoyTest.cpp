// The civilian convoy: resistance and scan verdict, the raid battle, progress loss and convoy
// defeat, and the repercussions of repeated raids.
#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/MainControl.h"
#include "encounters/ENC_Civillian.h"
#include "encounters/ENC_Shop.h"
#include "encounters/EncManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "tactics/battle/GameControl.h"
#include "ui/hub/UIShop.h"

#include "platform/Object.h"

#include "encounters/ContentFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Plays the civilian convoy from its scan page to the consequences of raiding it, and the merchant
// at the end. Attacking leads through BattleNode, which starts the battle; the result comes back
// through BattleWon or BattleLost, either fed in by the walker or called directly. The outcome
// works on counters that EncManager holds statically, civilianRaid raised by won raids and
// lastRaidCounter for the growing chance of a repercussion, so the tests of repercussions set them
// before they judge a result.
class ConvoyTest : public ContentTest {
protected:
    ENC_Civillian& Convoy() { return Enc<ENC_Civillian>(); }
};

TEST_F(ConvoyTest, ResistanceSetsTheRaidsStrengthAndSurrender) {
    struct Case {
        float resistance;
        std::vector<float> odds;  // drones, vehicles, turrets, mechs
        float surrender;
    };
    // In both cases resistance and surrender odds add up to 0.7: the harder the convoy fights, the
    // less it gives up. Mechs join only in the stronger one.
    for (const Case& c :
         std::vector<Case>{{0.2f, {1, 0, 0, 0}, 0.5f}, {0.6f, {1, 0, 0, 0.6f}, 0.1f}}) {
        // Cleared for each case, so that the check below sees this call set it.
        GameControl::raidingCivilian = false;
        EXPECT_EQ(Convoy().BattleNode(c.resistance), nullptr);
        const Battle b = Started();
        EXPECT_TRUE(GameControl::raidingCivilian);
        EXPECT_FLOAT_EQ(b.difMul, c.resistance);
        ASSERT_EQ(b.odds.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(b.odds[i], c.odds[i], 1e-5f) << c.resistance;
        EXPECT_NEAR(b.surrender, c.surrender, 1e-5f);
        EXPECT_GE(b.fac, 4);
        EXPECT_LE(b.fac, 11);
        LeaveBattle();
    }
}

TEST_F(ConvoyTest, EarlyConvoysAreIllEquippedAndASmallCrewAttacksWithoutHesitation) {
    // At this progress the seed must not matter: the twenty openings give one verdict and a
    // resistance of 0.2.
    MainControl::SetProgress(369.0f);
    CrewOf(2);
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        Open<ENC_Civillian>();
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0],
                  "This is just an ordinary civilian convoy.\n\n"
                  "Scan indicates that they are ill-equipped for an attack.");
        EXPECT_THAT(walker.Labels(), ElementsAre("Attack", "Leave it"));
        ASSERT_TRUE(walker.Pick("Attack"));
        EXPECT_TRUE(MainControl::IsInBattle()) << "no hesitation page with two crew";
        EXPECT_FLOAT_EQ(Started().difMul, 0.2f);
        LeaveBattle();
    }
    EXPECT_EQ(ENC_Civillian::count, 20);

    CrewOf(3);
    Open<ENC_Civillian>();
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Attack"));
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("Some of your crew looks a bit hesitant about your decision to attack "
                            "a civilian convoy unprovoked. But they carry out your order none the "
                            "less."));
    // With a third member the battle waits until the hesitation page is closed.
    EXPECT_FALSE(MainControl::IsInBattle());
    walker.Continue();
    EXPECT_TRUE(MainControl::IsInBattle());
}

TEST_F(ConvoyTest, AWonRaidCostsProgressAndTheConvoy) {
    // The sector is generated over the first frames.
    ASSERT_TRUE(RunUntil([] { return !SMControl::GetCivilianList().empty(); }, 5.0f, 0.02f));
    MainControl::SetProgress(200.0f);
    // Read before the raid, since the raid changes the progress.
    const float won = MainControl::GetBattleWonProgress();
    EncManager::currentCivilianSMObjIdx = 0;
    EncManager::SetEncType(0);
    // Names the convoy as the encounter in progress without opening its page, so that the result
    // fed in below reaches it.
    EncManager::SetCurrentEncID(17);
    SMFloatingObject* convoy = ENC_Civillian::GetObject();
    ASSERT_NE(convoy, nullptr);
    EXPECT_FALSE(walker.FeedBattleResult(0));
    EXPECT_EQ(EncManager::civilianRaid, 1);
    // Three quarters of a win's progress, rounded half to even: a share of 4.5 costs 4, one of 7.5
    // costs 8.
    EXPECT_EQ(MainControl::GetProgress(), 200 - KVMath::RoundHalfEven(0.75f * won));
    EXPECT_FALSE(convoy->IsActive()) << "defeated: hidden until it respawns";

    // A stale index names no convoy: the raid still counts, nothing else is touched.
    EncManager::currentCivilianSMObjIdx = 99;
    EXPECT_EQ(ENC_Civillian::GetObject(), nullptr);
    EXPECT_FALSE(walker.FeedBattleResult(0));
    EXPECT_EQ(EncManager::civilianRaid, 2);
}

TEST_F(ConvoyTest, RepercussionsStartAfterTheThirdWonRaidAndGrowByFifteenHundredths) {
    CrewOf(4);
    // No convoy is named, which leaves the counters and the repercussions to be checked alone.
    EncManager::currentCivilianSMObjIdx = -1;
    EncManager::civilianRaid = 3;
    ArrangeDraws({ValueIn(0.0f, 0.0f)});
    EXPECT_EQ(Convoy().BattleWon(), nullptr);
    EXPECT_EQ(EncManager::lastRaidCounter, 0) << "judged on the three raids before it";
    EXPECT_EQ(EncManager::civilianRaid, 4);

    // Chance 0 with the counter at 0, then 0.15.
    ArrangeDraws({ValueIn(0.0f, 0.0f)});
    // A draw of 0 against a chance of 0 fails, so the draw has to be below the chance. A failed
    // roll then raises the counter by one, and each point adds 0.15.
    EXPECT_EQ(Convoy().BattleWon(), nullptr);
    EXPECT_EQ(EncManager::lastRaidCounter, 1);
    ArrangeDraws({ValueIn(0.16f, 1.0f)});
    // 0.16 just misses 0.15, and a lost battle raises the counter as well.
    EXPECT_EQ(Convoy().BattleLost(), nullptr);
    EXPECT_EQ(EncManager::lastRaidCounter, 2);

    // The counter is 2: chance 0.30. A won raid with four crew and the 0.3 draw loses a member.
    ArrangeDraws({ValueIn(0.0f, 0.29f), ValueIn(0.0f, 0.29f)});
    const auto node = Convoy().BattleWon();
    ASSERT_NE(node, nullptr);
    EXPECT_THAT(node->GetText(),
                StartsWith("A member of your crew has decided that your habit of raiding "
                           "civilian is not what to "));
    EXPECT_EQ(KVCrewManager::GetCrewCount(), 3);
    EXPECT_EQ(EncManager::lastRaidCounter, 0);
}

TEST_F(ConvoyTest, ALostRaidOrASmallCrewCanOnlyBringTheHunter) {
    EncManager::currentCivilianSMObjIdx = -1;
    EncManager::civilianRaid = 5;
    EncManager::lastRaidCounter = 6;  // chance 0.9

    // A lost raid never costs crew.
    CrewOf(4);
    // The first draw passes 0.9. The second would be low enough to lose a member after a won raid,
    // where the limit is 0.3.
    ArrangeDraws({ValueIn(0.0f, 0.5f), ValueIn(0.0f, 0.1f)});
    const auto hunter = Convoy().BattleLost();
    ASSERT_NE(hunter, nullptr);
    const std::string hunterText = hunter->GetText();
    EXPECT_THAT(hunterText,
                StartsWith("Your raids on civilian convoy have prompted a response from the "));
    EXPECT_THAT(hunterText, HasSubstr(". They are sending a hunter squadron to take you down."));
    EXPECT_EQ(KVCrewManager::GetCrewCount(), 4);
    EXPECT_TRUE(SMControl::HasHunter());
    EXPECT_GE(SMControl::hunterFac, 0);
    EXPECT_LE(SMControl::hunterFac, 2);
    EXPECT_EQ(EncManager::lastRaidCounter, 0);

    // With the hunter out, a successful roll and no crew loss change only the counter.
    EncManager::lastRaidCounter = 6;
    CrewOf(2);
    ArrangeDraws({ValueIn(0.0f, 0.5f), ValueIn(0.0f, 0.1f)});
    // The hunter sent above is still out, so neither outcome is open: the counter goes on from 6
    // to 7 instead of back to 0.
    EXPECT_EQ(Convoy().BattleWon(), nullptr);
    EXPECT_EQ(KVCrewManager::GetCrewCount(), 2) << "two crew: never a deserter";
    EXPECT_EQ(EncManager::lastRaidCounter, 7);
}

TEST_F(ConvoyTest, TheMerchantOpensAFreshShopAndEnds) {
    // The shop screen has to exist before the encounter opens, since the shop is handed to it.
    auto& screen = engine::Object::Create("Shop").AddComponent<Korvane_UI::UIShop>();
    Step();
    Open<ENC_Shop>();
    EXPECT_EQ(walker.ReadPages().size(), 1u);
    EXPECT_TRUE(walker.Choices().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_NE(screen.currentShop, nullptr);
    EXPECT_EQ(ENC_Shop::count, 1);
}

}  // namespace
}  // namespace Korvane
