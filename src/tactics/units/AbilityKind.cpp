/*
 * Looks up an ability type's description by number in a table built from the six families on the
 * first call.
 */
#include "tactics/units/AbilityKind.h"

#include "platform/Log.h"

#include <array>
#include <cstddef>
#include <string>

namespace Korvane {

std::span<const std::span<const AbilityKind>> AbilityKind::Families() {
    static const std::array<std::span<const AbilityKind>, 6> families = {
        SelfFamily(), AreaFamily(), TargetFamily(), WarheadFamily(), AttackFamily(), DroneFamily(),
    };
    return families;
}

const AbilityKind* AbilityKind::Find(_AbilityType type) {
    // By type number, made once from the families (constant data, nothing to reset).
    static const std::array<const AbilityKind*, kAbilityTypeNames.size()> byType = [] {
        std::array<const AbilityKind*, kAbilityTypeNames.size()> table{};
        for (std::span<const AbilityKind> family : Families()) {
            for (const AbilityKind& kind : family) {
                // A negative type number turns into a huge unsigned value, so the single bound
                // check below drops it too.
                const auto i = static_cast<std::size_t>(kind.type);
                if (i >= table.size()) continue;
                if (table[i])
                    engine::Log::Warning("ability " + AbilityTypeName(kind.type) +
                                         " is described twice; the first stands");
                else
                    table[i] = &kind;
            }
        }
        return table;
    }();
    const auto i = static_cast<std::int32_t>(type);
    // Here the number is still signed, hence the separate test for negative values.
    if (i < 0 || i >= static_cast<std::int32_t>(byType.size())) return nullptr;
    return byType[static_cast<std::size_t>(i)];
}

}  // namespace Korvane
