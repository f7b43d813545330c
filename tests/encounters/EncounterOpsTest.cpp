// The operations every encounter shares: amounts, crew checks, escape, crew choice, factions;
// and the battle surrender offer.
#include "encounters/Encounter.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVCrewPerk.h"
#include "core/MainControl.h"
#include "encounters/ENC_BattleSurrender.h"
#include "quests/framework/QuestManager.h"
#include "tactics/battle/GameControl.h"

#include "platform/Random.h"
#include "platform/Settings.h"

#include "encounters/EncounterFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using ::testing::HasSubstr;

// Pins the static helpers of Encounter by fixing the random draw before a call and comparing the
// result with a number worked out by hand. State such as difficulty, progress, crew list and
// joined side lives in static managers, so a test sets what its numbers depend on first. The later
// tests go through the dialogue walker: they open a node, read its page, pick a choice and then
// look at the statics or battle settings the choice left behind. The last two do this for the
// battle surrender offer, first its wording for every outcome of the draws, then its effect on a
// running battle.
class EncounterOpsTest : public EncounterTest {};

// Credits gained show the pattern: the range is 45 to 70 with the top left out, so the lowest draw
// 45 gives 47 and the highest, 69, gives 71. The easy setting then shifts both ends by 15, to 62
// and 86.
TEST_F(EncounterOpsTest, AmountsAtTheFirstStage) {
    struct Case {
        std::function<int()> amount;
        int lo, hi;     // the draw's range
        int low, high;  // the amounts at its ends, normal difficulty
        // Added to both ends at difficulty 0. It is positive for rewards and negative for losses;
        // for the three losses it brings the amount back to the bare draw, as in 38 - 8 = 30 and
        // 57 - 8 = 49.
        int easyExtra;
    };
    const std::vector<Case> cases = {
        {[] { return Encounter::GetRewardCredits(0); }, 45, 70, 47, 71, 15},
        {[] { return Encounter::GetRewardParts(0); }, 20, 30, 22, 31, 7},
        {[] { return Encounter::GetRewardSupplies(0); }, 6, 10, 7, 10, 3},
        {[] { return Encounter::GetLostCredits(0); }, 30, 50, 38, 57, -8},
        {[] { return Encounter::GetLostParts(0); }, 12, 20, 16, 23, -4},
        {[] { return Encounter::GetLostSupplies(0); }, 4, 7, 6, 8, -2},
    };
    for (const int difficulty : {1, 0}) {
        MainControl::SetDifficulty(difficulty);
        for (const Case& c : cases) {
            const int extra = difficulty == 0 ? c.easyExtra : 0;
            // The amount call uses up the draw, so it is arranged anew before every call.
            ArrangeDraws({IntIs(c.lo, c.hi, c.lo)});
            EXPECT_EQ(c.amount(), c.low + extra);
            // The range's upper end is exclusive, hence hi - 1 as the largest draw.
            ArrangeDraws({IntIs(c.lo, c.hi, c.hi - 1)});
            EXPECT_EQ(c.amount(), c.high + extra);
        }
    }
}

// The chance grows from 0.25 by half of the stat's share of the current maximum, so 250 of 500
// gives 0.25 + 0.25 = 0.5. The maximum itself rises with campaign progress.
TEST_F(EncounterOpsTest, CheckChancesRunFromAQuarterToThreeQuarters) {
    MainControl::SetProgress(0.0f);
    EXPECT_FLOAT_EQ(Encounter::GetMaxCrewStats(), 100.0f);
    EXPECT_FLOAT_EQ(Encounter::GetCheckChance(0), 0.25f);
    EXPECT_FLOAT_EQ(Encounter::GetCheckChance(100), 0.75f);
    MainControl::SetProgress(450.0f);
    EXPECT_FLOAT_EQ(Encounter::GetMaxCrewStats(), 500.0f);
    EXPECT_FLOAT_EQ(Encounter::GetCheckChance(250), 0.5f);
    // A stat above the maximum counts as the maximum: 600 of 500 still gives 0.75.
    EXPECT_FLOAT_EQ(Encounter::GetCheckChance(600), 0.75f);

    KVCrewManager::SetCrewList({});  // nobody in any department: a chance of 0.25
    // A check passes when the draw falls below the chance, so 0.24 and 0.26 sit just on either
    // side of 0.25.
    ArrangeDraws({ValueNear(0.24f)});
    EXPECT_TRUE(Encounter::LogisticCheck());
    ArrangeDraws({ValueNear(0.26f)});
    EXPECT_FALSE(Encounter::LogisticCheck());
}

TEST_F(EncounterOpsTest, AvoidChanceFromTwoTenthsToMoreThanCertain) {
    KVCrewManager::SetCrewList({});
    MainControl::SetDifficulty(1);
    EXPECT_FLOAT_EQ(Encounter::GetBattleAvoidChance(), 0.2f);

    // Easy difficulty, no progress, a full navigation stat and the perk are combined to push the
    // chance past 1.
    MainControl::SetDifficulty(0);
    MainControl::SetProgress(0.0f);
    auto navigator = std::make_shared<KVCrew>();
    navigator->navigation = 100;
    navigator->perkList.push_back(KVCrewPerk(static_cast<int>(_CPerkType::EvasiveManeuver)));
    KVCrewManager::AddCrew(navigator);
    // The navigator has to be both in the crew and assigned to Navigation. The assertion below
    // makes sure the perk is seen, so that a wrong chance afterwards can't be blamed on the
    // set-up.
    KVCrewManager::AssignCrew(navigator, _CrewAssignment::Navigation, 0);
    ASSERT_TRUE(KVCrewManager::HasEvasiveManeuver());
    EXPECT_FLOAT_EQ(Encounter::GetBattleAvoidChance(), 1.05f);
    // Even the highest possible draw, 1.0, stays below 1.05, so this escape can't fail.
    ArrangeDraws({ValueIn(1.0f, 1.0f)});
    EXPECT_TRUE(Encounter::TryToDisengage());
}

TEST_F(EncounterOpsTest, AFailedEscapeWithoutACallbackFightsMechsAndDrones) {
    KVCrewManager::SetCrewList({});
    ScriptedEncounter enc;
    // With nobody at navigation the chance is far below 0.9, so any draw in this range fails the
    // escape.
    ArrangeDraws({ValueIn(0.9f, 1.0f)});
    // A null callback leaves the failed escape with no node of the encounter's own, and continuing
    // from the page starts the default battle checked below.
    walker.Open(enc.Disengage(nullptr));
    EXPECT_THAT(walker.ReadPage(), HasSubstr("[Fail]</color></B> You will have to fight"));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(MainControl::IsInBattle());
    EXPECT_EQ(engine::Settings::GetInt("KVB_Gen_Fac"), 4);
    // Unit types 0 and 3 are the two that may appear in the default battle. The values are read
    // from the settings because that is where the battle's set-up is left.
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("KVB_Gen_UnitTypeOdds_0"), 1.0f);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("KVB_Gen_UnitTypeOdds_3"), 1.0f);
}

TEST_F(EncounterOpsTest, TheCrewChoiceOffersTheFirstThree) {
    Encounter::CrewList five;
    for (int i = 0; i < 5; ++i) {
        auto crew = std::make_shared<KVCrew>();
        crew->name = "Member " + std::to_string(i);
        five.push_back(crew);
    }
    // One member gets a department, since the label names it in brackets only for someone who is
    // assigned.
    five[1]->assignment = _CrewAssignment::Engineering;
    ScriptedEncounter enc;
    walker.Open(enc.ChooseCrew(five));
    EXPECT_EQ(walker.ReadPage(), "Pick a crew.");
    const auto choices = walker.Choices();
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].label, "Member 0");
    EXPECT_EQ(choices[1].label, "Member 1 (Engineering)");
    EXPECT_EQ(choices[2].label, "Member 2");
    EXPECT_TRUE(walker.Pick("Member 2"));
    // The pick is handed over through the static chosenCrew, and CrewChosen is then called once.
    // The static list keeps all five members although three were offered.
    EXPECT_EQ(Encounter::chosenCrew, five[2]);
    EXPECT_EQ(Encounter::crewList.size(), 5u);
    EXPECT_EQ(enc.crewChosen, 1);
}

TEST_F(EncounterOpsTest, TheWarringFactionsFollowTheJoinedSide) {
    // No side (-1) gives the same answer as the Alliance (1); only 0 swaps the names. The battle
    // faction is the opponent, which is the second name in all three cases.
    for (const int side : {-1, 1, 0}) {
        QuestManager::playerSide = side;
        const bool fed = side == 0;
        EXPECT_EQ(Encounter::GetFac1Name(), fed ? "Federation" : "Alliance");
        EXPECT_EQ(Encounter::GetFac2Name(), fed ? "Alliance" : "Federation");
        EXPECT_EQ(Encounter::GetBattleFac(), fed ? _Fac::Alliance : _Fac::Federation);
    }
}

TEST_F(EncounterOpsTest, SurrenderOffersOneOrTwoResourcesInTheirOrder) {
    struct Case {
        bool two;
        // Read differently by the two kinds of offer: with two resources it is the index of the
        // one left out, with a single resource the index of the one kept. The indices run
        // supplies, parts, credits.
        int drop;
        std::string phrase;  // which amounts, in order
    };
    for (const Case& c : std::vector<Case>{{true, 0, "parts credits"},
                                           {true, 1, "supplies credits"},
                                           {true, 2, "supplies parts"},
                                           {false, 0, "supplies"},
                                           {false, 1, "parts"},
                                           {false, 2, "credits"}}) {
        // The first draw decides between two resources and one. For two, the three amounts are
        // drawn next and the index last; for one, the index follows at once, so its amount isn't
        // arranged and only the range checks below hold it.
        if (c.two)
            ArrangeDraws({ValueIn(0.0f, 0.6f), IntIs(2, 4, 3), IntIs(10, 16, 15), IntIs(25, 50, 49),
                          IntIs(0, 3, c.drop)});
        else
            ArrangeDraws({ValueIn(0.8f, 1.0f), IntIs(0, 3, c.drop)});
        const auto node = ENC_BattleSurrender::_GetFirstNode("1");
        const int s = ENC_BattleSurrender::supplies;
        const int p = ENC_BattleSurrender::parts;
        const int cr = ENC_BattleSurrender::credits;
        // Adds up the comparisons to count the resources on offer; one that isn't offered is zero.
        EXPECT_EQ((s > 0) + (p > 0) + (cr > 0), c.two ? 2 : 1) << c.phrase;
        EXPECT_TRUE(s == 0 || (s >= 2 && s <= 3));
        EXPECT_TRUE(p == 0 || (p >= 10 && p <= 15));
        EXPECT_TRUE(cr == 0 || (cr >= 25 && cr <= 49));
        std::string order;
        const std::string& text = node->mainText[0];
        // Collects where each resource word stands in the text, matched with a space before and a
        // tag after it. Sorting by position gives the order the player reads, so index 1 dropped
        // from a pair yields "supplies credits".
        std::vector<std::pair<std::size_t, std::string>> found;
        for (const std::string word : {"supplies", "parts", "credits"})
            if (text.find(" " + word + "<") != std::string::npos)
                found.emplace_back(text.find(" " + word + "<"), word);
        std::sort(found.begin(), found.end());
        for (const auto& [at, word] : found) order += (order.empty() ? "" : " ") + word;
        EXPECT_EQ(order, c.phrase);
        EXPECT_THAT(text, HasSubstr("Your enemy yields. They are offering you @"));
        EXPECT_THAT(text, HasSubstr(" if you let them go.\n\nAccept their surrender?"));
        ASSERT_EQ(node->choiceList.size(), 2u);
        EXPECT_EQ(node->choiceList[0].text, "Yes");
        EXPECT_EQ(node->choiceList[1].text, "No");
    }
}

TEST_F(EncounterOpsTest, AcceptingTheSurrenderPaysAndWinsTheBattle) {
    MainControl::SetInBattle();
    MainControl::LaunchBattle(false);
    // The offer ends a battle in progress, so the battle has to be running before the page is
    // opened.
    ASSERT_TRUE(RunUntil([] { return MainControl::IsBattleStarted(); }, 10.0f, 0.02f));
    ArrangeDraws({ValueIn(0.0f, 0.6f), IntIs(2, 4, 3), IntIs(10, 16, 12), IntIs(25, 50, 30),
                  IntIs(0, 3, 2)});
    walker.Open(ENC_BattleSurrender::_GetFirstNode("1"));
    walker.ReadPages();
    EXPECT_TRUE(walker.Pick("Yes"));
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(GameControl::HasSurrendered());
    EXPECT_TRUE(GameControl::IsGameOver());
    EXPECT_TRUE(GameControl::GetBattleWon());
    // Index 2 leaves out the credits, so the drawn 30 is dropped to 0 while supplies 3 and parts
    // 12 stand.
    EXPECT_EQ(ENC_BattleSurrender::supplies, 3);
    EXPECT_EQ(ENC_BattleSurrender::parts, 12);
    EXPECT_EQ(ENC_BattleSurrender::credits, 0);
}

}  // namespace
}  // namespace Korvane
