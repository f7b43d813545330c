/*
 * Checks the chassis templates through the mech database and by direct calls. Each id below the
 * type limit except 5 must give an inactive template that agrees in name and weapon with a mech
 * made from the same id, and that carries its animation and booster parts. Ids without a chassis
 * must leave a unit as it was.
 */
#include "assets/ChassisTemplates.h"

#include "core/ChassisFixture.h"
#include "core/KVUnit.h"
#include "core/KVUnitWeapon.h"
#include "tactics/units/UnitAnimation.h"
#include "tactics/units/UnitBoosterAnimation.h"

#include <set>

using namespace Korvane;

TEST_F(ChassisTest, EveryChassisHasANamedTemplate) {
    std::set<std::string> names;
    for (int id = 0; id < KVUnit::typeLimit; ++id) {
        if (id == 5) continue;
        const engine::Ref<Unit> unit = MechDB::GetTemplate(id);
        ASSERT_TRUE(unit) << id;
        EXPECT_FALSE(unit->GetObject().ActiveSelf()) << "templates stay out of play";
        names.insert(unit->unitName);
        const KVUnit mech(id);
        EXPECT_EQ(mech.name, unit->unitName);
        EXPECT_EQ(unit->weaponType, mech.weapon->type) << "a hostile copy fires the same weapon";
        EXPECT_GE(unit->minStage, 1);
    }
    // The set keeps a repeated name once, so two chassis sharing a name would bring the count down
    // to 18.
    EXPECT_EQ(names.size(), 19u);
    EXPECT_FALSE(db->template6);
    EXPECT_EQ(MechDB::GetTemplate(0)->unitName, "Paladin");
    EXPECT_EQ(MechDB::GetTemplate(16)->unitName, "Vanguard");
}

TEST_F(ChassisTest, ApplyIgnoresIdsWithoutAChassis) {
    Unit& unit = engine::Object::Create("loose").AddComponent<Unit>();
    // Two kinds of id without a chassis: 5 is the gap the other tests skip inside the range, 20
    // lies beyond the gap. The unit must still show the name and stage expected of one that no
    // template has touched.
    ChassisTemplates::Apply(5, unit);
    ChassisTemplates::Apply(20, unit);
    EXPECT_EQ(unit.unitName, "Unit");
    EXPECT_EQ(unit.minStage, 1);
    EXPECT_EQ(ChassisTemplates::Find(5), nullptr);
}

TEST_F(ChassisTest, MechTemplatesCarryTheirAnimationDriverAndThrusterTilt) {
    for (int id = 0; id < KVUnit::typeLimit; ++id) {
        if (id == 5) continue;
        const engine::Ref<Unit> unit = MechDB::GetTemplate(id);
        ASSERT_TRUE(unit) << id;
        const auto* drive = unit->GetObject().GetComponent<UnitAnimation>();
        ASSERT_NE(drive, nullptr) << id;
        EXPECT_FLOAT_EQ(drive->attackDelay, 0.0f) << "the sequences' timings hold";
        for (const auto& clip :
             {drive->clipMove, drive->clipAttack, drive->clipHit, drive->clipDestroy})
            EXPECT_TRUE(clip) << id;
        const auto* boost = unit->GetObject().GetComponent<UnitBoosterAnimation>();
        ASSERT_NE(boost, nullptr) << id;
        EXPECT_TRUE(boost->boosterL && boost->boosterR) << id;
    }
}
