/*
 * Checks the crew registry's names and portraits, which are handed out at random by sex and
 * remembered as used indices. The lists of names and used entries are static, so they outlive a
 * single registry component and several tests set or clear them directly. Draws must avoid used
 * indices until none is left, then reuse old ones without recording them again. The remaining
 * tests cover bad portrait indices and repeatable draws from a seed.
 */
#include "core/CrewDB.h"

#include "core/CrewTestSprites.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "support/KorvaneTest.h"

#include <set>

namespace Korvane {
namespace {

class CrewDBTest : public KorvaneTest {
protected:
    // A registry with `male` and `female` portraits, registered.
    CrewDB& MakeDB(int male, int female) {
        // The portraits are added before Init, so the registry is complete when it registers.
        auto& db = engine::Object::Create("Crew").AddComponent<CrewDB>();
        for (int i = 0; i < male; ++i) db.mIconList.push_back(FakeSprite());
        for (int i = 0; i < female; ++i) db.fIconList.push_back(FakeSprite());
        db.Init();
        return db;
    }
};

TEST_F(CrewDBTest, NameListsKeepTheirSavedOrder) {
    CrewDB::InitName();
    ASSERT_EQ(CrewDB::mNameList.size(), 41u);
    ASSERT_EQ(CrewDB::fNameList.size(), 43u);
    // Saves store indices, so spot checks across each list pin the order.
    EXPECT_EQ(CrewDB::mNameList[0], "Carl Holtz");
    EXPECT_EQ(CrewDB::mNameList[7], "Han Kenobi");
    EXPECT_EQ(CrewDB::mNameList[25], "Hank Galven");
    // The same name stands at 25 and at 29. Removing the repeat would shift each later index by
    // one and give saved crew other names.
    EXPECT_EQ(CrewDB::mNameList[29], "Hank Galven");
    EXPECT_EQ(CrewDB::mNameList[33], "Willian Castillon");
    EXPECT_EQ(CrewDB::mNameList[40], "David Webb");
    EXPECT_EQ(CrewDB::fNameList[0], "Triss Wynter");
    EXPECT_EQ(CrewDB::fNameList[17], "Cyrstal Ryen");
    EXPECT_EQ(CrewDB::fNameList[23], "Triss Kiani");
    EXPECT_EQ(CrewDB::fNameList[42], "Hanna Stark");
}

TEST_F(CrewDBTest, BuildingNamesTwiceDoesNotDuplicateThem) {
    MakeDB(0, 0);
    CrewDB::InitName();
    // The static lists are already full when this registry arrives; appending once more would give
    // 82 and 86 names.
    MakeDB(0, 0);  // a second game scene
    EXPECT_EQ(CrewDB::mNameList.size(), 41u);
    EXPECT_EQ(CrewDB::fNameList.size(), 43u);
}

TEST_F(CrewDBTest, NamesAreNeverHandedOutTwiceUntilExhausted) {
    MakeDB(0, 0);
    for (int sex : {0, 1}) {
        SCOPED_TRACE(sex);
        // A reference, not a copy, so the sizes read below include the draws made in between.
        const std::vector<int>& used = sex == 0 ? CrewDB::mUsedList : CrewDB::fUsedList;
        const std::size_t count = sex == 0 ? 41 : 43;
        for (std::size_t i = 0; i < count; ++i) CrewDB::GetRandomName(sex);
        // Indices are compared, not names, because a name can occur twice in a list. The set's
        // size shows that no index repeats, and the vector's size that each draw recorded exactly
        // one.
        EXPECT_EQ(std::set<int>(used.begin(), used.end()).size(), count);
        EXPECT_EQ(used.size(), count);
        // Every name is in use now: the next ones reuse names instead of failing.
        const std::string again = CrewDB::GetRandomName(sex);
        const auto& names = sex == 0 ? CrewDB::mNameList : CrewDB::fNameList;
        EXPECT_NE(std::find(names.begin(), names.end(), again), names.end());
        // A reused name adds no entry, so the used list never grows beyond the name list.
        EXPECT_EQ(used.size(), count);
    }
}

TEST_F(CrewDBTest, PortraitsAreNeverHandedOutTwiceUntilExhausted) {
    MakeDB(5, 3);
    std::set<int> male, female;
    // insert().second is false for an index that was already drawn, which fails the check on the
    // very draw that repeats.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(male.insert(CrewDB::GetRandomCrewIcon(0)).second);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(female.insert(CrewDB::GetRandomCrewIcon(1)).second);
    // Five distinct indices from 0 up whose highest is 4 can only be 0 to 4, so each portrait was
    // handed out once.
    EXPECT_EQ(*male.rbegin(), 4);
    EXPECT_EQ(*female.rbegin(), 2);
    EXPECT_EQ(CrewDB::GetMUsedIconList().size(), 5u);
    EXPECT_EQ(CrewDB::GetFUsedIconList().size(), 3u);

    const int reused = CrewDB::GetRandomCrewIcon(1);
    EXPECT_GE(reused, 0);
    EXPECT_LT(reused, 3);
    EXPECT_EQ(CrewDB::GetFUsedIconList().size(), 3u);
}

TEST_F(CrewDBTest, NoPortraitsGivesIndexZeroAndNoSprite) {
    MakeDB(0, 0);
    // Index 0 is still returned although no portrait stands behind it, so the lookup has to cope
    // with an index into an empty list.
    EXPECT_EQ(CrewDB::GetRandomCrewIcon(0), 0);
    EXPECT_EQ(CrewDB::GetCrewIcon(0, 0), nullptr);
}

TEST_F(CrewDBTest, UsedListsFromASaveAreRespected) {
    MakeDB(4, 2);
    CrewDB::InitName();
    // Of the four portraits only 2 is left free, so the random draw has a single possible result.
    CrewDB::SetMUsedIconList({0, 1, 3});
    CrewDB::mUsedList.clear();
    // Marks 0 to 39 of the 41 names as used, leaving index 40, the last name.
    for (int i = 0; i < 40; ++i) CrewDB::mUsedList.push_back(i);
    EXPECT_EQ(CrewDB::GetRandomCrewIcon(0), 2);
    EXPECT_EQ(CrewDB::GetRandomName(0), "David Webb");
}

TEST_F(CrewDBTest, PortraitLookupBySexAndIndex) {
    CrewDB& db = MakeDB(2, 2);
    EXPECT_EQ(CrewDB::GetCrewIcon(0, 1), db.mIconList[1]);
    EXPECT_EQ(CrewDB::GetCrewIcon(1, 0), db.fIconList[0]);
    EXPECT_EQ(CrewDB::GetCrewIcon(7, 1), db.fIconList[1]) << "any non-zero sex is female";
    // Indices from a damaged save give no portrait rather than a crash.
    EXPECT_EQ(CrewDB::GetCrewIcon(0, 2), nullptr);
    EXPECT_EQ(CrewDB::GetCrewIcon(1, -1), nullptr);
    // One warning for each of the two bad indices; the three valid lookups log none.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "crew portrait"), 2);
}

TEST_F(CrewDBTest, DrawOrderFollowsTheSeed) {
    MakeDB(6, 6);
    auto draw = [] {
        // Both used lists are static and must be emptied before each run, or the second run would
        // draw from what the first one left over.
        CrewDB::mUsedList.clear();
        CrewDB::SetMUsedIconList({});
        std::vector<std::string> out;
        // Six draws use up all six portraits, so both runs hold the same set and only the order
        // can differ. Names and portraits alternate so that the interleaved sequence is compared
        // as well.
        for (int i = 0; i < 6; ++i) {
            out.push_back(CrewDB::GetRandomName(0));
            out.push_back(std::to_string(CrewDB::GetRandomCrewIcon(0)));
        }
        return out;
    };
    engine::Random::InitState(7);
    const auto first = draw();
    engine::Random::InitState(7);
    EXPECT_EQ(draw(), first);
}

}  // namespace
}  // namespace Korvane
