#pragma once

#include "tactics/battle/DVDuration.h"

#include <cstdint>

namespace Korvane {

// The battle's effect record for tiles: a duration in cycles of turns and 21 stat modifiers,
// every one 0 in a new effect. Tiles sum their effects into one (Tile::AddToActiveEffect).
class Effect {
public:
    // Starts the countdown from the duration.
    void Init() { dur.Set(duration); }
    // One turn change.
    void Iterate() { dur.Iterate(); }
    bool Due() const { return dur.Due(); }

    std::int32_t duration = 0;
    DVDuration dur;

    float HPPerTurn = 0.0f;
    float APPerTurn = 0.0f;
    float moveAPCost = 0.0f;
    float attackAPCost = 0.0f;
    std::int32_t moveRange = 0;
    std::int32_t attackRange = 0;
    std::int32_t sight = 0;
    float damage = 0.0f;
    float hitChance = 0.0f;
    float dodgeChance = 0.0f;
    float critChance = 0.0f;
    float critAvoidance = 0.0f;
    float critMultiplier = 0.0f;
    float stunChance = 0.0f;
    float stunAvoidance = 0.0f;
    std::int32_t stunDuration = 0;
    float silentChance = 0.0f;
    float silentAvoidance = 0.0f;
    std::int32_t silentDuration = 0;
    float flankingBonus = 0.0f;
    float flankedModifier = 0.0f;
};

}  // namespace Korvane
