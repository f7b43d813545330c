/*
 * Builds weapons by number and compares them with a table of expected rows, then checks what the
 * game modes, fitting to a unit, the text builders and the shot patterns do to those values.
 * Constructing a weapon is enough to fill it in, so game modes are switched on before the weapon
 * under test is made. ExpectRow does the row comparison for a fresh weapon and for one that was
 * set up repeatedly. The shot tests share three named points and read the firing order back as a
 * string of their names.
 */
#include "core/KVUnitWeapon.h"

#include "core/KVMath.h"
#include "core/KVUnit.h"
#include "core/MainControl.h"
#include "tactics/units/KVAbility.h"

#include "support/KorvaneTest.h"

#include "platform/Object.h"

#include <string>
#include <vector>

using namespace Korvane;

namespace {

// Rows are filled by position, so the order of these fields must match the columns of the table
// below. A swap between two numeric fields would still compile.
struct WeaponCase {
    int type;
    std::string name;
    int unitClass;
    float shMin, shMax, hMin, hMax;
    int range, power, tier, minStage, ammo;
    _AbilityType ability;
    // followUp is the weapon number that ResearchComplete returns: type + 9 for types 0 to 17 (8
    // leads to 17), and -1 for the last nine, which lead nowhere.
    int cost, build, research, followUp;
};

// The weapon catalogue as the game's design sheet lists it.
const std::vector<WeaponCase> kCatalogue = {
    {0, "Beam-Laser I", 3, 2, 2, 2, 3, 4, 6, 1, 1, 6, AimShot, 40, 20, 26, 9},
    {1, "Pulse-Laser I", 3, 2, 2, 2, 3, 3, 4, 1, 1, 6, RapidFire, 34, 17, 22, 10},
    {2, "Energy-Blaster I", 3, 3, 3, 2, 3, 3, 3, 1, 1, 6, EMRound, 25, 12, 16, 11},
    {3, "Auto-Cannon I", 4, 1, 1, 3, 4, 4, 4, 1, 1, 4, FocusFire, 28, 14, 18, 12},
    {4, "Gauss-Cannon I", 4, 1, 1, 3, 4, 5, 5, 1, 1, 4, ChainShot, 38, 19, 25, 13},
    {5, "Scatter-Cannon I", 4, 1, 1, 3, 5, 3, 5, 1, 1, 4, IncendiaryRound, 33, 16, 21, 14},
    {6, "Stinger-Missile I", 5, 0, 0, 3, 4, 5, 4, 1, 1, 2, ClusterBomb, 43, 21, 28, 15},
    {7, "Particle-Cannon I", 5, 1, 2, 2, 3, 4, 6, 1, 1, 2, AuxShield, 35, 17, 23, 16},
    {8, "Ion-Blaster I", 5, 2, 3, 1, 3, 3, 5, 1, 1, 3, SystemShock, 31, 15, 20, 17},
    {9, "Beam-Laser II", 3, 2, 3, 2, 4, 4, 7, 2, 2, 6, AimShot, 55, 27, 82, 18},
    {10, "Pulse-Laser II", 3, 2, 3, 3, 4, 3, 5, 2, 2, 6, RapidFire, 52, 26, 78, 19},
    {11, "Energy-Blaster II", 3, 3, 4, 2, 4, 3, 4, 2, 2, 6, EMRound, 44, 22, 66, 20},
    {12, "Auto-Cannon II", 4, 1, 1, 4, 6, 4, 5, 2, 2, 4, FocusFire, 47, 23, 70, 21},
    {13, "Gauss-Cannon II", 4, 1, 1, 4, 6, 5, 6, 2, 2, 4, ChainShot, 56, 28, 84, 22},
    {14, "Scatter-Cannon II", 4, 1, 1, 4, 7, 3, 6, 2, 2, 4, IncendiaryRound, 52, 26, 78, 23},
    {15, "Stinger-Missile II", 5, 0, 0, 4, 6, 5, 5, 2, 2, 2, ClusterBomb, 56, 28, 84, 24},
    {16, "Particle-Cannon II", 5, 2, 3, 3, 5, 4, 7, 2, 2, 2, AuxShield, 51, 25, 76, 25},
    {17, "Ion-Blaster II", 5, 3, 5, 1, 4, 3, 6, 2, 2, 3, SystemShock, 51, 25, 76, 26},
    {18, "Beam-Laser III", 3, 2, 4, 3, 5, 4, 8, 3, 4, 6, AimShot, 71, 35, 177, -1},
    {19, "Pulse-Laser III", 3, 3, 4, 4, 5, 3, 6, 3, 4, 6, RapidFire, 68, 34, 170, -1},
    {20, "Energy-Blaster III", 3, 3, 5, 2, 5, 3, 5, 3, 4, 6, EMRound, 63, 31, 157, -1},
    {21, "Auto-Cannon III", 4, 1, 1, 5, 8, 4, 6, 3, 4, 4, FocusFire, 66, 33, 165, -1},
    {22, "Gauss-Cannon III", 4, 1, 1, 5, 8, 5, 7, 3, 4, 4, ChainShot, 74, 37, 185, -1},
    {23, "Scatter-Cannon III", 4, 1, 1, 6, 10, 3, 7, 3, 4, 4, IncendiaryRound, 70, 35, 175, -1},
    {24, "Stinger-Missile III", 5, 0, 0, 5, 8, 5, 6, 3, 4, 2, ClusterBomb, 72, 36, 180, -1},
    {25, "Particle-Cannon III", 5, 2, 4, 4, 7, 4, 8, 3, 4, 2, AuxShield, 68, 34, 170, -1},
    {26, "Ion-Blaster III", 5, 4, 7, 2, 5, 3, 7, 3, 4, 3, SystemShock, 71, 35, 177, -1},
};

// One text per family, found by type % 9. Neighbouring literals join into one string, so only the
// commas part the entries; losing one would merge two texts and shift the later families.
const std::vector<std::string> kFamilyDesp = {
    "A high power energy especially effective against shields. Have a higher range than a "
    "typical energy weapon.",
    "Standard energy weapon. A decent all-around weapon. Especially effective against shield.",
    "A close range weapon designed specifically for front-line units. Relatively low power "
    "consumption to give room for modules.",
    "Standard kinetic weapon. Packs a decent punch against hull but ineffective against shields.",
    "High power kinetic weapon. Sacrifice firing rate for improved range and accuracy.",
    "A close range kinetic weapon designed for shock tactic. Packed a heavy deal of damage "
    "against hull.",
    "A long-range tactical weapon that does not require line of sight. Ineffective against "
    "shields.",
    "A hybrid weapon combining both energy and kinetic weapon. Effective against both shields "
    "and hull.",
    "A hybrid weapon that fires plasma rounds. Very effective against shields but has "
    "unpredictable damage against hull.",
};

// The trace adds the weapon's name to each failure, since the same checks run for every row of a
// loop.
void ExpectRow(const KVUnitWeapon& w, const WeaponCase& row) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(w.ID, row.type);
    EXPECT_EQ(w.name, row.name);
    EXPECT_EQ(w.unitType, row.unitClass);
    EXPECT_EQ(w.damageSHMin, row.shMin);
    EXPECT_EQ(w.damageSHMax, row.shMax);
    EXPECT_EQ(w.damageMin, row.hMin);
    EXPECT_EQ(w.damageMax, row.hMax);
    EXPECT_EQ(w.range, row.range);
    EXPECT_EQ(w.powerCost, row.power);
    EXPECT_EQ(w.tier, row.tier);
    EXPECT_EQ(w.minStage, row.minStage);
    EXPECT_EQ(w.ammo, row.ammo);
    // A null ability ends the checks for this row before the pointer is used. ASSERT returns from
    // this function only, so the caller's loop goes on with the next row.
    ASSERT_NE(w.ability, nullptr);
    EXPECT_EQ(w.ability->type, row.ability);
    EXPECT_TRUE(w.ability->isWeapon);
    EXPECT_EQ(w.cost, row.cost);
    EXPECT_EQ(w.buildCost, row.build);
    EXPECT_EQ(w.researchCost, row.research);
    EXPECT_EQ(w.ResearchComplete(), row.followUp);
    EXPECT_EQ(w.desp, kFamilyDesp[static_cast<std::size_t>(row.type % 9)]);
    const int family = row.type % 9;
    // The three flags depend on the family alone. Type 15 gives 15 % 9 = 6, so it is mounted on
    // the arm and needs no line of sight, just like types 6 and 24.
    EXPECT_EQ(w.mountOnArm, family == 6 || family == 7);
    EXPECT_EQ(w.requireLOS, family != 6);
    EXPECT_EQ(w.shootSoundOnEachSO, family != 5);
    EXPECT_FALSE(w.bonus.enabled);
}

class WeaponShotsTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        // Creation order fixes the index: points[0] is named P0, so expected strings can be read
        // as list positions.
        for (const char* name : {"P0", "P1", "P2"})
            points.emplace_back(&engine::Object::Create(name).GetTransform());
    }
    // Each name is followed by a space, the last one too, so expected strings need that trailing
    // space. An empty list gives an empty string.
    std::string Names(const KVUnitWeapon::ShootPointList& list) const {
        std::string out;
        for (const auto& p : list) out += p->GetObject().Name() + " ";
        return out;
    }
    KVUnitWeapon::ShootPointList points;
};

}  // namespace

TEST_F(KorvaneTest, WeaponCatalogueRowsAndPrices) {
    // The loop would pass without complaint if a row were lost, so the count is pinned first: nine
    // families times three tiers.
    ASSERT_EQ(kCatalogue.size(), 27u);
    for (const WeaponCase& row : kCatalogue) ExpectRow(KVUnitWeapon(row.type), row);
}

// The constructor has already set the weapon up, so these calls repeat the work. They must start
// from the catalogue values and not add to what the fields hold.
TEST_F(KorvaneTest, WeaponSetupAgainGivesTheSameRow) {
    for (const WeaponCase& row : kCatalogue) {
        KVUnitWeapon w(row.type);
        w.Setup();
        w.Setup();
        w.Reset();
        w.SetupCost();
        ExpectRow(w, row);  // Beam-Laser I keeps range 4, not 5
    }
}

TEST_F(KorvaneTest, WeaponUnderMassDestruction) {
    // The mode has to be on before construction, because the constructor works out damage and
    // prices. Hull damage grows by half (6-10 becomes 9-15), shield damage of 1 stays 1, and the
    // price halves from 70 to 35.
    MainControl::SetMassDestruction(true);
    const KVUnitWeapon scatter(ScatterCannon3);
    EXPECT_EQ(scatter.damageSHMin, 1.0f);
    EXPECT_EQ(scatter.damageSHMax, 1.0f);
    EXPECT_EQ(scatter.damageMin, 9.0f);
    EXPECT_EQ(scatter.damageMax, 15.0f);
    EXPECT_EQ(scatter.cost, 35);
    const KVUnitWeapon particle(ParticleCannon1);
    EXPECT_EQ(particle.cost, 18);  // 17.5 goes to the even 18
    // Halves go to the even neighbour, so they can fall as well as rise: 17 * 0.5 = 8.5 gives 8,
    // while 23 * 0.5 = 11.5 gives 12 below.
    EXPECT_EQ(particle.buildCost, 8);
    EXPECT_EQ(particle.researchCost, 12);
    // Set up again in the same run: damage and prices start from the catalogue each time.
    KVUnitWeapon again(ScatterCannon3);
    // Scaling the current fields instead would push 15 to 22.5 and 35 to 17.5 on the next call.
    again.Setup();
    again.Setup();
    EXPECT_EQ(again.damageMax, 15.0f);
    EXPECT_EQ(again.cost, 35);
    // The expected prices come from RoundMul itself, so this loop shows that all rows use that
    // rounding. The fixed numbers above are what pin the rounding rule.
    for (const WeaponCase& row : kCatalogue) {
        const KVUnitWeapon w(row.type);
        EXPECT_EQ(w.cost, KVMath::RoundMul(row.cost, 0.5f)) << row.name;
        EXPECT_EQ(w.buildCost, KVMath::RoundMul(row.build, 0.5f)) << row.name;
        EXPECT_EQ(w.researchCost, KVMath::RoundMul(row.research, 0.5f)) << row.name;
    }
}

TEST_F(KorvaneTest, WeaponFittedAndRemovedWithDoubleAmmo) {
    MainControl::SetDoubleAmmo(true);
    KVUnit mech(6);
    // Taking the weapon away and recomputing brings ammo to 0, so the values read after fitting
    // come from the pulse laser alone.
    mech.weapon = nullptr;
    mech.OnEquipModule();
    ASSERT_EQ(mech.ammo, 0);
    const KVUnitWeapon pulse(PulseLaser1);
    // The catalogue gives 6 rounds, doubled to 12 by the mode. Fitting must add the doubled
    // figure, not the plain one.
    EXPECT_EQ(pulse.GetAmmo(), 12);
    pulse.ModifyUnit(mech);
    EXPECT_EQ(mech.ammo, 12);
    EXPECT_EQ(mech.aRange, 3);
    EXPECT_EQ(mech.damageSHMin, 2);
    EXPECT_EQ(mech.damageMax, 3);
    mech.ammo -= 1;  // a module took one round off
    // Removal takes off the full 12 although 11 are left, which would give -1 without the lower
    // limit.
    pulse.UnequipFromUnit(mech);
    EXPECT_EQ(mech.ammo, 0) << "never below 0";
    EXPECT_EQ(mech.aRange, 0);
    EXPECT_EQ(mech.damageSHMin, 0);
    EXPECT_EQ(mech.damageMax, 0);
}

TEST_F(KorvaneTest, WeaponTooltipWithoutAMech) {
    KVUnitWeapon missile(Missile1);
    const std::string hl = "<B><color=#ffe1afff>";
    const std::string end = "</color></B>";
    // With no mech given, the numbers are the weapon's own. Whole-number damage prints without
    // decimals although the fields are floats.
    EXPECT_EQ(missile.GetTooltipDesp(nullptr),
              "<B><I>Power-Cost: " + hl + "4" + end + "</I></B>\n\n" + "Damage Shield: " + hl +
                  "0-0" + end + "\n" + "Damage Hull: " + hl + "3-4" + end + "\n" + "Range: " + hl +
                  "5" + end + "\n" + "Ammo: " + hl + "2" + end + "\n\n" + "Gain ability - " + hl +
                  "Cluster Bomb" + end + "\n" + "\n" + kFamilyDesp[6]);
    EXPECT_EQ(missile.GetTooltip(), missile.GetTooltipDesp(nullptr));
    // Zero ammo prints as a bare dash with no colour tags around it, so the search text goes
    // straight from the dash to the blank line.
    missile.ammo = 0;
    EXPECT_NE(missile.GetTooltipDesp(nullptr).find("Ammo: -\n\n"), std::string::npos);
}

TEST_F(KorvaneTest, WeaponFullStats) {
    // Names in code and on screen differ: this constant is the weapon shown as Ion-Blaster II, and
    // its ability SystemShock is printed as "Shock Attack".
    const KVUnitWeapon ion(PlasmaCannon2);
    const std::string hl = "<B><color=#ffe1afff>";
    const std::string end = "</color></B>";
    EXPECT_EQ(ion.GetFullStatsDesp(),
              " - <I>Power-Cost: " + hl + "6" + end + "</I>\n" + " - <B><I>Damage Shield:\t" + hl +
                  "3-5" + end + "</I></B>\n" + " - <B><I>Damage Hull:\t\t" + hl + "1-4" + end +
                  "</I></B>\n" + " - Range: " + hl + "3" + end + "\n" + " - Ammo: " + hl + "3" +
                  end + "\n\n<I>" + " - Gain ability - " + hl + "Shock Attack" + end + ".\n\n" +
                  " - Can only be equipped on " + hl + "Tactical Mech" + end + "." + "</I>\n\n" +
                  kFamilyDesp[8]);
}

TEST_F(KorvaneTest, WeaponRealsPrintInShortestForm) {
    KVUnitWeapon laser(Laser1);
    // The text is built from the current fields, so changing one after construction shows up. The
    // search ends at "<" to catch a trailing "3.0".
    laser.damageMin = 2.5f;
    EXPECT_NE(laser.GetTooltipDesp(nullptr).find("Damage Hull: <B><color=#ffe1afff>2.5-3<"),
              std::string::npos);
}

TEST_F(KorvaneTest, WeaponOutsideTheCatalogue) {
    // 27 is the first number past the table. The weapon is still constructed, with a placeholder
    // name and a null ability, so code that reads the ability must allow for null.
    const KVUnitWeapon w(27);
    EXPECT_EQ(w.name, "weapon");
    EXPECT_EQ(w.ability, nullptr);
    EXPECT_EQ(w.desp, "");
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "Error initiating KVWeapon - 27"), 1);
    EXPECT_EQ(KVUnitWeapon::GetDesp(-1, 3), "");
    // 26 is the last valid number, and 26 % 9 = 8 selects the ninth text.
    EXPECT_EQ(KVUnitWeapon::GetDesp(26, 0), kFamilyDesp[8]);
}

TEST_F(KorvaneTest, WeaponWithoutRegistryLogsItsMissingIcon) {
    const KVUnitWeapon w(GaussCannon2);
    // A missing icon is logged once and does not stop construction; the model template just stays
    // empty.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "weapon GaussCannon2 has no icon"), 1);
    EXPECT_FALSE(w.modelTemplate);
}

TEST_F(KorvaneTest, DefaultWeaponFlag) {
    EXPECT_TRUE(KVUnitWeapon(PulseLaser1, true).isDefaultWeapon);
    // The second constructor argument may be left out and then counts as false.
    EXPECT_FALSE(KVUnitWeapon(PulseLaser1).isDefaultWeapon);
}

TEST_F(WeaponShotsTest, MechShootPointsAndDelays) {
    struct Case {
        int type;
        std::string points;
        std::vector<float> delays;
    };
    // Most patterns alternate between the first two points; scatter starts at P1, and missile and
    // particle use the list as given. Delays need not match shots in number: pulse has 8 shots and
    // 10 delays, scatter 10 and 9, particle 3 and 1. Do not use one count to index the other.
    const std::vector<Case> cases = {
        {PulseLaser1, "P0 P1 P0 P1 P0 P1 P0 P1 ", std::vector<float>(10, 0.075f)},
        {AutoCannon2, "P0 P1 P0 P1 P0 P1 P0 P1 ", std::vector<float>(10, 0.075f)},
        {Laser1, "P0 P1 P0 ", std::vector<float>(4, 0.15f)},
        {GaussCannon3, "P0 P1 P0 ", std::vector<float>(4, 0.15f)},
        {EMBlaster1, "P0 P1 P0 P1 ", std::vector<float>(3, 0.115f)},
        {PlasmaCannon1, "P0 P1 P0 P1 ", std::vector<float>(4, 0.15f)},
        {ScatterCannon1, "P1 P0 P1 P0 P1 P0 P1 P0 P1 P0 ", std::vector<float>(9, 0.01f)},
        {Missile1, "P0 P1 P2 ", {0.1f, 0.0f, 0.1f}},
        {ParticleCannon2, "P0 P1 P2 ", {0.25f}},
    };
    for (const Case& c : cases) {
        const KVUnitWeapon w(c.type);
        EXPECT_EQ(Names(w.SetupShootPoint(points, true)), c.points) << w.name;
        // Floats are compared exactly, so the expected delays must be the same float literals the
        // weapon uses.
        EXPECT_EQ(w.GetShootSpacing(true), c.delays) << w.name;
    }
}

TEST_F(WeaponShotsTest, OtherUnitsShootPointsAndDelays) {
    struct Case {
        int type;
        std::string points;
        std::vector<float> delays;
    };
    // Without the mech flag there is no alternation: the first point repeats six or three times,
    // or the list comes back unchanged with no delays at all. An empty delay list is a valid
    // answer.
    const std::vector<Case> cases = {
        {PulseLaser1, "P0 P0 P0 P0 P0 P0 ", std::vector<float>(6, 0.1f)},
        {AutoCannon1, "P0 P0 P0 P0 P0 P0 ", std::vector<float>(6, 0.1f)},
        {Laser2, "P0 P0 P0 ", std::vector<float>(3, 0.5f)},
        {GaussCannon1, "P0 P0 P0 ", std::vector<float>(3, 0.5f)},
        {PlasmaCannon3, "P0 P0 P0 ", std::vector<float>(3, 0.5f)},
        {EMBlaster1, "P0 P1 P2 ", {}},
        {ScatterCannon1, "P0 P1 P2 ", {}},
        {Missile1, "P0 P1 P2 ", {}},
        {ParticleCannon1, "P0 P1 P2 ", {}},
    };
    for (const Case& c : cases) {
        const KVUnitWeapon w(c.type);
        EXPECT_EQ(Names(w.SetupShootPoint(points, false)), c.points) << w.name;
        EXPECT_EQ(w.GetShootSpacing(false), c.delays) << w.name;
    }
}

TEST_F(WeaponShotsTest, ShortShootPointLists) {
    const KVUnitWeapon laser(Laser1);
    // No points in means no shots out, so both patterns must check the list before reading its
    // first entry.
    EXPECT_TRUE(laser.SetupShootPoint({}, true).empty());
    EXPECT_TRUE(laser.SetupShootPoint({}, false).empty());
    // A mech with one shoot point fires every shot from it.
    EXPECT_EQ(Names(laser.SetupShootPoint({points[0]}, true)), "P0 P0 P0 ");
}
