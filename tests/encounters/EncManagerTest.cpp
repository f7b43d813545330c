// The encounter director: registry and pools, the count-weighted pick, the hourly roll, the
// launches and the battle hand-back.
#include "encounters/EncManager.h"

#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "encounters/ENC_Distress_Gain_Supply.h"
#include "encounters/ENC_Job.h"
#include "encounters/ENC_Location.h"
#include "encounters/ENC_POI.h"
#include "encounters/ENC_Rand_Crew_AddNew.h"
#include "encounters/ENC_Rand_SponsorOffer_Crew.h"
#include "encounters/ENC_Rand_SponsorOffer_Mech.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"

#include "encounters/EncounterFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <numeric>

namespace Korvane {
namespace {

using engine::LogLevel;
using ::testing::ElementsAre;
using namespace Korvane::testing;

std::vector<std::int32_t> Ids(int from, int to) {
    std::vector<std::int32_t> ids(static_cast<std::size_t>(to - from + 1));
    std::iota(ids.begin(), ids.end(), from);
    return ids;
}

std::vector<std::int32_t> Join(std::initializer_list<std::vector<std::int32_t>> parts) {
    std::vector<std::int32_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class EncManagerTest : public EncounterTest {};

TEST_F(EncManagerTest, TheRegistryHoldsSeventyOneEncountersInSevenPools) {
    ASSERT_EQ(EncManager::encList.size(), 71u);
    for (std::size_t i = 0; i < EncManager::encList.size(); ++i)
        EXPECT_EQ(EncManager::encList[i]->GetID(), static_cast<std::int32_t>(i));
    EXPECT_EQ(ENC_POI::ID, 15);
    EXPECT_EQ(ENC_Location::ID, 16);
    EXPECT_EQ(EncManager::randEncIDList, Ids(58, 69));
    EXPECT_EQ(EncManager::jobEncIDList, Ids(0, 14));
    EXPECT_EQ(EncManager::locEncIDList, Join({Ids(30, 36), Ids(55, 57)}));
    EXPECT_EQ(EncManager::poiEncIDList, Join({Ids(23, 26), Ids(30, 36), Ids(38, 41), Ids(48, 57)}));
    EXPECT_EQ(EncManager::civEncIDList, (std::vector<std::int32_t>{30, 31, 37}));
    EXPECT_TRUE(EncManager::hosEncIDList.empty());
    EXPECT_EQ(EncManager::distressEncIDList, Join({Ids(27, 29), Ids(42, 47)}));
    // The entries without a pool are named once at start-up.
    EXPECT_EQ(CountLog(LogLevel::Info, "enc available type not specified "), 9);
    EXPECT_EQ(CountLog(LogLevel::Info, "enc available type not specified 70   ENC_TestReward"), 1);
    EXPECT_EQ(EncManager::GetRandomHosEncIdx(), -1);
}

TEST_F(EncManagerTest, PickWeightsFavourTheLeastLaunched) {
    struct Case {
        std::vector<std::pair<int, bool>> encounters;  // count, available
        std::vector<float> weights;
    };
    const std::vector<Case> cases = {
        {{{0, true}, {0, true}, {0, true}}, {1.25f, 1.25f, 1.25f}},
        {{{2, true}, {3, true}}, {7.25f, 2.25f}},
        {{{0, true}, {5, false}}, {31.25f, 0.0f}},
    };
    for (const Case& c : cases) {
        std::vector<EncManager::EncPtr> list;
        for (const auto& [count, available] : c.encounters)
            list.push_back(std::make_shared<ScriptedEncounter>(40, count, available));
        EXPECT_EQ(EncManager::GetEncounterWeights(list), c.weights);
    }
    const std::vector<EncManager::EncPtr> none = {std::make_shared<ScriptedEncounter>(3, 0, false),
                                                  std::make_shared<ScriptedEncounter>(4, 2, false)};
    EXPECT_EQ(EncManager::GetEncounterID(none), -1);
    // The pick answers the encounter's own id, not its position.
    const std::vector<EncManager::EncPtr> one = {std::make_shared<ScriptedEncounter>(42)};
    EXPECT_EQ(EncManager::GetEncounterID(one), 42);
}

TEST_F(EncManagerTest, TheHourlyRollStartsAtZeroHoursAndTheFloatingQuestKeepsTheCounter) {
    EncManager::hourSinceLastEnc = -25;
    for (int h = 0; h < 25; ++h) {
        ArrangeDraws({ValueIn(0.0f, 0.0f)});  // even the lowest draw cannot hit below zero
        EncManager::NewHour();
    }
    EXPECT_EQ(EncManager::hourSinceLastEnc, 0);
    EXPECT_EQ(CountLog(LogLevel::Info, "Random encounter after"), 0);

    // A quest with a floating encounter waiting: the hit at one hour (chance 0.025) goes to it.
    auto quest = std::make_shared<Quest>();
    Quest::encounterList = {std::make_shared<ScriptedEncounter>(0),
                            std::make_shared<ScriptedEncounter>(1)};
    QuestManager::questList = {quest};
    QuestManager::questIndex = 0;
    QuestManager::floatingEncID = 1;
    ArrangeDraws({ValueIn(0.0f, 0.02f), ValueIn(0.5f, 1.0f)});
    EncManager::NewHour();
    EXPECT_EQ(EncManager::hourSinceLastEnc, 1) << "the counter keeps running";
    EXPECT_EQ(EncManager::GetEncType(), 2);
    EXPECT_EQ(EncManager::GetCurrentEncID(), 1);
    EXPECT_EQ(QuestManager::floatingEncID, -1);
    EXPECT_TRUE(TimeControl::IsPaused());
    RunFor(0.6f, 0.02f);
    ASSERT_TRUE(walker.IsOpen());
    EXPECT_THAT(walker.ReadPages(), ElementsAre("First step."));

    // From 41 hours on every roll hits; without a floating encounter the counter restarts.
    EncManager::hourSinceLastEnc = 40;
    ArrangeDraws({ValueIn(1.0f, 1.0f)});
    EncManager::NewHour();
    EXPECT_GE(EncManager::hourSinceLastEnc, -35);
    EXPECT_LT(EncManager::hourSinceLastEnc, -20);
    EXPECT_EQ(CountLog(LogLevel::Info, "Random encounter after"), 2);
}

TEST_F(EncManagerTest, BattleResultsGoToTheEncounterInProgressByItsType) {
    auto scripted = std::make_shared<ScriptedEncounter>(5);
    EncManager::encList[5] = scripted;
    auto quest = std::make_shared<Quest>();
    Quest::encounterList = {std::make_shared<ScriptedEncounter>(0)};
    QuestManager::questList = {quest};
    QuestManager::questIndex = 0;

    // A registry encounter continues on its won node; its lost battle (base answer) ends.
    EncManager::SetEncType(0);
    EncManager::SetCurrentEncID(5);
    EXPECT_TRUE(walker.FeedBattleResult(0));
    ASSERT_TRUE(walker.IsOpen());
    EXPECT_THAT(walker.ReadPages(), ElementsAre("The field is yours."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(walker.FeedBattleResult(1));
    EXPECT_FALSE(walker.FeedBattleResult(2));

    // A quest encounter by its index in the active quest.
    EncManager::SetEncType(2);
    EncManager::SetCurrentEncID(0);
    EXPECT_TRUE(walker.FeedBattleResult(0));
    EXPECT_TRUE(walker.IsOpen());

    // Any other type continues nothing.
    EncManager::SetEncType(1);
    EXPECT_FALSE(EncManager::BattleCallback(0));
}

TEST_F(EncManagerTest, AnIdOutsideTheRegistryOpensNothing) {
    // The opening quest's briefing comes first; it is put away.
    ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 5.0f, 0.02f));
    Korvane_UI::UIEncounter::Hide();
    EncManager::SetEncType(2);
    EncManager::SetCurrentEncID(3);
    for (const std::int32_t id : {-1, 71, 500}) {
        EncManager::OnNormalEncounter(id);
        RunFor(0.6f, 0.02f);
        EXPECT_FALSE(walker.IsOpen());
    }
    EXPECT_EQ(CountLog(LogLevel::Warning, "no registered encounter has id"), 3);
    EXPECT_EQ(EncManager::GetEncType(), 2) << "the encounter in progress stays";
    EXPECT_EQ(EncManager::GetCurrentEncID(), 3);
}

TEST_F(EncManagerTest, ANewGameResetsCountsAndCounters) {
    EncManager::encList[ENC_Distress_Gain_Supply::ID]->SetCount(4);
    EncManager::civilianRaid = 2;
    EncManager::pirateDestroyed = 5;
    EncManager::NewGame();
    EXPECT_EQ(EncManager::encList[ENC_Distress_Gain_Supply::ID]->GetCount(), 0);
    EXPECT_EQ(EncManager::civilianRaid, 0);
    EXPECT_EQ(EncManager::pirateDestroyed, 0);
    EXPECT_EQ(EncManager::lastRaidCounter, 0);
    EXPECT_GE(EncManager::hourSinceLastEnc, -30);
    EXPECT_LT(EncManager::hourSinceLastEnc, -20);
}

// The hourly encounter chance grows by 0.025 an hour: draws just under and just over it at 4
// and at 20 hours.
TEST_F(EncManagerTest, TheHourlyChanceGrowsByOneFortiethAnHour) {
    struct Case {
        int hours;
        float draw;
        bool hit;
    };
    const Case cases[] = {
        {4, 0.102f, false},
        {4, 0.098f, true},
        {20, 0.502f, false},
        {20, 0.498f, true},
    };
    int hits = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hours << " hours, draw " << c.draw);
        EncManager::hourSinceLastEnc = c.hours - 1;  // the hour counts before the roll
        ArrangeDraws({ValueNear(c.draw)});
        EncManager::NewHour();
        hits += c.hit ? 1 : 0;
        EXPECT_EQ(CountLog(LogLevel::Info, "Random encounter after " + std::to_string(c.hours)),
                  c.hit ? 1 : 0);
        EXPECT_EQ(CountLog(LogLevel::Info, "Random encounter after"), hits);
        EncManager::currentEncID = -1;
    }
}

// When the company needs crew, mechs and schematics alike, the priority offer picks crew, a mech
// or a schematic by the weights 2, 3 and 1: the pick's draw just either side of crew's end.
TEST_F(EncManagerTest, APriorityOfferWeighsCrewTwoAgainstMechsThree) {
    struct Case {
        float share;  // the pick's draw over the total weight 6
        bool crew;
    };
    const Case cases[] = {{0.0f, true}, {0.332f, true}, {0.335f, false}};
    const auto sure = ValueIn(1.0f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        ArrangeDraws({sure, sure, sure, ValueNear(c.share)});
        const std::int32_t id = EncManager::PriorityRandEncounter();
        if (c.crew) {
            EXPECT_TRUE(id == ENC_Rand_SponsorOffer_Crew::ID || id == ENC_Rand_Crew_AddNew::ID)
                << id;
        } else {
            EXPECT_EQ(id, ENC_Rand_SponsorOffer_Mech::ID);
        }
    }
}

}  // namespace
}  // namespace Korvane
