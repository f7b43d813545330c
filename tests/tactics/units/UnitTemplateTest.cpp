/*
 * Checks that instantiating a unit template gives a whole unit of its own, once for the chassis
 * table and once for the hostile table. Each test walks its table, has BattleCopy place the row's
 * template under a battle object, and compares the copy's fields with the row. Inside then shows
 * that the copy's part references lead into the copied tree and not back into the template. The
 * chassis test asks MechDB for its templates by id, while the hostile test populates its own and
 * finds them by child position.
 */
#include "assets/ChassisTemplates.h"
#include "assets/HostileTemplates.h"
#include "assets/models/MechModels.h"
#include "core/KVUnit.h"
#include "core/KVUnitWeapon.h"
#include "core/MechDB.h"
#include "tactics/units/MechStruct.h"
#include "tactics/units/Unit.h"

#include "core/ChassisFixture.h"

#include "platform/Object.h"

namespace Korvane {
namespace {

using UnitTemplateTest = ChassisTest;

// Whether a part lies inside the copied tree.
bool Inside(const engine::Ref<engine::Transform>& part, const engine::Object& root) {
    // Climbs from the part to the top. An unset reference never enters the loop and gives false,
    // so a lost part fails just as one still pointing at the template does.
    for (const engine::Transform* t = part.Get(); t; t = t->Parent())
        if (&t->GetObject() == &root) return true;
    return false;
}

// A copy of the template placed in the battle, as the battle makes one.
Unit& BattleCopy(const Unit& tmpl, engine::Transform& battle) {
    engine::Object& copy = engine::Object::Instantiate(tmpl.GetObject(), &battle);
    // The hostile templates are kept inactive, so the copy has to be switched on before it can
    // start as a unit.
    copy.SetActive(true);
    return *copy.GetComponent<Unit>();
}

TEST_F(UnitTemplateTest, ABattleCopyOfAChassisHasItsPartsAndValues) {
    engine::Object& battle = engine::Object::Create("Battle");
    for (const ChassisTemplates::Entry& row : ChassisTemplates::Table()) {
        SCOPED_TRACE(row.unitName);
        const KVUnit mech(row.id);  // the chassis writes its class and factions at run time
        const Unit& tmpl = *MechDB::GetTemplate(row.id);
        Unit& u = BattleCopy(tmpl, battle.GetTransform());
        const engine::Object& root = u.GetObject();
        EXPECT_EQ(u.unitName, row.unitName);
        EXPECT_EQ(u.minStage, row.minStage);
        EXPECT_EQ(u.weaponType, mech.weapon->type);
        EXPECT_EQ(static_cast<int>(u.unitType), MechModels::UnitType(row.id));
        // Equality alone would also hold if neither had been given a list of its own, so the next
        // check rules out {1, 2, 3}.
        EXPECT_EQ(u.baseFaction, tmpl.baseFaction);
        EXPECT_NE(u.baseFaction, (std::vector<std::int32_t>{1, 2, 3})) << "the chassis' own list";
        EXPECT_TRUE(u.mountWeapon);
        const MechStruct* rig = root.GetComponent<MechStruct>();
        ASSERT_NE(rig, nullptr);
        // The list holds addresses, so the rig's own references are checked in place.
        for (const auto* part :
             {&rig->torso, &rig->armL, &rig->armR, &rig->boosterL, &rig->boosterR, &rig->weapMountL,
              &rig->weapMountR, &rig->armMountL, &rig->armMountR, &rig->targetT})
            EXPECT_TRUE(Inside(*part, root));
        EXPECT_FALSE(rig->weapMountTurretAlt);
        EXPECT_FALSE(rig->weapMountTurretArt);
        // The back reference must have been moved to the copy's unit too.
        EXPECT_EQ(rig->unit.Get(), &u);
        EXPECT_FALSE(rig->rendererList.empty());
        EXPECT_TRUE(Inside(u.targetPoint, root));
        EXPECT_TRUE(Inside(u.barrelObject_Arm, root));
        EXPECT_TRUE(Inside(u.barrelObject_ArmM, root));
        // Only the counts are compared, not which renderers the two lists hold.
        EXPECT_EQ(u.allRendererList.size(), rig->rendererList.size());
        EXPECT_FALSE(u.colliderList.empty());
        EXPECT_EQ(u.thisObj.Get(), &root) << "the copy has started as a unit of its own";
    }
}

TEST_F(UnitTemplateTest, ABattleCopyOfAHostileKindHasItsPartsAndValues) {
    engine::Object& registries = engine::Object::Create("Registries");
    const HostileTemplates::Roots roots = HostileTemplates::Populate(&registries.GetTransform());
    // The index sums below rely on one child per row, spread over the two holders.
    ASSERT_EQ(roots.drones->ChildCount() + roots.turrets->ChildCount(),
              static_cast<int>(HostileTemplates::Table().size()));
    engine::Object& battle = engine::Object::Create("Battle");
    int drones = 0;
    for (const HostileTemplates::Entry& row : HostileTemplates::Table()) {
        SCOPED_TRACE(row.unitName);
        const bool drone = row.unitType == _UnitType::Drone;
        engine::Transform* holder = drone ? roots.drones : roots.turrets;
        // Each holder keeps its rows in table order. With drone, turret, drone, row 1 is a turret
        // and one drone has passed, so its index is 1 - 1 = 0, and row 2 takes drone index 1. The
        // row must stay a reference into the table, or the pointer difference means nothing.
        const int idx =
            drone ? drones++ : static_cast<int>(&row - &HostileTemplates::Table()[0]) - drones;
        const Unit* tmpl = holder->Child(idx)->GetObject().GetComponent<Unit>();
        ASSERT_NE(tmpl, nullptr);
        EXPECT_FALSE(tmpl->GetObject().ActiveInHierarchy());
        EXPECT_EQ(tmpl->GetObject().GetBlueprint()->name, row.model);
        Unit& u = BattleCopy(*tmpl, battle.GetTransform());
        const engine::Object& root = u.GetObject();
        EXPECT_EQ(u.unitName, row.unitName);
        EXPECT_EQ(u.unitType, row.unitType);
        EXPECT_EQ(u.aiType, row.aiType);
        EXPECT_EQ(u.weaponType, row.weaponType);
        EXPECT_EQ(u.aiCanAttack, row.aiCanAttack);
        EXPECT_FALSE(u.mountWeapon);
        EXPECT_FLOAT_EQ(u.HPFull, row.hull);
        EXPECT_EQ(u.minStage, row.minStage);
        EXPECT_EQ(u.limitPerBattle, row.limitPerBattle);
        EXPECT_EQ(u.baseFaction, row.baseFaction);
        EXPECT_EQ(u.sight, row.sight);
        EXPECT_TRUE(Inside(u.turretObject, root));
        EXPECT_TRUE(Inside(u.barrelObject, root));
        EXPECT_TRUE(Inside(u.targetPoint, root));
        for (const auto& sp : u.shootPointList) EXPECT_TRUE(Inside(sp, root));
        EXPECT_FALSE(u.allRendererList.empty());
        EXPECT_FALSE(u.colliderList.empty());
        EXPECT_EQ(root.GetComponent<MechStruct>()->unit.Get(), &u);
    }
}

}  // namespace
}  // namespace Korvane
