#pragma once

#include "tactics/units/Effect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Korvane {

// The tactics package's stock ability records. The battle loads the stock list with the
// unit-ability manager and keeps copies of it, but its units fight with KVAbility records and
// read none of these.
class Ability {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    std::int32_t ID = 0;
    std::string name;
    std::string desp;
    SpritePtr icon;
    std::int32_t cost = 0;      // action points
    std::int32_t cooldown = 0;  // turns
    DVDuration cooldownCounter;
    bool factionAbility = false;
    std::shared_ptr<Effect> effect;

    Ability() = default;
    virtual ~Ability() = default;

protected:
    // A copy takes the source's settings, with a clone of its effect; its ID stays 0, its
    // cooldown counter is new and it is never a faction ability.
    Ability(const Ability& src)
        : name(src.name),
          desp(src.desp),
          icon(src.icon),
          cost(src.cost),
          cooldown(src.cooldown),
          effect(src.effect ? std::make_shared<Effect>(src.effect->Clone("")) : nullptr) {}
    Ability& operator=(const Ability&) = delete;
};

// A stock ability a unit carries.
class UnitAbility : public Ability {
public:
    std::int32_t range = 0;     // tiles
    std::int32_t aoeRange = 0;  // tiles around the target

    UnitAbility() = default;
    UnitAbility(const UnitAbility& src) : Ability(src), range(src.range), aoeRange(src.aoeRange) {}
};

// A stock ability of a whole faction.
class FactionAbility : public Ability {
public:
    FactionAbility() { factionAbility = true; }
};

// The stock ability list, a settings asset ("DB_Dravik/UnitAbilityDB").
class UnitAbilityDB {
public:
    std::vector<UnitAbility> unitAbilityList;
};

}  // namespace Korvane
