/*
 * Checks the perk catalogue: a perk built from its type number fills in its own name, description,
 * department and icon. The department pools split the same type numbers into four groups, and
 * random draws pick from one pool, so catalogue and pools have to agree on where each type
 * belongs. Icons come from a registry that must be initialised before the perk is built. Type
 * numbers outside the catalogue still yield a usable perk with default values and a warning.
 */
#include "core/KVCrewPerk.h"

#include "core/CrewTestSprites.h"
#include "core/PerkIconDB.h"
#include "platform/Object.h"
#include "support/KorvaneTest.h"

#include <algorithm>
#include <set>

namespace Korvane {
namespace {

using A = _CrewAssignment;

// Sets up no icon registry, so perks built in these tests have a null icon unless the test
// registers one itself.
class KVCrewPerkTest : public KorvaneTest {};

// One expected catalogue entry; type is the number handed to the perk's constructor, and name is
// the text shown to the player.
struct CatalogueRow {
    int type;
    const char* name;
    A department;
};

// Every perk: display name (which differs from the type name for many) and department.
const CatalogueRow kCatalogue[] = {
    {0, "Tactician", A::Combat},
    {1, "Defensive", A::Combat},
    {2, "Offensive", A::Combat},
    {3, "Counter-Attack", A::Combat},
    {4, "Retaliation", A::Combat},
    {5, "Mech Hunter", A::Combat},
    {6, "Drone Hunter", A::Combat},
    {7, "Shield Breaker", A::Combat},
    {8, "Greedy", A::Logistic},
    {9, "Merchant", A::Logistic},
    {10, "Trainer", A::Logistic},
    {11, "Resourceful", A::Logistic},
    {12, "Scientific", A::Logistic},
    {13, "Hoarder", A::Logistic},
    {14, "Restorative", A::Logistic},
    {15, "Perseverance", A::Logistic},
    {16, "Shield Booster", A::Engineering},
    {17, "Mech Builder", A::Engineering},
    {18, "Mech Modder", A::Engineering},
    {19, "Patch Work", A::Engineering},
    {20, "Weapon Aug. Shield", A::Engineering},
    {21, "Weapon Aug. Hull", A::Engineering},
    {22, "Speedy Repair", A::Engineering},
    {23, "Expert Salvager", A::Engineering},
    {24, "Evasive Maneuver", A::Navigation},
    {25, "Treasure Hunter", A::Navigation},
    {26, "Tactical Support", A::Navigation},
    {27, "Battle Analysis", A::Navigation},
    {28, "Radar Operator", A::Navigation},
    {29, "Rapid Retrival", A::Navigation},
    {30, "Power Saving", A::Navigation},
    {31, "Tactical Awareness", A::Navigation},
    {32, "Close Combatant", A::Navigation},
    {33, "Scrounger", A::Logistic},
    {34, "Loot-crazed", A::Logistic},
    {35, "Penetrative Strike", A::Engineering},
    {36, "Fail Safe", A::Engineering},
    {37, "Victory Rush", A::Combat},
    {38, "Safety First", A::Combat},
};

TEST_F(KVCrewPerkTest, CatalogueGivesEveryTypeItsNameAndDepartment) {
    // A perk type added without a row here stops the test at once, before the loop could pass over
    // it in silence.
    ASSERT_EQ(std::size(kCatalogue), static_cast<std::size_t>(kCPerkTypeCount));
    for (const CatalogueRow& row : kCatalogue) {
        SCOPED_TRACE(row.type);
        const KVCrewPerk perk(row.type);
        EXPECT_EQ(perk.ID, row.type);
        EXPECT_EQ(static_cast<int>(perk.type), row.type);
        EXPECT_EQ(perk.name, row.name);
        EXPECT_EQ(perk.requirement, row.department);
        // "Description" is the default text, so finding it would mean the type has no entry of its
        // own.
        EXPECT_NE(perk.desp, "Description");
    }
}

TEST_F(KVCrewPerkTest, DescriptionsKeepTheirExactText) {
    struct Case {
        int type;
        const char* desp;
    };
    // Markup, line breaks and the leading space of type 15 are part of the text and are compared
    // as they stand.
    const Case cases[] = {
        {4,
         "All units gain 12 attack for the rest of the battle when a friendly unit is "
         "destroyed\n<I>Can only activate once per battle</I>"},
        {9, "25% Better price when buy/selling item at shop"},
        {12, "Research cost is reduced by 20%"},
        {15, " Lose only 2 <I>(instead of 4)</I> supplies when a battle is lost"},
        {26,
         "Consume 1 supplies and grant all units 15 attack in next battle <I>(only applies when "
         "there is 15 or more supplies in stock)</I>"},
        {29, "Retreat becomes available after 3 turns into battle <I>(instead of 5)</I>"},
        {32, "Unit will gain 15 attack bonus when attacking an hostile in adjacent tile"},
        {38, "All units gain 15 defend bonus for the next round after scoring a kill"},
    };
    for (const Case& c : cases) EXPECT_EQ(KVCrewPerk(c.type).desp, c.desp) << c.type;
}

TEST_F(KVCrewPerkTest, TooltipWrapsTheNameInBoldItalics) {
    // The tooltip joins name and description, so it follows a change to either one.
    EXPECT_EQ(KVCrewPerk(10).GetTooltipDesp(),
              "<B><I>Trainer</I></B> - Crew training cost 20% less");
}

// Covers the numbers just below and just above the valid range 0 to 38, and one far outside. The
// perk keeps the given ID, uses the number itself as its name and belongs to no department. Each
// construction logs one warning.
TEST_F(KVCrewPerkTest, OutOfRangeTypeKeepsDefaultsAndWarns) {
    for (int type : {-1, 39, 1000}) {
        const KVCrewPerk perk(type);
        EXPECT_EQ(perk.ID, type);
        EXPECT_EQ(perk.name, std::to_string(type));
        EXPECT_EQ(perk.desp, "Description");
        EXPECT_EQ(perk.requirement, A::None);
    }
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "Error initiating crew perk"), 3);
}

TEST_F(KVCrewPerkTest, PoolsHoldEachPerkOnceInItsOwnDepartment) {
    // Pools are indexed 0 navigation, 1 logistic, 2 engineering, 3 combat. This differs from the
    // skill order, where 1 is combat, 2 logistic and 3 engineering, so the two kinds of index must
    // not be mixed.
    const A departmentOf[] = {A::Navigation, A::Logistic, A::Engineering, A::Combat};
    const std::size_t sizes[] = {9, 10, 10, 10};
    std::set<int> seen;
    for (int d = 0; d < 4; ++d) {
        const std::vector<int>& pool = KVCrewPerk::GetPool(d);
        EXPECT_EQ(pool.size(), sizes[d]);
        for (int type : pool) {
            EXPECT_EQ(KVCrewPerk(type).requirement, departmentOf[d]) << type;
            // insert reports false for a value already present, which exposes a perk listed twice
            // in one pool or in two pools.
            EXPECT_TRUE(seen.insert(type).second) << type;
        }
    }
    // The pool sizes add up to 9 + 10 + 10 + 10 = 39, so with no duplicates every type is in
    // exactly one pool.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kCPerkTypeCount));
    // An index past the last department gives an empty pool, which a caller must not draw from.
    EXPECT_TRUE(KVCrewPerk::GetPool(4).empty());
    EXPECT_EQ(KVCrewPerk::GetPool(0).front(), 24);
    EXPECT_EQ(KVCrewPerk::GetPool(3).back(), 38);
}

// Each draw function is tied to its pool: nothing from outside may appear, and after 400 draws
// from at most 10 entries every entry should have come up. A range that stops one short would
// leave the last entry out.
TEST_F(KVCrewPerkTest, DepartmentDrawsStayInTheirPool) {
    struct Case {
        int (*draw)();
        int department;
    };
    const Case cases[] = {{&KVCrewPerk::GetRandNavigationIdx, 0},
                          {&KVCrewPerk::GetRandLogisticIdx, 1},
                          {&KVCrewPerk::GetRandEngineeringIdx, 2},
                          {&KVCrewPerk::GetRandCombatIdx, 3}};
    for (const Case& c : cases) {
        const std::vector<int>& pool = KVCrewPerk::GetPool(c.department);
        std::set<int> drawn;
        for (int i = 0; i < 400; ++i) {
            const int type = c.draw();
            ASSERT_NE(std::find(pool.begin(), pool.end(), type), pool.end());
            drawn.insert(type);
        }
        EXPECT_EQ(drawn.size(), pool.size()) << "every position is reachable";
    }
}

TEST_F(KVCrewPerkTest, IconsComeFromTheRegisteredRegistry) {
    auto& object = engine::Object::Create("PerkIcons");
    auto& db = object.AddComponent<PerkIconDB>();
    db.defaultIcon = FakeSprite();
    // IconField returns the address of the named field for a type, so this loop fills members such
    // as CounterAttack and Tactician without naming them.
    for (int type = 0; type < kCPerkTypeCount; ++type) *db.IconField(type) = FakeSprite();

    EXPECT_EQ(KVCrewPerk(3).icon, nullptr) << "no registry registered yet";
    // Only Init makes the registry visible to perks. The icon is looked up while a perk is built,
    // so the order of these steps matters.
    db.Init();
    EXPECT_EQ(KVCrewPerk(3).icon, db.CounterAttack);
    EXPECT_EQ(KVCrewPerk(0).icon, db.Tactician);
    EXPECT_EQ(KVCrewPerk(38).icon, db.SafetyFirst);
    // Distinct sprites are what give the comparisons above their meaning; if all were equal, a
    // wrong field would pass unnoticed.
    EXPECT_NE(db.Tactician, db.SafetyFirst);
    EXPECT_EQ(db.IconField(39), nullptr);
    // A type without a field falls back to the default icon, so once a registry exists the icon is
    // not null even for an unknown perk.
    EXPECT_EQ(KVCrewPerk(40).icon, db.defaultIcon);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "perk icon not in control statement 40"), 1);
}

}  // namespace
}  // namespace Korvane
