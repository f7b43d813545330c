#include "tactics/units/AbilityEffectDB.h"

#include "platform/Reset.h"

namespace Korvane {

engine::Ref<AbilityEffectDB> AbilityEffectDB::instance;

KORVANE_REGISTER_RESET(AbilityEffectDB) {
    AbilityEffectDB::instance = nullptr;
}

void AbilityEffectDB::OnCreate() {
    instance = this;
}

engine::Blueprint AbilityEffectDB::GetEffObj(_AbilityType type) {
    const AbilityEffectDB* db = instance.Get();
    if (!db) return {};
    switch (type) {
        case _AbilityType::Bulwark:
            return db->Bulwark;
        case _AbilityType::DrawFire:
            return db->DrawFire;
        case _AbilityType::Overdrive:
            return db->Overdrive;
        case _AbilityType::SuppressionField:
            return db->SuppressionField;
        default:
            return {};
    }
}

engine::Blueprint AbilityEffectDB::GetHitEffObj(_AbilityType type) {
    const AbilityEffectDB* db = instance.Get();
    if (!db) return {};
    return type == _AbilityType::TargetTag ? db->TargetTagHit : engine::Blueprint{};
}

engine::Blueprint AbilityEffectDB::GetAbilitySO(_AbilityType /*type*/) {
    return {};
}

}  // namespace Korvane
