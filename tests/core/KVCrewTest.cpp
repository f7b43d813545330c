/*
 * Checks a single crew member: how a recruit is drawn and how its perks and training level change
 * afterwards. Creation draws sex, portrait, name and skills in a fixed order and marks the
 * portrait and name as used in the crew registry, so the fixture builds that registry first. Perks
 * are then offered through a small cache and taken from it by index, and the list is kept sorted
 * by department. The training level has a floor set by the number of perks, and a member keeps at
 * most four of them.
 */
#include "core/KVCrew.h"

#include "core/CrewDB.h"
#include "core/CrewTestSprites.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "support/ArrangedDraws.h"
#include "support/KorvaneTest.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Korvane {
namespace {

using A = _CrewAssignment;

// Provides a crew registry with 30 portraits for each sex, which is enough for the 20 recruits of
// the largest crew built here to get different ones.
class KVCrewTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        db = &engine::Object::Create("Crew").AddComponent<CrewDB>();
        for (int i = 0; i < 30; ++i) db->mIconList.push_back(FakeSprite());
        for (int i = 0; i < 30; ++i) db->fIconList.push_back(FakeSprite());
        db->Init();
    }

    // Skills by skill index: 0 navigation, 1 combat, 2 logistic, 3 engineering.
    static std::array<int, 4> Skills(const KVCrew& c) {
        return {c.navigation, c.combat, c.logistic, c.engineering};
    }
    // The weak and strong ranges leave a gap from 30 to 34, so a skill can never count as both,
    // and a value in the gap fails either check.
    static bool Weak(int skill) { return skill >= 25 && skill <= 29; }
    static bool Strong(int skill) { return skill >= 35 && skill <= 44; }

    // Adds perks exactly in the order given, without sorting them or touching the training level,
    // so tests can start from states that the normal path would tidy up.
    static KVCrew WithPerks(std::initializer_list<int> types) {
        KVCrew c;
        for (int t : types) c.perkList.emplace_back(t);
        return c;
    }
    // Reduces the perks to their type numbers so that content and order can be compared in one
    // step.
    static std::vector<int> Types(const KVCrew& c) {
        std::vector<int> out;
        for (const KVCrewPerk& p : c.perkList) out.push_back(static_cast<int>(p.type));
        return out;
    }

    CrewDB* db = nullptr;
};

// These defaults lie outside what recruiting produces: 50 is neither weak nor strong, and the perk
// limit of 5 is above the drawn range of 1 to 3.
TEST_F(KVCrewTest, EmptyMemberHasTheLoaderDefaults) {
    const KVCrew c;
    EXPECT_EQ(c.ID, -1);
    EXPECT_EQ(c.name, "Name");
    EXPECT_EQ(Skills(c), (std::array<int, 4>{50, 50, 50, 50}));
    EXPECT_EQ(c.perkLimit, 5);
    EXPECT_EQ(c.assignment, A::None);
    EXPECT_EQ(c.trainingLevel, 0);
    EXPECT_FALSE(c.isLeader);
    EXPECT_FALSE(c.spy);
}

// The skill index names the weak skill, not the strong one: type 1 gives weak combat and three
// strong skills. The values are drawn, so each type is tried 25 times.
TEST_F(KVCrewTest, RecruitWithASkillIndexIsWeakOnlyThere) {
    for (int type = 0; type < 4; ++type) {
        for (int n = 0; n < 25; ++n) {
            const KVCrew c(-1, type, false);
            const auto skills = Skills(c);
            for (int s = 0; s < 4; ++s) {
                if (s == type)
                    EXPECT_TRUE(Weak(skills[s])) << type << " " << skills[s];
                else
                    EXPECT_TRUE(Strong(skills[s])) << type << " " << skills[s];
            }
            EXPECT_EQ(c.trainingLevel, 0);
            EXPECT_TRUE(c.perkList.empty());
            EXPECT_GE(c.perkLimit, 1);
            EXPECT_LE(c.perkLimit, 3);
            EXPECT_GE(c.exp, 0.0f);
            EXPECT_LE(c.exp, 49.0f);
            // Passing through int drops any fraction, so equality shows that the experience is a
            // whole number although it is stored as a float.
            EXPECT_EQ(c.exp, static_cast<float>(static_cast<int>(c.exp)));
        }
    }
}

// An index of -1 leaves the profile to chance. Two or three skills come out weak, and both counts
// must occur within 200 recruits.
TEST_F(KVCrewTest, RandomProfileIsWeakInTwoOrThreeSkills) {
    std::array<int, 4> weakCounts{};
    for (int n = 0; n < 200; ++n) {
        const KVCrew c(-1, -1, false);
        int weak = 0;
        for (int skill : Skills(c)) {
            EXPECT_TRUE(Weak(skill) || Strong(skill)) << skill;
            weak += Weak(skill);
        }
        // These checks have to stop the test before the count is used as an index: the array ends
        // at 3, so four weak skills would write past it.
        ASSERT_GE(weak, 2);
        ASSERT_LE(weak, 3);
        ++weakCounts[static_cast<std::size_t>(weak)];
    }
    EXPECT_GT(weakCounts[2], 0);
    EXPECT_GT(weakCounts[3], 0);
}

TEST_F(KVCrewTest, FirstPerkReadsTheWeakSkillIndexAsADepartmentIndex) {
    // Skill index 1 (combat) read as department index 1 gives a logistic perk, and so on.
    const A departmentOfIndex[] = {A::Navigation, A::Logistic, A::Engineering, A::Combat};
    for (int type = 0; type < 4; ++type) {
        const KVCrew c(-1, type, true);
        ASSERT_EQ(c.perkList.size(), 1u);
        EXPECT_EQ(c.perkList[0].requirement, departmentOfIndex[type]) << type;
        EXPECT_EQ(c.trainingLevel, 1);
    }
    for (int n = 0; n < 100; ++n) {
        const KVCrew c(-1, -1, true);
        ASSERT_EQ(c.perkList.size(), 1u);
        // Department values start at 1 for navigation, so subtracting 1 gives the department
        // index. An engineering perk gives 2, and skill index 2 is logistic, which is the skill
        // that must be weak.
        const int deptIdx = static_cast<int>(c.perkList[0].requirement) - 1;
        EXPECT_TRUE(Weak(Skills(c)[static_cast<std::size_t>(deptIdx)]))
            << "the perk's department index names a weak skill";
    }
}

TEST_F(KVCrewTest, SameSeedGivesTheSameRecruits) {
    // The used lists are emptied before each run, because entries taken by the first run would
    // shrink the choice for the second and the same seed would then lead to other names and
    // portraits.
    auto recruit = [this] {
        CrewDB::mUsedList.clear();
        CrewDB::fUsedList.clear();
        db->mUsedIconList.clear();
        db->fUsedIconList.clear();
        std::vector<KVCrew> out;
        // The mix covers drawn and given weak skills, with and without a first perk: member 0 has
        // skill index 0 and a perk, member 1 a drawn profile and none, member 3 a drawn profile
        // and a perk.
        for (int i = 0; i < 6; ++i) out.emplace_back(i, i % 2 ? -1 : i % 4, i % 3 == 0);
        return out;
    };
    engine::Random::InitState(99);
    const auto first = recruit();
    engine::Random::InitState(99);
    const auto second = recruit();
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].name, second[i].name);
        EXPECT_EQ(first[i].sex, second[i].sex);
        EXPECT_EQ(first[i].iconID, second[i].iconID);
        EXPECT_EQ(Skills(first[i]), Skills(second[i]));
        EXPECT_EQ(Types(first[i]), Types(second[i]));
        EXPECT_EQ(first[i].perkLimit, second[i].perkLimit);
        EXPECT_EQ(first[i].exp, second[i].exp);
    }
}

// A new member is male when its first draw is below 0.65.
TEST_F(KVCrewTest, TheFirstDrawBelowSixtyFiveHundredthsMakesAMan) {
    using namespace Korvane::testing;
    for (const auto& [draw, sex] :
         {std::pair{0.0f, 0}, std::pair{0.649f, 0}, std::pair{0.651f, 1}, std::pair{1.0f, 1}}) {
        // The draw is asked to fall within 0.0005 of the target, cut off at 0 and 1. For 0.649
        // that is 0.6485 to 0.6495, which stays wholly below the limit of 0.65.
        ArrangeDraws({ValueIn(std::max(0.0f, draw - 0.0005f), std::min(1.0f, draw + 0.0005f))});
        EXPECT_EQ(KVCrew(0, 2, false).sex, sex) << draw;
    }
}

// After the sex come the portrait, then the name, then the skills in skill-index order: each
// hand-out picks among all entries of a fresh registry.
TEST_F(KVCrewTest, PortraitThenNameThenSkillsAreDrawnInThatOrder) {
    using namespace Korvane::testing;
    // The draws asked for in one case together with the member they must lead to; portrait and
    // name are positions in the lists for that sex.
    struct Row {
        float sexDraw;
        int sex, portrait, name;
        const char* nameText;
        int navigation;  // strong for a recruit weak in logistic: R[35,45)
    };
    const Row rows[] = {{0.3f, 0, 7, 12, "Lexi Echkov", 40}, {0.9f, 1, 21, 3, "Tayna Holtz", 36}};
    for (const Row& row : rows) {
        // The positions drawn count through the unused entries, so they match the registry's own
        // indices only while nothing has been handed out.
        db->mUsedIconList.clear();
        db->fUsedIconList.clear();
        CrewDB::mUsedList.clear();
        CrewDB::fUsedList.clear();
        // The size of the name list sets the range of the second integer draw, and it differs
        // between the sexes: 41 for men and 43 for women.
        const int names = row.sex == 0 ? 41 : 43;
        ArrangeDraws({ValueNear(row.sexDraw), IntIs(0, 30, row.portrait), IntIs(0, names, row.name),
                      IntIs(35, 45, row.navigation)});
        const KVCrew c(0, 2, false);
        EXPECT_EQ(c.sex, row.sex);
        EXPECT_EQ(c.iconID, row.portrait);
        EXPECT_EQ(c.icon, CrewDB::GetCrewIcon(row.sex, row.portrait));
        EXPECT_EQ(c.name, row.nameText);
        EXPECT_EQ(c.navigation, row.navigation);
    }
}

TEST_F(KVCrewTest, RecruitsNeverSharePortraitOrNameIndex) {
    std::vector<KVCrew> crew;
    for (int i = 0; i < 20; ++i) crew.emplace_back(i, -1, false);
    for (std::size_t a = 0; a < crew.size(); ++a)
        for (std::size_t b = a + 1; b < crew.size(); ++b)
            if (crew[a].sex == crew[b].sex) {
                EXPECT_NE(crew[a].iconID, crew[b].iconID);
            }
    EXPECT_EQ(CrewDB::mUsedList.size() + CrewDB::fUsedList.size(), 20u);
    std::vector<int> names = CrewDB::mUsedList;
    // Sorting brings equal indices together, which adjacent_find needs in order to notice a
    // duplicate.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    EXPECT_EQ(crew[0].icon, CrewDB::GetCrewIcon(crew[0].sex, crew[0].iconID));
}

// Each call offers two different perks that the member does not own. Indices 0 to 3 restrict the
// offers to that department's pool, while -1 sets no department. The owned perks cover navigation,
// logistic and engineering, so in those pools there is something to avoid.
TEST_F(KVCrewTest, OffersDifferFromEachOtherAndFromOwnedPerks) {
    for (int type = -1; type < 4; ++type) {
        for (int n = 0; n < 50; ++n) {
            KVCrew c = WithPerks({24, 8, 16});
            c.CachedRandomPerk(type);
            ASSERT_EQ(c.cachedPerkList.size(), 2u);
            const std::vector<int> owned = Types(c);
            EXPECT_NE(c.cachedPerkList[0], c.cachedPerkList[1]);
            for (int offer : c.cachedPerkList) {
                EXPECT_EQ(std::count(owned.begin(), owned.end(), offer), 0);
                if (type >= 0) {
                    const auto& pool = KVCrewPerk::GetPool(type);
                    EXPECT_NE(std::find(pool.begin(), pool.end(), offer), pool.end());
                }
            }
        }
    }
}

// The sort is stable: 25 was taken before 24 and stays in front of it, although its number is
// higher.
TEST_F(KVCrewTest, PerksSortByDepartmentKeepingTheOrderTaken) {
    KVCrew c = WithPerks({0, 25, 9, 16, 24, 8});
    c.SortPerkList();
    // navigation 25, 24; logistic 9, 8; engineering 16; combat 0
    EXPECT_EQ(Types(c), (std::vector<int>{25, 24, 9, 8, 16, 0}));
}

// Type 99 is outside the catalogue and has no department, so sorting has no place for it. It is
// dropped and logged, while 24 and 5 are kept in department order.
TEST_F(KVCrewTest, SortDropsPerksWithoutDepartment) {
    KVCrew c = WithPerks({5, 99, 24});
    c.SortPerkList();
    EXPECT_EQ(Types(c), (std::vector<int>{24, 5}));
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "problem sorting perk list"), 1);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "  - 99    None"), 1);
}

TEST_F(KVCrewTest, VerifyTrainingLevelTrimsAndRaisesButNeverLowers) {
    struct Case {
        std::initializer_list<int> perks;
        int levelBefore;
        int levelAfter;
        std::size_t perksAfter;
    };
    // The lowest level allowed for n perks is 3n - 2: 1, 4, 7 and 10 for one to four perks. Two
    // perks raise level 2 to 4 but leave level 6 alone. A fifth perk is cut before the floor is
    // worked out, so the level ends at 10 and not 13.
    const Case cases[] = {
        {{}, 0, 0, 0},
        {{24}, 0, 1, 1},
        {{24, 8}, 2, 4, 2},
        {{24, 8}, 6, 6, 2},
        {{24, 8, 16}, 0, 7, 3},
        {{24, 8, 16, 0}, 3, 10, 4},
        {{24, 8, 16, 0, 1}, 0, 10, 4},
    };
    for (const Case& k : cases) {
        KVCrew c = WithPerks(k.perks);
        c.trainingLevel = k.levelBefore;
        c.VerifyTrainingLevel();
        EXPECT_EQ(c.trainingLevel, k.levelAfter);
        EXPECT_EQ(c.perkList.size(), k.perksAfter);
    }
    KVCrew five = WithPerks({24, 8, 16, 0, 1});
    five.VerifyTrainingLevel();
    // Trimming takes from the end of the list, so the perks that come first survive.
    EXPECT_EQ(Types(five), (std::vector<int>{24, 8, 16, 0}));
}

// The index counts within one department, not over the whole list. The sorted list is 24, 25, 8,
// so navigation 1 is type 25 and logistic 0 is type 8, although that one sits at position 2.
TEST_F(KVCrewTest, GetPerkCountsOnlyThatDepartment) {
    KVCrew c = WithPerks({24, 8, 25});
    c.SortPerkList();
    ASSERT_NE(c.GetPerk(A::Navigation, 1), nullptr);
    EXPECT_EQ(c.GetPerk(A::Navigation, 1)->type, _CPerkType::TreasureHunter);
    EXPECT_EQ(c.GetPerk(A::Logistic, 0)->type, _CPerkType::Greedy);
    EXPECT_EQ(c.GetPerk(A::Logistic, 1), nullptr);
    EXPECT_EQ(c.GetPerk(A::Combat, 0), nullptr);
}

// The argument is a position in the offers, not a perk type: 1 picks type 26. The new perk lands
// before 0 because navigation sorts ahead of combat, and the offer not taken is discarded too.
TEST_F(KVCrewTest, TakingAnOfferAddsItAndRaisesTheLevel) {
    KVCrew c = WithPerks({0});
    c.trainingLevel = 3;
    c.cachedPerkList = {25, 26};
    c.GainPerkFromCache(1);
    EXPECT_EQ(Types(c), (std::vector<int>{26, 0}));
    EXPECT_TRUE(c.cachedPerkList.empty());
    EXPECT_EQ(c.trainingLevel, 4);
}

TEST_F(KVCrewTest, AnOfferIndexOutsideTheOffersChangesNothing) {
    // Covers a negative index, the first one past the end and one further out. The offers stay in
    // place, so a valid choice can still follow.
    for (int idx : {-1, 2, 5}) {
        KVCrew c = WithPerks({0});
        c.trainingLevel = 3;
        c.cachedPerkList = {25, 26};
        c.GainPerkFromCache(idx);
        EXPECT_EQ(Types(c), (std::vector<int>{0}));
        EXPECT_EQ(c.cachedPerkList.size(), 2u);
        EXPECT_EQ(c.trainingLevel, 3);
    }
    KVCrew none = WithPerks({});
    none.GainPerkFromCache(0);  // no offers at all
    EXPECT_TRUE(none.perkList.empty());
}

// At the limit of four perks nothing is added and the offers are not used up, but the level still
// goes from 9 to 10, which ends the training path.
TEST_F(KVCrewTest, WithFourPerksAnOfferOnlySetsTheLevelToTen) {
    KVCrew c = WithPerks({24, 8, 16, 0});
    c.trainingLevel = 9;
    c.cachedPerkList = {25, 26};
    c.GainPerkFromCache(0);
    EXPECT_EQ(c.perkList.size(), 4u);
    EXPECT_EQ(c.trainingLevel, 10);
    EXPECT_EQ(c.cachedPerkList.size(), 2u);
    EXPECT_TRUE(c.AtMaxTrainingLevel());
}

// The navigation pool holds types 24 to 32, and the first three are owned, so only 27 to 32
// remain. The perk is both added to the member and returned.
TEST_F(KVCrewTest, RandomPerkIsNeverAlreadyOwned) {
    for (int n = 0; n < 50; ++n) {
        KVCrew c = WithPerks({24, 25, 26});
        const KVCrewPerk gained = c.GainRandomPerk(0);
        EXPECT_EQ(gained.requirement, A::Navigation);
        EXPECT_GT(static_cast<int>(gained.type), 26);
        EXPECT_EQ(c.perkList.size(), 4u);
    }
}

}  // namespace
}  // namespace Korvane
