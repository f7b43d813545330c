// The area defence: the rightmost location marked as the colony and kept as the parties' goal,
// the floating warning armed by the briefing, each opening of the warning spawning one more
// attack party with the stated settings, the parts gained in threes, and both battle results
// ending in the base's "Contract completed".
#include "retired/quests/Quest_DefendArea.h"

#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_DefendArea_Incoming.h"

#include "retired/quests/RetiredQuestFixture.h"
#include "support/ArrangedDraws.h"

#include "platform/World.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

namespace Korvane {
namespace {

using testing::ArrangeDraws;
using ::testing::ElementsAre;
using testing::IntIs;
using testing::ValueIn;

// Two encounter ids matter here: 0 is the warning, opened either by the floating roll or by
// visiting the colony, and 1 is the battle carried by each attack party. A test has to read the
// warning through before a party exists to visit. The static locIndex ties the parts together, as
// it names the colony near which the parties appear.
class DefendAreaTest : public RetiredQuestTest {
protected:
    std::shared_ptr<Quest_DefendArea> TakeAndRead() {
        auto defence = TakeRetired<Quest_DefendArea>();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        EXPECT_EQ(walker.Node()->iconPos, 0);
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("Captain, we have received intel of an immenient rebel attack on "
                                "our colony. \n\nSince you are in the vicinity, we need you to "
                                "head in and secure the area until our main force can get there.",
                                "Please head there as soon as you can.\n\nYour help is much "
                                "appreciated"));
        EXPECT_TRUE(walker.Labels().empty());
        EXPECT_EQ(QuestManager::GetFloatingEncID(), -1) << "armed when the briefing is read";
        // Dismissing the last page is what arms the warning: the floating id goes from -1, meaning
        // none, to 0.
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(QuestManager::GetFloatingEncID(), 0);
        return defence;
    }
    // The attack parties on the map: root fleets carrying the battle.
    static std::vector<SMFloatingObject*> Parties() {
        std::vector<SMFloatingObject*> out;
        // Parties are found by walking the root objects of the world, not from a list kept by the
        // contract. Empty entries and objects without the fleet component are passed over, and
        // only fleets with encounter id 1 count.
        for (engine::Object* obj : engine::World::RootObjects())
            if (auto* fo = obj ? obj->GetComponent<SMFloatingObject>() : nullptr)
                if (fo->questEncID == 1) out.push_back(fo);
        return out;
    }
    // The warning read to its end, which spawns a party.
    void ReadWarning() {
        EXPECT_EQ(walker.Node()->icon, nullptr);
        EXPECT_EQ(OnePage(), "A rebel attacking party has been detected!");
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
};

TEST_F(DefendAreaTest, TheContractsAnswers) {
    auto defence = Build<Quest_DefendArea>();
    EXPECT_EQ(defence->GetID(), kSlot);
    EXPECT_EQ(defence->GetName(), "Defend Area");
    EXPECT_EQ(defence->GetFaction(), "Anonymous");
    EXPECT_EQ(defence->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(defence->GetRewardDesp(), "rewards: 3000credits");
    EXPECT_EQ(defence->GetDesp(),
              "The rebels are planning an attack on a federation colony in the area.We have been "
              "requested to head in there and buy some time for the federation to mobilize their "
              "defense.");
    EXPECT_EQ(defence->GetObjectiveDesp(),
              "Make sure the federation colony is safe from any attack party.");
    QuestManager::completedQuest = {0, 1, 2};
    EXPECT_EQ(defence->GetRewardCredits(), 3000);
    EXPECT_EQ(defence->GetRewardCreditsEX(), 0);
    defence->SetCount(4);
    // The contract keeps no count: setting 4 still reads back as 0.
    EXPECT_EQ(defence->GetCount(), 0);
    EXPECT_TRUE(defence->IsAvailable());
}

TEST_F(DefendAreaTest, TheColonyIsTheRightmostAndTwoOpeningsSpawnTwoParties) {
    TakeAndRead();
    // Asked for a single location, the call gives a vector with one index, which can be compared
    // directly with the marked indices.
    const auto furthest = SMControl::GetFurthestLocationsIdx(1);
    ASSERT_EQ(furthest.size(), 1u);
    EXPECT_EQ(MarkedIndices(), furthest);
    EXPECT_EQ(MarkerIds(), std::vector<std::int32_t>{0});
    EXPECT_EQ(Quest_DefendArea::locIndex, furthest[0]) << "the parties' goal is the colony";
    SMLocation* colony = SMControl::GetLocation(furthest[0]);
    EXPECT_TRUE(Parties().empty());

    // The hourly roll opens the warning first, then the colony is reached.
    ArrangeDraws({ValueIn(0.6f, 1.0f)});
    ASSERT_TRUE(QuestManager::LaunchFloatingEnc());
    // The warning is not up at once after the roll, so some time is passed before the page is
    // checked.
    walker.PassSeconds(0.6f);
    ASSERT_TRUE(walker.IsOpen());
    ReadWarning();
    EXPECT_EQ(Parties().size(), 1u);
    // The colony carries the same warning, so visiting it opens the page again although the
    // floating one was already read. Reading it adds a second party, and the colony's own mark is
    // used up.
    ASSERT_TRUE(Visit(*colony));
    ReadWarning();
    EXPECT_FALSE(colony->HasQuest());

    const auto parties = Parties();
    ASSERT_EQ(parties.size(), 2u);
    for (SMFloatingObject* party : parties) {
        EXPECT_EQ(party->questEncID, 1);
        EXPECT_FALSE(party->hideQuest) << "a visible marker";
        EXPECT_FLOAT_EQ(party->speed, 1.0f);
        EXPECT_FALSE(party->patrol);
        EXPECT_TRUE(party->alwaysVisible);
        // Parties appear close to the colony at the same height: up to 5 either way in x and z.
        // With the colony at x = 40, a party may stand anywhere from 35 to 45.
        const glm::vec3 offset = party->GetPos() - colony->GetPos();
        EXPECT_LE(std::fabs(offset.x), 5.0f);
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
        EXPECT_LE(std::fabs(offset.z), 5.0f);
    }
}

// Takes every helper from DefendAreaTest and adds a parameter, the number drawn for the gain.
class DefendAreaBattleTest : public DefendAreaTest,
                             public ::testing::WithParamInterface<std::int32_t> {};

// Each gain from 4 to 7 times 3; then "Contract completed" and a successful completion.
TEST_P(DefendAreaBattleTest, AWonBattleGainsThePartsShownInThrees) {
    const std::int32_t k = GetParam();
    auto defence = TakeAndRead();
    ASSERT_TRUE(Visit(*SMControl::GetLocation(Quest_DefendArea::locIndex)));
    ReadWarning();
    // A party exists only because the warning was just read through; at(0) throws if none was
    // spawned, so the test fails cleanly instead of using a bad pointer.
    SMFloatingObject* party = Parties().at(0);
    ASSERT_TRUE(VisitObject(*party));
    EXPECT_EQ(OnePage(), "You engage the attacking party!");
    EXPECT_TRUE(walker.Labels().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());

    const std::int32_t parts = RscControl::GetParts();
    // Fixes the draw over 4 up to but not including 8 at k, and is set right before the result is
    // fed, where the draw is made. With k = 5 the page must say 15 parts and the stock must rise
    // by 15.
    ArrangeDraws({IntIs(4, 8, k)});
    ASSERT_TRUE(walker.FeedBattleResult(0));
    EXPECT_EQ(OnePage(),
              "You fought off the sentries and help yourself to the parts.\n\nYou have gained " +
                  std::to_string(3 * k) + " parts.");
    walker.Continue();
    // Compared with the stock noted before the battle, so the starting amount does not matter.
    EXPECT_EQ(RscControl::GetParts(), parts + 3 * k);
    EXPECT_EQ(OnePage(), "Contract completed");
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_TRUE(Quest_DefendArea::completed);
    EXPECT_FALSE(defence->IsAvailable());
}

// The four values cover the whole range of the draw. Each runs as a test of its own with a fresh
// contract.
INSTANTIATE_TEST_SUITE_P(Gains, DefendAreaBattleTest, ::testing::Values(4, 5, 6, 7));

TEST_F(DefendAreaTest, ALostBattleAlsoCompletesTheContract) {
    auto defence = TakeAndRead();
    ASSERT_TRUE(Visit(*SMControl::GetLocation(Quest_DefendArea::locIndex)));
    ReadWarning();
    ASSERT_TRUE(VisitObject(*Parties().at(0)));
    // The battle page is dismissed unread, as its text is checked in the won battle's test.
    walker.PutAway();
    const std::int32_t parts = RscControl::GetParts();
    ASSERT_TRUE(walker.FeedBattleResult(1));
    EXPECT_EQ(OnePage(),
              "You are forced to make a hasty retreat. At least you have complete the sweep and "
              "there's no reason to stick around now.");
    walker.Continue();
    EXPECT_EQ(OnePage(), "Contract completed");
    walker.Continue();
    // A retreat gains nothing, so the stock must equal the value noted before, yet the contract
    // counts as completed just as after a win.
    EXPECT_EQ(RscControl::GetParts(), parts);
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_FALSE(defence->IsAvailable());
}

TEST_F(DefendAreaTest, AColonyIndexOutsideTheSectorSpawnsNothingAndWarns) {
    TakeAndRead();
    // The number of locations is the first index past the end: with 8 locations the valid ones are
    // 0 to 7, and 8 is refused.
    Quest_DefendArea::locIndex = SMControl::GetLocationCount();
    // Called directly, without the warning's page, so the null result can be seen. The checks
    // below make sure that the refusal also leaves a warning and no stray fleet on the map.
    EXPECT_EQ(Quest_DefendArea_Incoming::SpawnAttackParty(), nullptr);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "Defend Area: no colony"), 1);
    EXPECT_TRUE(Parties().empty());
}

}  // namespace
}  // namespace Korvane
