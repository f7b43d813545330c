#pragma once

#include "core/IItem.h"
#include "tactics/ai/AIManager.h"
#include "tactics/units/_AbilityType.h"

#include "platform/Object.h"
#include "platform/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Korvane {

class AttackInstance;
class ShootObject;
class Tile;
class Unit;

// What an ability may be aimed at.
enum _TargetType : std::int32_t {
    AllUnit = 0,
    HostileUnit = 1,
    FriendlyUnit = 2,
    AllTile = 3,
    EmptyTile = 4,
};

// One battle ability of a unit. Company mechs and weapons keep abilities for their type, name
// and icon; the battle unit owns its live copies, each knowing its owner and its index in the
// owner's list. The type's kind (AbilityKind) fixes its numbers and installs its function
// objects: texts, checks, the effect when cast, the change to the owner's next attack and the
// computer player's scorer. The kinds stand by family, one source each (KVAbilitySelf.cpp,
// KVAbilityArea.cpp, KVAbilityTarget.cpp, KVAbilityWarhead.cpp, KVAbilityAttack.cpp,
// KVAbilityDrone.cpp); KVAbility.cpp holds what every type shares (costs, casting, the finish)
// and KVAbilityAI.cpp the scorers several families use.
// Every check answers a text: empty when allowed, else the refusal the player is shown.
class KVAbility : public IItem {
public:
    using AttackPtr = std::shared_ptr<AttackInstance>;
    using ActionPtr = std::shared_ptr<AIManager::Action>;

    // A new ability of the type with the common defaults, then the type's own set-up.
    // isWeap marks an ability granted by a weapon.
    KVAbility(_AbilityType type, bool isWeap);
    // The function objects may read the ability itself, so it is never copied.
    KVAbility(const KVAbility&) = delete;
    KVAbility& operator=(const KVAbility&) = delete;

    // The common defaults (id, icon, plain function objects), then the type's catalogue row,
    // texts, checks, effect and scorer. A type without a row keeps the defaults and warns.
    void Setup();
    // Binds the ability to its owner; called right after it joins the owner's list.
    void Init(Unit* unit, std::int32_t idx);
    // The owner's turn starts: the cooldown runs down by one, never below 0.
    void NewTurn();
    std::int32_t GetCurrentCD() const { return currentCD; }
    void SetCurrentCD(std::int32_t val) { currentCD = val; }

    // Empty when the ability may be cast now, else the reason shown to the player.
    std::string IsAvailable() const;
    // Spends the cast's uses, cooldown and actions; an ability of range 0 takes effect at once.
    void Activate(Tile* tgtTile);
    // Runs the type's effect and starts the owner's delayed finish; answers that delay.
    float HitCallback();
    // The shared check of the abilities that change the next attack: enough ammunition, and
    // something the selected unit can attack now.
    std::string AttackBuffAvaiCheck(std::int32_t minAmmo) const;
    // Places a copy of a visual template (nothing for an empty one) and answers it.
    engine::Object* SpawnEff(const engine::Blueprint& obj, const glm::vec3& pos,
                             const glm::quat& rot) const;
    std::string GetDespB() const { return getDespB ? getDespB() : std::string(); }

    // The caption of an attack enhanced by an ability of the type ("ATTACK" for the others).
    static std::string GetAttackDesp(_AbilityType type);
    // The types a hostile unit may use.
    static bool ValidForAI(_AbilityType type);
    // Stores on every tile of tileList the tiles the ability could aim at from there, for
    // unit standing there (the units' tiles are their current ones).
    static void SetupAbilityTgtInRangeforTile(Unit* unit, const std::vector<Tile*>& tileList,
                                              const KVAbility& ability);

    // The computer player's scorers; none when the ability offers nothing.
    ActionPtr AnalyseAI_Spawn() const;
    ActionPtr AnalyseAI_Self(const std::vector<Tile*>& walkable) const;
    ActionPtr AnalyseAI_Target(const std::vector<Tile*>& walkable, bool posSensitive) const;
    ActionPtr AnalyseAI_AuxShield() const;
    // One target's score for a caster standing on t (stay bonus included); none when the
    // unit on x does not qualify or the type has no rule.
    std::optional<float> RateTarget(Tile* t, Tile* x, float stayBonus) const;

    // Catalogue entry.
    std::int32_t GetID() const override { return ID; }
    std::int32_t GetIndex() const override { return ID; }  // the type number, not a list index
    std::shared_ptr<engine::Sprite> GetIcon() const override { return icon; }
    std::string GetName() const override { return name; }
    std::string GetDesp(std::int32_t lvl) const override;

    std::int32_t ID = 0;
    std::shared_ptr<engine::Sprite> icon;
    std::string name;
    std::string desp;
    _AbilityType type = _AbilityType::Reload;
    std::int32_t actionCost = 0;
    std::int32_t AIcooldown = 5;  // set on use when the owner is a hostile unit
    std::int32_t cooldown = 3;    // owner turns
    std::int32_t currentCD = 0;
    float finishDelay = 1.5f;  // seconds
    float useLimit = 99.0f;    // 99 or more: unlimited
    float useRemain = 99.0f;
    std::int32_t index = 0;  // in the owner's list
    engine::Ref<Unit> srcUnit;
    bool isWeapon = false;
    _TargetType targetType = _TargetType::AllTile;
    std::int32_t range = 4;  // tiles; 0 casts at once on the owner's tile
    std::int32_t aoe = 0;
    bool enableForAI = false;             // not read
    bool endTurnAfterCast = true;         // the finish waits for the battle to be clear of actions
    bool enableMoveAfterCast = false;     // not read
    bool enableAttackAfterCast = false;   // not read
    bool enableAbilityAfterCast = false;  // not read
    bool disableAfterMoving = false;      // refused once the owner has spent an action this turn
    bool shootAttack = false;             // delivered by a shot at the target tile
    engine::Ref<ShootObject> shootObj;    // not read
    bool useDefaultShootPoint = false;
    engine::Ref<Tile> targetTile;  // of the cast in progress (or the last one)

    // The type's behaviour; the defaults change nothing.
    std::function<ActionPtr(const std::vector<Tile*>&)> analyseAI;
    std::function<std::string()> getDesp;
    std::function<std::string()> getDespB;
    std::function<std::string()> availabilityCheck;
    std::function<std::string(Tile*)> targetAvailabilityCheck;
    std::function<std::int32_t()> hitCallback;
    std::function<AttackPtr(AttackPtr)> attackCallback;
    std::function<std::int32_t()> getActionCost;
    std::function<std::int32_t()> delayCallback;  // not read

private:
    // The type's part of Setup: its kind's numbers and texts, then its behaviour.
    void SetupType();
    // The owner's sequences: the aim or shot sequence of a cast with a range, and the delayed
    // finish after the effect.
    void StartCastRoutine(Unit& owner);
    void StartFinishRoutine(Unit& owner);
};

}  // namespace Korvane
