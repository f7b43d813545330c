#pragma once

#include "tactics/battle/DVDuration.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Korvane {

class Unit;

// The tactics package's stat block, every value 0 in a new one. Battle units keep their own
// record and take nothing from it: the copies to and from a unit do nothing.
class UnitStat {
public:
    float HP = 0.0f;
    float AP = 0.0f;
    float HPPerTurn = 0.0f;
    float APPerTurn = 0.0f;
    float moveAPCost = 0.0f;
    float attackAPCost = 0.0f;
    float turnPriority = 0.0f;
    std::int32_t moveRange = 0;
    std::int32_t attackRange = 0;
    std::int32_t sight = 0;
    std::int32_t movePerTurn = 0;
    std::int32_t attackPerTurn = 0;
    std::int32_t counterPerTurn = 0;
    float damage = 0.0f;
    float damageMin = 0.0f;
    float damageMax = 0.0f;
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

    void CopyFromUnit(const Unit&) {}
    void CopyToUnit(Unit&) const {}
};

// The battle's effect record for tiles (and the pickups' template-set effect): a stat block
// with a duration in cycles of turns. Tiles sum their effects into one
// (Tile::AddToActiveEffect). Status effects on units are KVEffect records, not these.
class Effect : public UnitStat {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    SpritePtr icon;
    std::string name;
    std::string desp;
    std::int32_t duration = -1;
    DVDuration durationCounter;
    std::int32_t damageType = 0;
    float HPMin = 0.0f;
    float HPMax = 0.0f;
    float APMin = 0.0f;
    float APMax = 0.0f;
    bool stun = false;
    bool silence = false;

    // Starts the countdown from the duration.
    void Init() { durationCounter.Set(duration); }
    // One turn change.
    void Iterate() { durationCounter.Iterate(); }
    bool Due() const { return durationCounter.Due(); }
    std::int32_t GetRemainingDuration() const { return durationCounter.duration; }
    // A new record with this one's icon and description, named newName (this one's name when
    // newName is empty); its stats are 0 and its duration -1.
    Effect Clone(const std::string& newName) const {
        Effect copy;
        copy.icon = icon;
        copy.desp = desp;
        copy.name = newName.empty() ? name : newName;
        return copy;
    }
};

}  // namespace Korvane
