#pragma once

#include "core/_UnitWeaponType.h"
#include "tactics/units/KVEffect.h"
#include "tactics/units/_AIUnitType.h"
#include "tactics/units/_UnitType.h"

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Collider;
class MeshRenderer;
class Sprite;
}  // namespace engine

namespace Korvane {

class AttackInstance;
class Effect;
class KVAbility;
class KVUnit;
class KVUnitAI;
class KVUnitWeapon;
class ShootObject;
class Tile;
class UnitAnimation;
class UnitShieldControl;

// A battle unit: a squad mech, a hostile mech, drone, mine or turret. It holds the unit's whole
// record and answers the stat queries and capability checks of the battle; it is built from a
// company mech (SetKVUnit; also the hangar's and the icon maker's models) or from a hostile
// template (SetKVAIUnit). The same component serves as the battle-unit template of a chassis or
// a hostile kind: the registries hold inactive templates, the chassis writes its class and
// faction list into them, and the battle copies them whole.
//
// Status effects are kept in kvEffectList and folded into activeKVEffect after every change;
// everything else reads the aggregate only. The operations are spread over five sources:
// Unit.cpp (record, stats, construction), UnitIntake.cpp (attacks, damage, restores, turn
// upkeep), UnitEffects.cpp (carried effects, flags, abilities), UnitSight.cpp (colliders,
// turning and aiming, paint, fog of war) and UnitActions.cpp (the timed move, attack,
// overwatch, ability, death, retreat, sight and shield sequences).
class Unit : public engine::Component {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised when a player's unit has no action left: the end-turn button is worth a look.
    static engine::Event<bool> onEndTurnHintE;

    using AttackPtr = std::shared_ptr<AttackInstance>;
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using ClipPtr = std::shared_ptr<engine::AudioClip>;
    using TransformRef = engine::Ref<engine::Transform>;
    using ObjectRef = engine::Ref<engine::Object>;
    using RendererRef = engine::Ref<engine::MeshRenderer>;

    enum _UnitMoveState : std::int32_t {
        Idle = 0,
        RotatingLeft = 1,
        RotatingRight = 2,
        Moving = 3
    };

    // Raised by the overwatch sequence for the battle camera: unit, target position, chance.
    using ActionCamHandler = engine::Event<Unit*, glm::vec3, float>;
    static ActionCamHandler onActionCamE;

    // ---- Record, in the order the battle declares it. "template" marks scene data. ----
    std::int32_t minStage = 1;  // template; copied into hostile templates
    std::int32_t spawnCD = 0;
    std::int32_t instanceID = 0;  // index in the battle's unit list; saves and force-engage
    std::int32_t factionID = 0;
    std::int32_t dataID = -1;
    std::int32_t level = 1;
    std::string unitName = "Unit";
    std::string desp;
    SpritePtr iconSprite;
    _AIUnitType aiType = _AIUnitType::Default;  // template
    _UnitType unitType = _UnitType::Drone;      // template; a chassis writes its own
    std::int32_t limitPerBattle = 9999;         // template
    bool mountWeapon = true;                    // template; hostiles: mount the weapon model
    _UnitWeaponType weaponType = _UnitWeaponType::Laser1;  // template; hostiles
    std::vector<std::int32_t> baseFaction{1, 2, 3};        // template; a chassis writes its own
    float oddsMultiplier = 0.0f;
    bool aiCanAttack = true;    // template
    bool aiCanBeRepair = true;  // template
    bool aiCanBeBuffed = true;  // template
    bool aiBuffed = false;
    std::int32_t globalAbilityCD = 0;  // AI turns before any ability again
    float aiAttackScoreModifier = 1.0f;
    float aiAbilityScoreModifier = 0.0f;
    float aiSurrenderScore = 0.0f;
    bool trigger = false;  // a hostile that has been alerted
    bool isAIUnit = false;
    engine::Ref<Unit> lastAttacker;
    engine::Ref<Unit> lastTarget;
    bool isKeyUnit = false;  // losing a key unit loses the battle
    std::int32_t damageType = 0;
    std::int32_t armorType = 0;
    engine::Ref<Tile> tile;
    bool directional = true;
    TransformRef targetPoint;  // template; aim point
    float hitThreshold = 0.25f;
    float hitThresholdSH = 1.0f;
    bool requireDirectLOSToAttack = true;
    float value = 1.0f;
    float moveSpeed = 5.0f;
    std::weak_ptr<KVUnit> kvUnit;  // the bound company mech; none for hostiles
    std::int32_t squadIdx = -1;
    std::function<AttackPtr(AttackPtr)> weaponHitCallback = [](AttackPtr a) { return a; };
    bool updateDisplay = false;
    float HPFull = 0.0f;
    float HP = 0.0f;
    float SHFull = 0.0f;
    float SH = 0.0f;
    float ARFull = 0.0f;
    float AR = 0.0f;
    float APFull = 0.0f;
    float AP = 0.0f;
    std::int32_t initiative = 0;
    float damageSHMin = 1.0f;
    float damageSHMax = 1.0f;
    float damageMin = 3.0f;
    float damageMax = 6.0f;
    float attackHidden = 0.0f;  // grows with each miss, cleared by a hit
    float attack = 1.0f;
    float defend = 1.0f;
    float critical = 0.1f;      // a fraction
    std::int32_t ammoFull = 0;  // 0: no ammunition used
    std::int32_t ammo = 0;
    std::int32_t moveRange = 3;    // tiles
    std::int32_t attackRange = 3;  // tiles
    // Module levels.
    std::int32_t aimCorrection = 0;
    std::int32_t reactiveDefense = 0;
    std::int32_t reactiveDefenseCD = 0;  // reactive defence triggers only below 0
    std::int32_t emergencyRepair = 0;
    std::int32_t powerSurge = 0;
    std::int32_t empRound = 0;
    std::int32_t damageControl = 0;
    std::int32_t compensator = 0;
    std::int32_t autoTrigger = 0;
    std::int32_t autoLoader = 0;
    // The turn.
    std::int32_t actionRemain = 2;
    bool hasMoved = false;
    bool hasAttacked = false;
    bool hasUsedAbility = false;
    std::int32_t counterRemain = 1;
    bool overwatching = false;
    float moveAPCost = 0.0f;
    float attackAPCost = 0.0f;
    float turnPriority = 1.0f;
    std::int32_t sight = 6;  // tiles
    // Stock values of the tactics package that the game never reads.
    float hitChance = 0.8f;
    float dodgeChance = 0.15f;
    float critMultiplier = 2.0f;
    float stunChance = 0.0f;
    float stunAvoidance = 0.0f;
    std::int32_t stunDuration = 1;
    std::shared_ptr<Effect> stunEffect;
    float silentChance = 0.0f;
    float silentAvoidance = 0.0f;
    std::int32_t silentDuration = 1;
    std::shared_ptr<Effect> silentEffect;
    float flankingBonus = 0.0f;
    float flankedModifier = 0.0f;
    bool failSafeBonus = false;  // the shield was empty at the last fail-safe check
    KVEffect activeKVEffect;     // the aggregate of kvEffectList
    std::vector<KVEffect> kvEffectList;
    ObjectRef stunEffectObj, taggedEffectObj, bulwarkEffectObj, drawFireEffectObj,
        overdriveEffectObj, suppressionEffectObj;
    std::vector<std::shared_ptr<KVAbility>> kvAbilityList;  // the index is the identity
    std::int32_t attackWithAbilityIdx = -1;
    TransformRef thisT;
    ObjectRef thisObj;
    bool inAction = false;
    bool useBooster = false;
    _UnitMoveState moveState = Idle;
    engine::Ref<Tile> previousTile;
    bool waitingForAbilityHit = false;
    bool waitingForAttackHit = false;
    glm::vec3 lastAttackHitPoint{0.0f};
    bool rotateTurretOnly = false;             // template
    bool rotateTurretAimInXAxis = true;        // template
    TransformRef turretObject;                 // template; the unit's own transform when absent
    TransformRef barrelObject;                 // chosen by MountWeapon
    TransformRef barrelObject_Arm;             // template; barrel of shoulder weapons
    TransformRef barrelObject_ArmM;            // template; barrel of arm weapons
    engine::Blueprint shootObject;             // the weapon's shot
    std::vector<TransformRef> shootPointList;  // muzzles in firing order
    TransformRef abilityShootPoint;            // template
    std::vector<float> shootSpacing;           // seconds between the shots of one attack
    float delayBetweenShootPoint = 0.0f;       // template
    bool aiming = false;                       // template
    glm::quat turretDefaultRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat barrelDefaultRot{1.0f, 0.0f, 0.0f, 0.0f};
    float dmgTakenThisTurn = 0.0f;  // hull damage since the unit's turn began
    ObjectRef destroyEffectObj;
    bool autoDestroyEffect = false;
    float destroyEffectDuration = 1.5f;
    bool spawnCollectibleOnDestroyed = true;
    std::vector<engine::Ref<Tile>> visibleTileList;
    engine::Ref<UnitAnimation> unitAnim;
    engine::Ref<UnitShieldControl> shieldControl;
    std::vector<engine::Ref<engine::Collider>> colliderList;  // gathered at creation
    std::vector<ObjectRef> glowObjList;                       // template
    std::vector<ObjectRef> thrusterObjList;                   // template
    std::vector<RendererRef> allRendererList;                 // template; the body renderers
    std::vector<RendererRef> weapRendererList;
    std::int32_t incendiaryRoundDmg = 2;
    bool shootSoundOnEachSO = false;
    ClipPtr weaponShootSound;
    ClipPtr weaponHitSound;

    // Set when the unit is destroyed or retreats: it takes no more damage, dies once, and
    // the battle-wide lookups skip it while its object still exists.
    bool leftBattle = false;
    bool hullDestroyed = false;  // hull down to 0; the death sequence may follow later

    // ---- Creation. ----
    // Muzzles, turret and rest rotations, colliders; the first frame takes the colliders off
    // the target layer.
    void OnCreate() override;
    void OnStart() override;

    // ---- Kind. ----
    bool IsMech() const;
    bool IsAssaultMech() const { return unitType == _UnitType::AssaultMech; }
    bool IsSupportMech() const { return unitType == _UnitType::SupportMech; }
    bool IsTacticalMech() const { return unitType == _UnitType::TacticalMech; }
    bool IsDrone() const { return unitType == _UnitType::Drone; }
    bool IsTurret() const { return unitType == _UnitType::Turret; }
    bool IsAISupportTurret() const;
    bool HasLeftBattle() const { return leftBattle || hullDestroyed; }

    // ---- Plain accessors. ----
    std::shared_ptr<KVUnit> GetKVUnit() const { return kvUnit.lock(); }
    std::int32_t GetDataID() const { return dataID; }
    void SetDataID(std::int32_t id) { dataID = id; }
    std::int32_t GetLevel() const { return level; }
    void SetLevel(std::int32_t lvl) { level = lvl; }
    std::int32_t GetSight() const { return sight; }
    bool IsOverWatching() const { return overwatching; }
    void Overwatch() { overwatching = true; }
    void Overwatch(bool flag) { overwatching = flag; }  // a saved battle's restore
    bool IsInAction() const { return inAction; }
    Tile* GetPreviousTile() const { return previousTile.Get(); }
    // The aim point, or the unit's own transform when it has none.
    engine::Transform* GetTargetT() const;
    glm::vec3 GetTargetTPos() const;
    float GetMoveAPCostToTile(Tile*) const { return 0.0f; }
    bool DisableAbilities() const { return false; }
    bool CanCounter(Unit*) const { return false; }
    // The unit's own colliders: they never block its own line of sight when it attacks.
    std::vector<engine::Collider*> GetColliderList() const;

    // ---- Stats: the base value with the aggregate effect's part. ----
    std::int32_t GetMoveRange() const;
    std::int32_t GetEffectiveMoveRange() const { return hasMoved ? 0 : GetMoveRange(); }
    std::int32_t GetAttackRange() const;
    float GetAttack() const;
    // Inside a suppression field the defend counts a quarter more.
    float GetDefend(bool inSuppressionF = false) const;
    float GetCritChance() const;
    float GetCritAChance() const { return activeKVEffect.critAModifier; }
    float GetInitiative() const;
    float GetDamageSHMin() const;
    float GetDamageSHMax() const;
    float GetDamageMin() const;
    float GetDamageMax() const;
    float GetHPPerTurn() const { return activeKVEffect.HPGain; }
    float GetEffHPGain() const { return activeKVEffect.HPGain; }
    float GetSHPerTurn() const { return activeKVEffect.SHGain; }
    float GetEffSHGain() const { return activeKVEffect.SHGain; }
    float GetARPerTurn() const { return 0.0f; }
    float GetEffARGain() const { return 0.0f; }
    float GetAPPerTurn() const { return 0.0f; }
    float GetEffAPGain() const { return 0.0f; }
    std::int32_t GetEffMoveRange() const { return activeKVEffect.moveRModifier; }
    std::int32_t GetEffAttackRange() const { return activeKVEffect.attackRModifier; }
    float GetEffAttack() const { return activeKVEffect.attackModifier; }
    float GetEffDefend() const { return activeKVEffect.defendModifier; }
    float GetEffCrit() const { return activeKVEffect.critModifier; }
    float GetEffCritA() const { return activeKVEffect.critAModifier; }
    float GetEffInitiative() const { return activeKVEffect.initiativeModifier; }
    float GetEffDamageMul() const { return activeKVEffect.dmgMultiplier; }
    float GetEffDamageMod() const { return activeKVEffect.dmgModifier; }
    float GetEffDamageSHMul() const { return activeKVEffect.dmgSHMultiplier; }
    float GetEffDamageSHMod() const { return activeKVEffect.dmgSHModifier; }
    // Ratios; 0 when the full value is 0 or less.
    float GetHPRatio() const;
    float GetSHRatio() const;
    float GetAPRatio() const;
    float GetARRatio() const;
    // How close a shot must come: the bubble's distance while the shield holds.
    float GetHitThreshold() const;

    // ---- Capabilities. ----
    bool IsStunned() const { return activeKVEffect.stun; }
    bool IsSHDisabled() const { return activeKVEffect.disableShield; }
    bool RapidFire() const { return activeKVEffect.rapidFire; }
    bool IsAbilitySuppressed() const { return activeKVEffect.crippled || activeKVEffect.hacked; }
    bool CanAttack() const;
    bool CanMove() const;
    bool CanUseAbilities() const;
    bool OutOfAmmo() const { return ammoFull >= 1 && ammo < 1; }
    bool CanReload() const { return ammoFull >= 1 && ammo < ammoFull; }

    // ---- Construction. ----
    // From a company mech in squad slot idx; icon mode mounts the weapon and paints only.
    void SetKVUnit(const std::shared_ptr<KVUnit>& mech, std::int32_t idx, bool forSetupIcon);
    // From a per-battle copy of a hostile template.
    void SetKVAIUnit(const KVUnitAI& kind);
    // The weapon's models on the rig's mounts and the muzzles they bring.
    void MountWeapon(const KVUnitWeapon& weapon);
    void SetupShootPointNShootSpacing(const KVUnitWeapon& weapon);
    // The shield bubble and damage-effect objects under the aim point.
    void SetupShieldNDmgEffect();
    void SetShieldControl(UnitShieldControl* shControl);
    // Paint: "_Color1" of the body and weapon renderers (with a darker "_Color2" when asked),
    // "_Color2" alone; nothing when a body renderer is missing. Glow parts take the glow colour.
    void SetMainColor(const glm::vec4& color, bool setAltColor);
    void SetAltColor(const glm::vec4& color);
    void SetGlowColor(const glm::vec4& color);
    // Takes the turret's and the barrel's current local rotations as their rest rotations.
    void SetDefaultRotation();

    // ---- Damage intake, restores and turn upkeep. ----
    // A finished attack. divertToBulwark marks an attack already diverted once.
    void ApplyAttack(AttackPtr attInstance, bool isOverwatch, bool divertToBulwark);
    void ApplyDamageSH(float dmg, const glm::vec3& hitPoint, bool critical, bool glance,
                       bool showOverlay);
    void ApplyDamage(float dmg, bool critical, bool glance, bool isOverwatch, bool showOverlay);
    void RestoreSH(float val, bool allowExceedValue);
    void RestoreHP(float val);
    void GainShieldEffect();
    // The Fail Safe defence follows the shield: on while it is empty, off while it holds.
    void CheckFailSafe();
    float GetDmgTakenThisTurn() const { return dmgTakenThisTurn; }
    void SetDmgTakenThisTurn(float val) { dmgTakenThisTurn = val; }
    float GetDmgLimitPerTurn() const;
    static std::int32_t GetCounterAttackBonus();
    glm::vec3 GetTextOverlayPos() const;
    // A floating battle text of this unit, at its text point or at `at`. A hostile the fog of
    // war hides shows none: the text would give away where it stands.
    void ShowText(const std::string& text, const glm::vec4& color) const;
    void ShowText(const glm::vec3& at, const std::string& text, const glm::vec4& color) const;
    void DisplayDamagedOverlay(float dmg, bool hull, bool critical, bool glance) const;
    void DisplayRestoreOverlay(float val, bool hull) const;
    // The start of the unit's faction turn; nothing while a saved battle is being restored.
    bool NewTurn();
    bool IsAllActionCompleted() const { return actionRemain < 1 || IsStunned(); }
    // Leaves the battle: at once off its tile, out of its faction and the effect ticking;
    // after the delay the hub hears of it and the object goes. Runs once.
    void Dead(float delay);

    // ---- Carried effects. ----
    void ApplyEffect(KVEffect eff);
    void UpdateActiveEffect();
    const KVEffect& GetActiveKVEffect() const { return activeKVEffect; }
    std::vector<KVEffect>& GetKVEffectList() { return kvEffectList; }
    // The status visual for a flag change: made on, destroyed off, kept otherwise.
    ObjectRef CheckSpawnEffectObj(bool flag1, bool flag2, const engine::Blueprint& sObj,
                                  const ObjectRef& dObj);
    void IterateEffect();
    void Reboot();
    void ClearSpecialAttackFlag();
    void CheckRemoveSuppression();
    void ClearAimCorrectionEffect();
    void CheckTactialAwarenessBonus();

    // Flags of the aggregate.
    bool IsImmuneToCrit() const { return activeKVEffect.immuneToCrit; }
    bool ForceEngage() const { return activeKVEffect.forceEngage; }
    bool ChargeShot() const { return activeKVEffect.chargeShot; }
    bool DamageBoost() const { return activeKVEffect.damageBoost; }
    bool LongShot() const { return activeKVEffect.longShot; }
    bool CripplingShot() const { return activeKVEffect.cripplingShot; }
    bool IonizedShot() const { return activeKVEffect.ionizedShot; }
    bool EMRound() const { return activeKVEffect.emRound; }
    bool ChainShot() const { return activeKVEffect.chainShot; }
    bool FocusFire() const { return activeKVEffect.focusFire; }
    bool AimShot() const { return activeKVEffect.aimShot; }
    bool ScatterShot() const { return activeKVEffect.scatterShot; }
    bool IncendiaryRound() const { return activeKVEffect.incendiaryRound; }
    bool SystemShock() const { return activeKVEffect.systemShock; }
    bool IsTagged() const { return activeKVEffect.tagged; }
    bool IsHacked() const { return activeKVEffect.hacked; }
    bool IsAided() const { return activeKVEffect.aid; }
    bool IsDefendHacked() const { return activeKVEffect.hackDefend; }
    bool IsAttackHacked() const { return activeKVEffect.hackAttack; }
    bool IsSystemShocked() const { return activeKVEffect.systemShocked; }
    bool IsShieldRecharging() const { return activeKVEffect.rechargeShield; }
    bool IsSignalLinked() const { return activeKVEffect.signalLink; }
    bool IsCrippled() const { return activeKVEffect.crippled; }
    bool HasCounterAttack() const { return activeKVEffect.counterAttack; }
    bool AimCorrection() const { return activeKVEffect.aimCorrection; }
    bool HasForceEngageTarget() const { return activeKVEffect.forceEngageID >= 0; }
    Unit* GetForceEngageTarget() const;
    // The caption of the unit's next attack.
    std::string GetAttackDesp() const;

    // ---- Abilities. ----
    const std::vector<std::shared_ptr<KVAbility>>& GetKVAbilityList() const {
        return kvAbilityList;
    }
    KVAbility* GetKVAbility(std::int32_t idx) const;
    // Empty when accepted; else the ability's refusal.
    std::string SelectKVAbility(std::int32_t idx);
    void ActivateKVAbility(Tile* targetTile, std::int32_t index);
    std::string KVAbilityTargetCheck(Tile* targetTile, std::int32_t index);
    void SetAttackWithAbilityIdx(std::int32_t idx) { attackWithAbilityIdx = idx; }
    std::int32_t GetAttackWithAbilityIdx() const { return attackWithAbilityIdx; }
    void AttackWithAbilityCallback(AttackPtr attInst);

    // Fog of war: with the fog on, a player unit (any unit with ignoreFaction) refreshes the
    // tiles it sees: those within its sight and its own, each judged again with the tiles it
    // saw before.
    void SetupFogOfWar(bool ignoreFaction);
    // Frees the old tile, stands on the new one, alerts hostiles close by and refreshes sight.
    void SetNewTile(Tile* targetTile);
    // Every tile seen at the last refresh is judged again by the fog; the argument is unused.
    void ClearVisibleTile(const std::vector<Tile*>& newList = {});
    // A hostile unit goes to the visible or the hidden layer with all its parts, by whether
    // the tile (its own when none) can be seen.
    void UpdateVisibility(Tile* newTile = nullptr);
    // A hostile on the hidden layer: not drawn, and nothing on screen may show where it is.
    bool IsHiddenByFog() const;

    // ---- Target colliders and the shield bubble. ----
    // The unit under attack puts its colliders on the target layer (30), the only layer shots
    // test; its bubble's collider counts only while the shield holds. Cleared back to 31.
    void SetAsCurrentAttackTarget();
    void ClearAsCurrentAttackTarget();
    // The colliders below root (not root's own), depth first, appended when not yet listed.
    static std::vector<engine::Ref<engine::Collider>> GetAllColliderInChild(
        engine::Transform* root, std::vector<engine::Ref<engine::Collider>> list);
    // A set-up tool: the renderers under the first child, without those on layer 8.
    void SetupMechRenderer();
    // The bubble ripples at the aim point (or the given point), collapsing when asked.
    void ShieldControlFlash(bool destroySH);
    void ShieldControlFlash(const glm::vec3& hitPoint, bool destroySH);
    // A shot landed with no attack attached: the bubble ripples while the shield holds.
    void DummyHit(const glm::vec3& hitPoint);
    // The hit picture of the ability riding on the unit's weapon attack, at the impact.
    void SpawnAttackWithAbilityEffect(const glm::vec3& hitPoint);
    void SetAnimation(UnitAnimation* unitAnimInstance);
    void DisableAnimation();

    // ---- Turning and aiming, one frame at a time until the motion has arrived. ----
    // Body and turret toward the point; the angle in degrees still to turn.
    float Rotate(const glm::vec3& tgtPos);
    // Which way the body is about to turn toward the tile (read by the thruster animation).
    void UpdateMoveState(Tile* tile);
    // Turret and barrel toward the target; true once aimed within the threshold in degrees.
    // The projectile (none for most callers) raises the barrel for an arcing shot.
    bool Aiming(Tile* tile, Unit* targetUnit, const ShootObject* so, float threshold);
    // True once turret and barrel are back at their rest rotations.
    bool RotateTurretToOrigin();

    // ---- Appearance. ----
    void DisableGlow();
    void SetThrusterObject(bool flag);
    // The weapon renderers, then the body renderers.
    std::vector<RendererRef> GetAllRenderer() const;

    // ---- Action sequences (timed routines on this unit). ----
    // The player's move: needs the lock clear and an action left; costs 1.
    void Move(Tile* targetTile, bool runRoutine);
    engine::Routine MoveRoutine(engine::Ref<Tile> targetTile);
    // The player's weapon attack: refused out of ammunition or actions; costs 2.
    void Attack(Unit* target, bool isCounter, bool chain);
    engine::Routine AttackRoutine(engine::Ref<Unit> target, bool isCounter, bool isOverWatch,
                                  bool chain);
    AttackPtr GetAttackInfo(Unit* target, bool isCounter, bool isOverWatch);
    // The hit report of an attack's last shot.
    void AttackHitCallback(const glm::vec3& hitPoint);
    // The attack animation's delay in seconds (0 without an animation).
    float PlayAttackAnimationNAudio(bool isMelee);
    // Makes a shot from the template at the muzzle and sends it off.
    void Shoot(const engine::Blueprint& so, engine::Transform* shootPoint, const glm::vec3& tgtPos,
               float hitTH, std::function<void(const glm::vec3&)> callback, Unit* tgtUnit,
               const ClipPtr& hitSound);
    // Overwatch: every watcher of another side that sees the mover fires once, in turn.
    engine::Routine TriggerOverWatch();
    bool CheckOverWatch(Unit* mover) const;
    engine::Routine AttackOverwatch(engine::Ref<Unit> mover);
    // Hands control back after a sequence; the flag is unused.
    void FinishAction(bool forcedEndTurn = false);
    static float GetDestroyDuration() { return 2.5f; }

    // Ability sequences, started by the ability's activation.
    engine::Routine AimRoutineAbility(engine::Ref<Tile> targetTile, std::int32_t abilityIndex);
    engine::Routine AttackRoutineAbility(engine::Ref<Tile> targetTile, engine::Ref<Unit> targetUnit,
                                         engine::Blueprint so, std::int32_t abilityIndex);
    void AbilityHitCallback(const glm::vec3& hitPoint);
    // Runs the ability's effect; the delay before the unit's action is finished.
    float KVAbilityHit(std::int32_t abilityIndex);
    engine::Routine DelayFinishAction(float delay, bool forcedEndTurn);

    // Death without a pickup; retreat off the field (kept as retreated, not lost).
    void SelfDestruct();
    void Retreat();
    // The sight refresh: the tiles within sight and the own tile.
    engine::Routine FogOfWarNewTile(bool ignoreFaction);
    // Three shield flashes 0.3 s apart with the recharge sound and effect.
    engine::Routine GainShieldEffectRoutine();

private:
    void AddAbility(_AbilityType type, bool isWeapon);
    // The removal walks: every effect that passes the test ends (callback) and goes.
    void RemoveEffects(const std::function<bool(const KVEffect&)>& test);
    engine::Routine DeadRoutine(float delay);
    engine::Routine RetreatRoutine();
    // The player's attack; false when it was refused.
    bool StartAttack(Unit* target, bool isCounter, bool chain);
};

}  // namespace Korvane
