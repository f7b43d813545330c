/*
 * Turns a fixed table of drone and turret kinds into inactive template units, which the battle
 * generator later reads through two root objects. For each row, Populate picks a model by unit
 * type and AI type, instantiates it under the matching root, has a Unit bound to it and lets Apply
 * write the row's values into that unit. Balance changes therefore belong in the table, while the
 * shapes come from the model builders.
 */
#include "assets/HostileTemplates.h"

#include "assets/UnitTemplateParts.h"
#include "assets/models/HostileModels.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"

namespace Korvane {

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. Each pair of unitType and aiType occurs once, and that pair, not the model string,
// selects the blueprint in Populate. A new pair therefore needs a model for it as well. Designated
// initialisers must follow the order in which Entry declares its fields. Kinds with aiCanAttack
// false still name a weapon type, so the flag and not the weapon marks them as non-attackers.
const std::vector<HostileTemplates::Entry>& HostileTemplates::Table() {
    using T = _UnitType;
    using A = _AIUnitType;
    using W = _UnitWeaponType;
    // Gun drones and sentries appear from the start; the mine, the support kinds and the
    // spawners join the forces later and in small numbers. Every faction fields them.
    static const std::vector<Entry> table = {
        {.model = "Drone_Default",
         .unitName = "Combat Drone",
         .unitType = T::Drone,
         .aiType = A::Default,
         .weaponType = W::PulseLaser1,
         .aiCanAttack = true,
         .hull = 6.0f,
         .minStage = 1,
         .limitPerBattle = 9999,
         .baseFaction = {0, 1, 2, 3},
         .sight = 6},
        {.model = "Drone_Kamikaze",
         .unitName = "Seeker Mine",
         .unitType = T::Drone,
         .aiType = A::Kamikaze,
         .weaponType = W::Laser1,
         .aiCanAttack = true,
         .hull = 4.0f,
         .minStage = 2,
         .limitPerBattle = 3,
         .baseFaction = {0, 1, 2, 3},
         .sight = 6},
        {.model = "Drone_SupportO",
         .unitName = "Hex Drone",
         .unitType = T::Drone,
         .aiType = A::SupportO,
         .weaponType = W::EMBlaster1,
         .aiCanAttack = true,
         .hull = 5.0f,
         .minStage = 2,
         .limitPerBattle = 2,
         .baseFaction = {0, 1, 2, 3},
         .sight = 6},
        {.model = "Drone_SupportD",
         .unitName = "Mender Drone",
         .unitType = T::Drone,
         .aiType = A::SupportD,
         .weaponType = W::Laser1,
         .aiCanAttack = false,
         .hull = 5.0f,
         .minStage = 2,
         .limitPerBattle = 2,
         .baseFaction = {0, 1, 2, 3},
         .sight = 6},
        {.model = "Drone_Spawner",
         .unitName = "Carrier Drone",
         .unitType = T::Drone,
         .aiType = A::Spawner,
         .weaponType = W::Laser1,
         .aiCanAttack = false,
         .hull = 8.0f,
         .minStage = 4,
         .limitPerBattle = 1,
         .baseFaction = {0, 1, 2, 3},
         .sight = 6},
        {.model = "Turret_Default",
         .unitName = "Sentry Turret",
         .unitType = T::Turret,
         .aiType = A::Default,
         .weaponType = W::AutoCannon1,
         .aiCanAttack = true,
         .hull = 10.0f,
         .minStage = 1,
         .limitPerBattle = 9999,
         .baseFaction = {0, 1, 2, 3},
         .sight = 7},
        {.model = "Turret_SupportO",
         .unitName = "Jammer Turret",
         .unitType = T::Turret,
         .aiType = A::SupportO,
         .weaponType = W::Laser1,
         .aiCanAttack = false,
         .hull = 8.0f,
         .minStage = 2,
         .limitPerBattle = 2,
         .baseFaction = {0, 1, 2, 3},
         .sight = 7},
        {.model = "Turret_SupportD",
         .unitName = "Aegis Pylon",
         .unitType = T::Turret,
         .aiType = A::SupportD,
         .weaponType = W::Laser1,
         .aiCanAttack = false,
         .hull = 8.0f,
         .minStage = 2,
         .limitPerBattle = 2,
         .baseFaction = {0, 1, 2, 3},
         .sight = 7},
        {.model = "Turret_Spawner",
         .unitName = "Drone Hangar",
         .unitType = T::Turret,
         .aiType = A::Spawner,
         .weaponType = W::Laser1,
         .aiCanAttack = false,
         .hull = 12.0f,
         .minStage = 3,
         .limitPerBattle = 1,
         .baseFaction = {0, 1, 2, 3},
         .sight = 7},
    };
    return table;
}

// Overwrites the listed fields and leaves the rest of the unit as it was bound. A field added to
// Entry has no effect on units until it is copied here.
void HostileTemplates::Apply(const Entry& entry, Unit& unit) {
    unit.unitName = entry.unitName;
    unit.unitType = entry.unitType;
    unit.aiType = entry.aiType;
    unit.weaponType = entry.weaponType;
    // Their guns are part of the model: only the muzzles are set up.
    unit.mountWeapon = false;
    unit.aiCanAttack = entry.aiCanAttack;
    // Sets the maximum and the current hull together, so a copy starts undamaged: a Sentry Turret
    // has 10 of 10.
    unit.HPFull = unit.HP = entry.hull;
    unit.minStage = entry.minStage;
    unit.limitPerBattle = entry.limitPerBattle;
    unit.baseFaction = entry.baseFaction;
    unit.sight = entry.sight;
    // Turrets aim with their turret alone.
    unit.rotateTurretOnly = entry.unitType == _UnitType::Turret;
}

// Makes five drone and four turret templates, in table order, under separate roots. The returned
// handles point at objects that belong to the scene under the parent, so they are of use only as
// long as it exists.
HostileTemplates::Roots HostileTemplates::Populate(engine::Transform* parent) {
    Roots roots;
    engine::Object& drones = engine::Object::Create("DroneTemplates", parent);
    engine::Object& turrets = engine::Object::Create("TurretTemplates", parent);
    // Switched off before any model is instantiated below, so the templates are never active in
    // the scene, not even between their creation and their own SetActive call.
    drones.SetActive(false);
    turrets.SetActive(false);
    roots.drones = &drones.GetTransform();
    roots.turrets = &turrets.GetTransform();
    for (const Entry& entry : Table()) {
        // Anything that is not a drone is built and filed as a turret, so a third unit type in the
        // table would need its own branch and root.
        const bool drone = entry.unitType == _UnitType::Drone;
        const engine::Blueprint bp =
            drone ? HostileModels::Drone(entry.aiType) : HostileModels::Turret(entry.aiType);
        engine::Object& model =
            engine::Object::Instantiate(bp, drone ? roots.drones : roots.turrets);
        // Takes the display name, giving for example "Template_Combat Drone", so renaming a unit
        // in the table renames its template too.
        model.SetName("Template_" + entry.unitName);
        model.SetActive(false);  // a copy starts inactive too, until the battle places it
        // Bind runs first, as its result is the argument, so the table's values win over whatever
        // binding put in the same fields.
        Apply(entry, UnitTemplateParts::Bind(model));
    }
    return roots;
}

}  // namespace Korvane
