#pragma once

#include "tactics/units/_AbilityType.h"
#include "tactics/units/_EffIcon.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Korvane {

class Unit;

// A stackable status effect on a battle unit: the texts and icon of the unit's panel, a
// duration in steps of two ticks, stat modifiers, state and special-attack flags, and the
// callbacks run when it is applied and when it ends. A unit folds its effects into one
// aggregate, which is what its stat queries read.
class KVEffect {
public:
    using Callback = std::function<std::int32_t(Unit&)>;
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // The defaults (counter 0, so the first tick already takes a step).
    KVEffect() = default;
    // With an icon, an ability type's icon or a status icon kind; the counter starts at 2.
    KVEffect(std::string n, std::string d, SpritePtr i, std::int32_t dur, bool dis);
    KVEffect(std::string n, std::string d, _AbilityType type, std::int32_t dur, bool dis);
    KVEffect(std::string n, std::string d, _EffIcon kind, std::int32_t dur, bool dis);

    // Icon from an ability type or a status kind; a kind outside the nine keeps the icon.
    void SetupIcon(_AbilityType abilityType);
    void SetupIcon(_EffIcon kind);
    // Start and end callbacks that keep the battle-wide registries in step with the
    // draw-fire, suppression and bulwark flags (in that order; the last set one wins).
    void SetupCallback();
    // Marks the effect as consumed by the next attack when it carries a special-attack flag.
    void SetupEnchanceAttackFlag();
    bool HasSpecialAttackFlag() const;

    // One tick; true once the effect has expired. A duration above 79 never runs down.
    bool Iterate();

    // An effect of the older save format, read from stored settings under the key prefix.
    // Stored values brought into the ranges the game uses, with a warning for any other: a
    // duration of 0 to 99 (above 79 the effect lasts the battle), a counter of 0 to 2.
    static std::int32_t BoundedDuration(std::int32_t stored);
    static std::int32_t BoundedCounter(std::int32_t stored);
    static KVEffect Load(const std::string& prefix);
    // Writes the effect under the key prefix, with the keys Load reads.
    void Save(const std::string& prefix) const;

    SpritePtr icon;
    std::string name = "effect";
    std::string desp = "description";
    std::int32_t iconType = -1;  // 0 an ability type's icon, 1 a status kind, -1 neither
    std::int32_t iconID = -1;
    std::int32_t duration = 1;
    std::int32_t turnCounter = 0;  // ticks left in the current step
    bool dispelable = false;
    Callback startCallback;
    Callback endCallback;

    bool disableShield = false;
    bool immuneToCrit = false;
    bool stun = false;
    float HPGain = 0.0f;  // per turn start; negative burns
    float SHGain = 0.0f;
    float dmgMultiplier = 0.0f;  // damage dealt = dmgModifier + base x (1 + dmgMultiplier)
    float dmgModifier = 0.0f;
    float dmgSHMultiplier = 0.0f;
    float dmgSHModifier = 0.0f;
    float attackModifier = 0.0f;
    float defendModifier = 0.0f;
    float critModifier = 0.0f;
    float critAModifier = 0.0f;
    float initiativeModifier = 0.0f;
    std::int32_t moveRModifier = 0;
    std::int32_t attackRModifier = 0;

    // Unit states.
    bool tagged = false, hacked = false, aid = false, hackDefend = false, hackAttack = false,
         systemShocked = false, rechargeShield = false, signalLink = false, counterAttack = false,
         crippled = false, bulwark = false, drawFire = false, suppression = false,
         overdrive = false, forceEngage = false;
    // Special attacks: the unit's next attack is enhanced.
    bool chargeShot = false, damageBoost = false, longShot = false, cripplingShot = false,
         ionizedShot = false, emRound = false, rapidFire = false, chainShot = false,
         focusFire = false, aimShot = false, scatterShot = false, incendiaryRound = false,
         systemShock = false;
    std::int32_t forceEngageID = -1;  // instance id of the unit it must attack
    // Markers of the effects that their own checks take away again.
    bool aimCorrection = false;
    bool tacticalAwareness = false;
    bool failSafe = false;
    bool isEnchanceAttack = false;
    // The carrying unit's number for this application (its walks find effects by it).
    std::uint64_t serial = 0;

private:
    void _Load(const std::string& prefix);
};

}  // namespace Korvane
