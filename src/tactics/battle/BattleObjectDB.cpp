/*
 * Answers requests for battle effect templates from the one registered object. OnCreate stores
 * that object in the static instance, and the static getters read their templates through it, so a
 * lookup made before then gets an empty blueprint. Weapon types are reduced to a family, and
 * destruction effects depend on whether the battle is in space.
 */
#include "tactics/battle/BattleObjectDB.h"

#include "starmap/SMControl.h"

#include "platform/Log.h"
#include "platform/Reset.h"

namespace Korvane {

engine::Ref<BattleObjectDB> BattleObjectDB::instance;

KORVANE_REGISTER_RESET(BattleObjectDB) {
    BattleObjectDB::instance = nullptr;
}

void BattleObjectDB::OnCreate() {
    instance = this;
}

engine::Blueprint BattleObjectDB::GetShootObject(std::int32_t type) {
    const BattleObjectDB* db = instance.Get();
    if (!db) return {};
    // This must come before the remainder: -1 % 9 is -1 in C++, which would land in the default
    // case and return the plasma cannon's object.
    if (type < 0 || type > 26) return db->soPlaceHolder;
    // Types are family + 9 x (tier - 1).
    switch (type % 9) {
        case 0:
            return db->soLaser;
        case 1:
            return db->soPulseLaser;
        case 2:
            engine::Log::Info("____________EMblaster so is using pulse laser so");
            return db->soEMBlaster;
        case 3:
            return db->soAutoCannon;
        case 4:
            return db->soGaussCannon;
        case 5:
            return db->soScatterCannon;
        case 6:
            return db->soMissile;
        case 7:
            return db->soParticleCannon;
        default:
            return db->soPlasmaCannon;
    }
}

engine::Blueprint BattleObjectDB::GetPlaceHolderSO() {
    return instance ? instance->soPlaceHolder : engine::Blueprint{};
}

engine::Blueprint BattleObjectDB::GetShieldRecharge() {
    return instance ? instance->shieldRecharge : engine::Blueprint{};
}

engine::Blueprint BattleObjectDB::GetUnitDestroyedExplosion(bool isDrone) {
    const BattleObjectDB* db = instance.Get();
    if (!db) return {};
    if (SMControl::InSpace())
        return isDrone ? db->droneDestroyedExplosion : db->unitDestroyedExplosion;
    return isDrone ? db->droneDestroyedExplosionGravity : db->unitDestroyedExplosionGravity;
}

engine::Blueprint BattleObjectDB::GetUnitRetreatEffect() {
    return instance ? instance->unitRetreatEffect : engine::Blueprint{};
}

}  // namespace Korvane
