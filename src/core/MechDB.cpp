/*
 * Resolves mech icons, effect blueprints and battle-unit templates through one class-wide registry
 * reference. Init stores that reference and the static getters read through it, so a lookup made
 * before Init or after the reset gets an empty result.
 */
#include "core/MechDB.h"

#include "platform/Reset.h"

#include <array>

namespace Korvane {

engine::Ref<MechDB> MechDB::instance;

// Dropping the reference sends the lookups back to their empty answers until Init runs again.
KORVANE_REGISTER_RESET(MechDB) {
    MechDB::instance = {};
}

// A later call replaces the earlier registry without a check, so the last one initialised answers.
void MechDB::Init() {
    instance = this;
}

MechDB::SpritePtr MechDB::GetMechTypeIcon(std::int32_t type) {
    switch (type) {
        case AssaultMech:
            return GetAssaultIcon();
        case SupportMech:
            return GetSupportIcon();
        case TacticalMech:
            return GetTacticalIcon();
        default:
            return nullptr;
    }
}

MechDB::SpritePtr MechDB::GetAssaultIcon() {
    return instance ? instance->iconAssault : nullptr;
}
MechDB::SpritePtr MechDB::GetSupportIcon() {
    return instance ? instance->iconSupport : nullptr;
}
MechDB::SpritePtr MechDB::GetTacticalIcon() {
    return instance ? instance->iconTactical : nullptr;
}

engine::Blueprint MechDB::GetUnitShield() {
    return instance ? instance->unitShield : engine::Blueprint{};
}

engine::Blueprint MechDB::GetUnitDamageEffect() {
    return instance ? instance->unitDamageEffect : engine::Blueprint{};
}

engine::Ref<Unit> MechDB::GetTemplate(std::int32_t id) {
    const MechDB* db = instance.Get();
    return db ? db->_GetTemplate(id) : engine::Ref<Unit>();
}

engine::Ref<Unit> MechDB::_GetTemplate(std::int32_t id) const {
    // By chassis id; id 5 has no chassis of its own and shares the first template.
    const std::array<const engine::Ref<Unit>*, 20> byId = {
        &template1,  &template2,  &template3,  &template4,  &template5,  &template1,  &template7,
        &template8,  &template9,  &template10, &template11, &template12, &template13, &template14,
        &template15, &template16, &template17, &template18, &template19, &template20,
    };
    // The check must come before the cast to an unsigned index, where -1 would become a huge
    // position. Id 19 gives template20, id 20 an empty reference.
    if (id < 0 || id >= static_cast<std::int32_t>(byId.size())) return {};
    return *byId[static_cast<std::size_t>(id)];
}

}  // namespace Korvane
