#include "assets/ChassisTemplates.h"

#include "assets/UnitTemplateParts.h"
#include "assets/models/MechModels.h"
#include "core/KVUnit.h"
#include "core/MechDB.h"
#include "tactics/units/MechStruct.h"
#include "tactics/units/Unit.h"
#include "tactics/units/UnitAnimation.h"
#include "tactics/units/UnitBoosterAnimation.h"

#include "platform/Object.h"
#include "platform/anim/Animator.h"

namespace Korvane {

const std::vector<ChassisTemplates::Entry>& ChassisTemplates::Table() {
    // Starting chassis and the sponsors' first schematics sit at stage 1; the makers' flagships
    // come last.
    static const std::vector<Entry> table = {
        {0, "Paladin", 1},       {1, "Paladin Mark-II", 3},  {2, "Lancer", 2},
        {3, "Vindicator", 2},    {4, "Vindicator MK-II", 4}, {6, "Warden", 1},
        {7, "Prospector", 1},    {8, "Jaeger mkII", 3},      {9, "Tempest", 1},
        {10, "Cyclops mkII", 3}, {11, "Cyclops", 1},         {12, "Custodian", 1},
        {13, "Monolith", 2},     {14, "Hurricane", 3},       {15, "Chimera", 3},
        {16, "Vanguard", 5},     {17, "Jaeger", 1},          {18, "Valkyrie", 3},
        {19, "Hydra", 4},
    };
    return table;
}

const ChassisTemplates::Entry* ChassisTemplates::Find(std::int32_t id) {
    for (const Entry& entry : Table())
        if (entry.id == id) return &entry;
    return nullptr;
}

void ChassisTemplates::Apply(std::int32_t id, Unit& unit) {
    const Entry* entry = Find(id);
    if (entry == nullptr) return;
    unit.unitName = entry->unitName;
    unit.minStage = entry->minStage;
    if (const auto weapon = KVUnit::GetDefaultWeaponType(id)) unit.weaponType = *weapon;
    unit.aiCanAttack = true;
    unit.mountWeapon = true;
}

void ChassisTemplates::Populate(MechDB& db, engine::Transform* parent) {
    engine::Ref<Unit>* slots[] = {
        &db.template1,  &db.template2,  &db.template3,  &db.template4,  &db.template5,
        &db.template6,  &db.template7,  &db.template8,  &db.template9,  &db.template10,
        &db.template11, &db.template12, &db.template13, &db.template14, &db.template15,
        &db.template16, &db.template17, &db.template18, &db.template19, &db.template20,
    };
    // The templates wait under an inactive holder: none of their components starts, and the
    // battle copies them whole (with what the chassis writes into them at run time).
    engine::Object& holder = engine::Object::Create("ChassisTemplates", parent);
    holder.SetActive(false);
    for (const Entry& entry : Table()) {
        engine::Object& model =
            engine::Object::Instantiate(MechModels::Blueprint(entry.id), &holder.GetTransform());
        model.SetName("Template_" + entry.unitName);
        model.SetActive(false);  // a copy starts inactive too, until the battle places it
        Unit& unit = UnitTemplateParts::Bind(model);
        Apply(entry.id, unit);
        // The thrusters lean with the mech's moves and turns.
        if (const auto* rig = model.GetComponent<MechStruct>();
            rig && (rig->boosterL || rig->boosterR)) {
            auto& boost = model.AddComponent<UnitBoosterAnimation>();
            boost.unit = &unit;
            boost.boosterL = rig->boosterL;
            boost.boosterR = rig->boosterR;
        }
        // Mechs walk, recoil, flinch and collapse through their driver; its attack delay stays
        // 0, so the shots leave with the recoil.
        if (auto* animator = model.GetComponent<engine::Animator>()) {
            auto& drive = model.AddComponent<UnitAnimation>();
            drive.aniRootObj = &model;
            drive.clipIdle = animator->ClipOf("Idle");
            drive.clipMove = animator->ClipOf("Move");
            drive.clipAttack = animator->ClipOf("Attack");
            drive.clipAttackMelee = animator->ClipOf("AttackMelee");
            drive.clipHit = animator->ClipOf("Hit");
            drive.clipDestroy = animator->ClipOf("Destroy");
        }
        // Chassis id n lives in the template slot n + 1.
        *slots[entry.id] = &unit;
    }
}

}  // namespace Korvane
