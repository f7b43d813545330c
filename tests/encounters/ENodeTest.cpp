// Dialogue nodes and choices: pages, resource and department choices, the battle start and the
// encounter window's close rule, walked as the player does.
#include "encounters/ENode.h"

#include "core/KVCrewManager.h"
#include "core/KVUnitAI.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "encounters/BattleGenerator.h"
#include "encounters/EChoice.h"
#include "tactics/battle/BattleEnvDB.h"
#include "tactics/battle/GameControl.h"

#include "platform/Random.h"
#include "platform/Settings.h"

#include "encounters/EncounterFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using engine::LogLevel;
using ::testing::ElementsAre;

// These tests check dialogue nodes and choices on their own, using small nodes built in place. A
// node hands out its pages in order, then its choices show, and a choice's callback returns the
// next node or null to end the talk. The later tests follow a battle start into the global
// settings the generator reads, and count log lines and autosaves to see what closing the window
// sets off. Those settings, logs and counters are shared, so the tests reset them or compare
// against an earlier count.
class ENodeTest : public EncounterTest {};

TEST_F(ENodeTest, PagesAreHandedOutOnceAndANodeWithoutPagesIsDoneAtOnce) {
    ENode empty;
    EXPECT_TRUE(empty.DoneDisplay());
    EXPECT_EQ(empty.GetText(), "");
    EXPECT_TRUE(empty.DoneDisplay());

    auto node = ENode::End("One.");
    node->AddText("Two.");
    EXPECT_FALSE(node->DoneDisplay());
    EXPECT_EQ(node->GetText(), "One.");
    EXPECT_EQ(node->GetText(), "Two.");
    EXPECT_TRUE(node->DoneDisplay());
    // Reading past the last page returns an empty text and does not move the index, which stays at
    // 2.
    EXPECT_EQ(node->GetText(), "");
    EXPECT_EQ(node->textIdx, 2);
    EXPECT_TRUE(node->encEndNode);
    EXPECT_FALSE(node->isQuest);

    const auto quest = ENode::QN("Q.");
    EXPECT_TRUE(quest->isQuest);
    EXPECT_FALSE(quest->encEndNode);
    const auto news = ENode::News("Bulletin", "Text.");
    EXPECT_TRUE(news->showTitle);
    EXPECT_EQ(news->titleText, "Bulletin");
    // A plain choice is enabled and ends the encounter.
    const EChoice plain("a");
    EXPECT_TRUE(plain.check());
    // A null result means that no node follows, so picking such a choice closes the window.
    EXPECT_EQ(plain.callback(), nullptr);
}

TEST_F(ENodeTest, ResourceChoicesAreTaggedAndGatedByTheCompanysStock) {
    struct Case {
        int type;
        int req;
        std::string label;
        bool enabledAt69;
        bool enabledAt70;
    };
    // Type 1 checks credits, 0 supplies and 2 parts. A requirement of 0 drops the tag, and types 3
    // and -1 check no stock, so they are enabled at 69 as well.
    const std::vector<Case> cases = {
        {1, 0, "Pay", true, true},
        {1, 70, "<B>[70-credits]</B> Pay", false, true},
        {0, 70, "<B>[70-supplies]</B> Pay", false, true},
        {2, 70, "<B>[70-parts]</B> Pay", false, true},
        {3, 70, "<B>[70-]</B> Pay", true, true},
        {-1, 70, "Pay", true, true},
    };
    for (const Case& c : cases) {
        const EChoice choice = EChoice::Cond("Pay", c.type, c.req);
        EXPECT_EQ(choice.text, c.label);
        // All three stocks get the same value, so a case need not say which one it reads. The
        // choice is built once and checked twice, which shows that the check reads the stock at
        // the time of the call.
        RscControl::ResetValue(69, 69, 69);
        EXPECT_EQ(choice.check(), c.enabledAt69) << c.label;
        RscControl::ResetValue(70, 70, 70);
        EXPECT_EQ(choice.check(), c.enabledAt70) << c.label;
    }
}

TEST_F(ENodeTest, DepartmentChoicesAreTaggedAndAlwaysEnabled) {
    KVCrewManager::SetCrewList({});  // nobody in any department
    struct Case {
        _CrewAssignment type;
        std::string label;
    };
    for (const Case& c :
         std::vector<Case>{{_CrewAssignment::Navigation, "<B>[Navigation]</B> Go"},
                           {_CrewAssignment::Logistic, "<B>[Logistic]</B> Go"},
                           {_CrewAssignment::Engineering, "<B>[Engineering]</B> Go"},
                           {_CrewAssignment::Combat, "<B>[Combat]</B> Go"},
                           {_CrewAssignment::None, "Go"},
                           {_CrewAssignment::Training, "Go"}}) {
        // The four departments put their name in front of the label; None and Training leave it
        // bare.
        const EChoice choice = EChoice::Cond("Go", c.type);
        EXPECT_EQ(choice.text, c.label);
        EXPECT_TRUE(choice.check());
    }
}

TEST_F(ENodeTest, TheWalkerSeesChoicesWithTheirChecks) {
    // 60 credits are too few for the price of 70 while 80 parts would do, so a check against the
    // wrong stock would show up.
    RscControl::ResetValue(60, 80, 25);
    auto node = std::make_shared<ENode>("A trader hails you.", nullptr, 0, false, false);
    node->AddChoice(EChoice::Cond("Buy", 1, 70));
    node->AddChoice(EChoice("Leave"));
    walker.Open(node);
    EXPECT_TRUE(walker.Choices().empty()) << "choices show once the pages are read";
    EXPECT_THAT(walker.ReadPages(), ElementsAre("A trader hails you."));
    const auto choices = walker.Choices();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].label, "<B>[70-credits]</B> Buy");
    EXPECT_FALSE(choices[0].enabled);
    EXPECT_TRUE(choices[1].enabled);
    // A refused pick returns false, leaves the window open and is still recorded among the steps.
    EXPECT_FALSE(walker.Pick("<B>[70-credits]</B> Buy"));
    EXPECT_TRUE(walker.IsOpen());
    EXPECT_TRUE(walker.Pick("Leave"));
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_THAT(walker.steps,
                ElementsAre("open", "page: A trader hails you.", "refused: <B>[70-credits]</B> Buy",
                            "pick: Leave", "close"));
}

TEST_F(ENodeTest, ABattleStartSwapsACopyOfTheOddsForTheGenerator) {
    // The first and last odds differ, so that their exchange can be seen.
    const std::vector<float> odds{1.0f, 0.0f, 0.0f, 0.25f};
    // The battle starts as a side effect and no node follows, hence the null. The leading 0 and 1
    // are the results for a won and a lost battle, read back below.
    EXPECT_EQ(ENode::StartBattle(0, 1, _Fac::Rand, 1.0f, odds, 0, -1.0f), nullptr);
    EXPECT_EQ(odds, (std::vector<float>{1.0f, 0.0f, 0.0f, 0.25f})) << "the caller's list stays";
    // The list is stored as a count and one numbered key for each entry.
    EXPECT_EQ(engine::Settings::GetInt("KVB_Gen_UnitTypeOdds_Count"), 4);
    const std::vector<float> stored{engine::Settings::GetFloat("KVB_Gen_UnitTypeOdds_0"),
                                    engine::Settings::GetFloat("KVB_Gen_UnitTypeOdds_1"),
                                    engine::Settings::GetFloat("KVB_Gen_UnitTypeOdds_2"),
                                    engine::Settings::GetFloat("KVB_Gen_UnitTypeOdds_3")};
    EXPECT_EQ(stored, (std::vector<float>{0.25f, 0.0f, 0.0f, 1.0f}));
    const int fac = engine::Settings::GetInt("KVB_Gen_Fac");
    // The random faction must already be a concrete one when it is stored.
    EXPECT_GE(fac, 4);
    EXPECT_LE(fac, 11);
    for (const auto& unit : BattleGenerator::hostileList)
        EXPECT_TRUE(unit->IsDrone() || unit->IsMech()) << "no turret or vehicle is drawn";
    EXPECT_EQ(MainControl::GetBattleCallbackID_W(), 0);
    EXPECT_EQ(MainControl::GetBattleCallbackID_L(), 1);
    EXPECT_FLOAT_EQ(GameControl::baseSurrenderOdds, -1.0f);
    EXPECT_TRUE(MainControl::IsInBattle()) << "the company has mechs to deploy";

    // One list starts identical battles.
    EXPECT_EQ(ENode::UnitTypeOddsCorrection(odds), ENode::UnitTypeOddsCorrection(odds));
    // A short list is first filled up to four entries with zeros, then its first and last are
    // exchanged, so 0.5 ends up last.
    EXPECT_EQ(ENode::UnitTypeOddsCorrection({0.5f}), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.5f}));
}

TEST_F(ENodeTest, TheBuildingFlagChoosesTheEnvironmentVariant) {
    // 0 rules the variant with buildings out, 1 demands it, and -1 leaves it to the draw.
    for (const int flag : {-1, 0, 1}) {
        int withBuildings = 0;
        for (int seed = 0; seed < 40; ++seed) {
            engine::Random::InitState(seed + 100);
            ENode::_StartBattle(-1, -1, flag, 0.0f);
            withBuildings += BattleEnvDB::currentEnvB ? 1 : 0;
            // Ends the battle just started, so that the next seed does not begin inside it.
            MainControl::ClearInBattle();
        }
        if (flag == 0) {
            EXPECT_EQ(withBuildings, 0);
        } else if (flag == 1) {
            EXPECT_EQ(withBuildings, 40);
        } else {
            // Both variants have to turn up within the 40 seeds, so neither bound may be reached.
            EXPECT_GT(withBuildings, 0);
            EXPECT_LT(withBuildings, 40);
        }
    }
}

TEST_F(ENodeTest, ClosingEndsTheEncounterAndSavesOnlyOutsideQuestsAndBattles) {
    struct Case {
        std::string name;
        // A function instead of a node, so that each case builds a fresh one when its turn comes;
        // reading pages uses a node up.
        std::function<ENode::Ptr()> build;
        bool completes;
        bool saves;
        bool warns;
    };
    // A plain node without choices closes like an end node but also logs a warning. A quest node
    // saves without the completion sweep, as its encounter is not over.
    const std::vector<Case> cases = {
        {"end node", [] { return ENode::End("Done."); }, true, true, false},
        {"plain node", [] { return std::make_shared<ENode>("Hm.", nullptr, 0, false, false); },
         true, true, true},
        {"quest node", [] { return ENode::QN("Later."); }, false, true, false},
    };
    // The first close of a new campaign saves once more (with tutorials on): done beforehand.
    MainControl::ClearStartNewGameFlag();
    for (const Case& c : cases) {
        // Log lines and saves pile up over the cases, so each case is measured by the difference
        // from its own starting counts.
        const int sweeps = CountLog(LogLevel::Warning, "CheckCompletion    ");
        const int saves = AutoSaves();
        const int warnings = CountLog(LogLevel::Warning, "Encounter just ended?");
        walker.Open(c.build());
        walker.ReadPages();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen()) << c.name;
        EXPECT_EQ(CountLog(LogLevel::Warning, "CheckCompletion    ") - sweeps, c.completes ? 1 : 0)
            << c.name;
        EXPECT_EQ(AutoSaves() - saves, c.saves ? 1 : 0) << c.name;
        EXPECT_EQ(CountLog(LogLevel::Warning, "Encounter just ended?") - warnings, c.warns ? 1 : 0)
            << c.name;
    }

    // A choice that starts a battle closes the window with neither.
    const int saves = AutoSaves();
    const int sweeps = CountLog(LogLevel::Warning, "CheckCompletion    ");
    auto node = std::make_shared<ENode>("Pirates!", nullptr, 0, false, false);
    // AddChoice returns the stored choice, so its callback can be replaced after it has been
    // added.
    node->AddChoice(EChoice("Fight")).callback = [] {
        return ENode::StartBattle(0, 1, _Fac::Syndicate, 1.0f, {1, 0, 0, 1}, -1, -1.0f);
    };
    walker.Open(node);
    walker.ReadPages();
    EXPECT_TRUE(walker.Pick("Fight"));
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(MainControl::IsInBattle());
    // The callback returns null just as a plain choice does, but with a battle under way the close
    // must neither save nor sweep.
    EXPECT_EQ(AutoSaves(), saves);
    EXPECT_EQ(CountLog(LogLevel::Warning, "CheckCompletion    "), sweeps);
}

}  // namespace
}  // namespace Korvane
