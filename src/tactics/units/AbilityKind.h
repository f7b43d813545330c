#pragma once

#include "tactics/units/KVAbility.h"
#include "tactics/units/_AbilityType.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Korvane {

class Tile;

// One ability type as its family describes it: its catalogue row (the numbers and texts every
// ability of the type starts with), the set-up of its behaviour and the computer player's
// rating of one target. Each family is one source, KVAbility<Family>.cpp, holding for its
// types the row, the checks and texts, the effect when cast, the change to the owner's next
// attack and the rating, side by side. A type without a kind (Scatter Shot) keeps the
// ability's defaults, with no name, text or effect.
struct AbilityKind {
    using Install = void (*)(KVAbility&);
    // The score of aiming at x from t for a caster standing on t, stay bonus included; none
    // when the unit on x does not qualify. Called only with a caster and both tiles.
    using Rate = std::optional<float> (*)(const KVAbility&, Tile* t, Tile* x, float stayBonus);

    _AbilityType type = _AbilityType::Reload;
    const char* name = nullptr;
    std::int32_t range = 4;
    std::int32_t aoe = 0;
    _TargetType target = AllTile;
    std::int32_t cost = 0;
    std::int32_t cooldown = 3;
    float uses = 99.0f;
    bool endTurn = true;
    bool afterMove = false;  // refused after the owner has moved
    bool shoot = false;
    float finish = 1.5f;
    const char* desp = "";  // none: composed by the set-up
    const char* despB = "";
    Install install = nullptr;  // none: the ability's defaults
    Rate rate = nullptr;        // none: the type rates no target

    // The kind of a type; none for a type without one.
    static const AbilityKind* Find(_AbilityType type);
    // Every kind, family by family.
    static std::span<const std::span<const AbilityKind>> Families();

    // The families: on the caster itself; around the caster; on one chosen unit; the shot
    // warheads that burst over a tile and its ring; the changes to the owner's next attack; the
    // combat drones' own.
    static std::span<const AbilityKind> SelfFamily();
    static std::span<const AbilityKind> AreaFamily();
    static std::span<const AbilityKind> TargetFamily();
    static std::span<const AbilityKind> WarheadFamily();
    static std::span<const AbilityKind> AttackFamily();
    static std::span<const AbilityKind> DroneFamily();
};

}  // namespace Korvane
