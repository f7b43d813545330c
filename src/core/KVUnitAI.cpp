/*
 * Builds a hostile unit's statistics from its battle-unit template and turns that kind into
 * strengthened copies for one battle. Setup stores the template, picks the mech, drone or turret
 * numbers by the template's type and fits the weapon last. Clone then carries those numbers into a
 * fresh object and draws its abilities, and ModifyForDeployment raises the copy's attack and
 * defence. A copy shares the template with its kind but has its own numbers and ability list.
 * Clone and ModifyForDeployment both take from the shared random sequence, so an added, dropped or
 * reordered draw changes the units a stored seed gives.
 */
#include "core/KVUnitAI.h"

#include "core/KVMath.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "encounters/BattleGenerator.h"
#include "tactics/units/KVAbility.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace Korvane {

namespace {

// The numbers a drone's AI type gives it.
struct DroneRow {
    float value;
    float oddsMultiplier;
    std::int32_t attack;
    std::int32_t defend;
    std::int32_t initiative;
    bool noAttackRange;  // the mine has no attack range of its own
    float aiSurrenderScore;
    const char* desp;
};

// The numbers a turret's AI type gives it.
struct TurretRow {
    // The multiplier comes before the value here, the reverse of DroneRow. The rows are filled by
    // position, so {1.25, 1.2} means multiplier 1.25 and value 1.2, and swapping these two fields
    // would compile without complaint.
    float oddsMultiplier;
    float value;
    std::int32_t attack;
    std::int32_t defend;
    const char* desp;
};

// The rows are function statics: the returned pointer stays valid after the call and the caller
// must not free it. A type without a row gives null, which SetupDrone has to test before reading.
const DroneRow* FindDroneRow(_AIUnitType type) {
    static const DroneRow kDefault{0.8f, 1.5f, 75, 70, 72, false, 0.7f, "A generic combat drone."};
    static const DroneRow kKamikaze{
        0.15f,
        1.0f,
        0,
        20,
        40,
        true,
        0.4f,
        "A proximity mine that homes in on target and self destruct in a massive explosion."};
    static const DroneRow kSupportO{
        0.8f, 1.4f,
        70,   70,
        75,   false,
        0.7f, "A support drone specialize in offensive role with various offensive abilities."};
    static const DroneRow kSupportD{
        0.8f, 1.4f,
        60,   70,
        70,   false,
        0.7f, "A support drone specialize in defensive role with various defensive abilities."};
    switch (type) {
        case _AIUnitType::Default:
            return &kDefault;
        case _AIUnitType::Kamikaze:
            return &kKamikaze;
        case _AIUnitType::SupportO:
            return &kSupportO;
        case _AIUnitType::SupportD:
            return &kSupportD;
        default:
            return nullptr;
    }
}

const TurretRow* FindTurretRow(_AIUnitType type) {
    static const TurretRow kDefault{1.25f, 1.0f, 75, 30, "A common sentry turret."};
    static const TurretRow kSupportO{
        1.25f, 1.2f, 0, 30,
        "A offensive support turret that can apply a series of debuff to hostile unit."};
    static const TurretRow kSupportD{
        1.25f, 1.2f, 0, 30,
        "A defensive support turret that can apply buff and repair friendly unit."};
    static const TurretRow kSpawner{1.25f, 1.5f, 0, 30, "Deploy drones to the battle field"};
    switch (type) {
        case _AIUnitType::Default:
            return &kDefault;
        case _AIUnitType::SupportO:
            return &kSupportO;
        case _AIUnitType::SupportD:
            return &kSupportD;
        case _AIUnitType::Spawner:
            return &kSpawner;
        default:
            return nullptr;
    }
}

// The full hull of a template as a whole number, never below the kind's floor.
std::int32_t FullHull(const Unit& unit, float floor) {
    // The floor is applied before rounding down: with a floor of 4, a full hull of 3.2 gives 4 and
    // one of 6.8 gives 6.
    return static_cast<std::int32_t>(std::floor(std::max(floor, unit.HPFull)));
}

}  // namespace

KVUnitAI::KVUnitAI() = default;

KVUnitAI::KVUnitAI(std::int32_t ID, engine::Ref<Unit> unit, std::int32_t mechTemplateIdx) {
    Setup(ID, std::move(unit), mechTemplateIdx);
}

void KVUnitAI::Setup(std::int32_t newID, engine::Ref<Unit> unit, std::int32_t mechTemplateIdx) {
    if (newID >= 0) ID = newID;
    // The template has to be stored before anything below runs, because IsMech, IsDrone and
    // IsTurret read the type through it.
    unitTemplate = std::move(unit);
    abilityList.clear();
    const Unit* tmpl = unitTemplate.Get();
    if (!tmpl) return;  // a kind without a template keeps its defaults
    name = tmpl->unitName + " " + GetAITypeName(tmpl->aiType);
    limitPerBattle = tmpl->limitPerBattle;
    // SetupMech computes from minStage, so this assignment must stay ahead of the branches below.
    minStage = tmpl->minStage;

    // A mech template passed with index -1 matches none of the three branches: its statistics stay
    // as they were and it gets just the weapon and icon.
    if (mechTemplateIdx >= 0 && IsMech()) {
        SetupMech(mechTemplateIdx);
    } else if (IsDrone()) {
        SetupDrone(*tmpl);
    } else if (IsTurret()) {
        SetupTurret(*tmpl);
    }
    // Comes last because the weapon modifies the numbers already in place; run earlier, the attack
    // range it sets would be overwritten by the drone or turret setup.
    SetupWeapon();
}

void KVUnitAI::SetupMech(std::int32_t mechTemplateIdx) {
    // An enemy mech fields half the hull of the company's version of its chassis.
    if (const auto chassis = KVUnitManager::GetTemplateUnit(mechTemplateIdx)) {
        // Whole-number division, so an odd hull loses its half: 9 becomes 4. This block needs the
        // roster's templates to be built already; without them the lookup gives null and the mech
        // keeps its earlier hull, shield, attack and defence.
        hull = chassis->hull / 2;
        shield = chassis->shield;
        attack = chassis->attack;
        defend = chassis->defend;
        desp = chassis->desp;
    }
    mRange = 3;
    aiSurrenderScore = 0.12f;
    // With a minimum stage of 2 the multiplier is 2 * 0.15 + 1.0 = 1.3 and the value 1 * 0.15 +
    // 1.2 = 1.35.
    oddsMultiplier = static_cast<float>(minStage) * 0.15f + 1.0f;
    value = static_cast<float>(minStage - 1) * 0.15f + 1.2f;
}

void KVUnitAI::SetupDrone(const Unit& unit) {
    shield = 0;
    hull = FullHull(unit, 4.0f);
    mRange = unit.aiType == _AIUnitType::Kamikaze ? 2 : 4;
    const DroneRow* row = FindDroneRow(unit.aiType);
    if (!row) return;  // a spawner drone keeps the defaults
    value = row->value;
    oddsMultiplier = row->oddsMultiplier;
    attack = row->attack;
    defend = row->defend;
    initiative = row->initiative;
    if (row->noAttackRange) aRange = 0;
    aiSurrenderScore = row->aiSurrenderScore;
    desp = row->desp;
}

void KVUnitAI::SetupTurret(const Unit& unit) {
    hull = FullHull(unit, 6.0f);
    shield = 3;
    // Both ranges are cleared for every turret; one that can attack gets its attack range back
    // from the weapon in SetupWeapon.
    mRange = 0;
    aRange = 0;
    aiSurrenderScore = 0.1f;
    const TurretRow* row = FindTurretRow(unit.aiType);
    if (!row) return;  // a mine turret keeps the common values
    oddsMultiplier = row->oddsMultiplier;
    value = row->value;
    attack = row->attack;
    defend = row->defend;
    desp = row->desp;
}

void KVUnitAI::SetupWeapon() {
    const Unit* tmpl = unitTemplate.Get();
    if (!tmpl) return;
    // A template that cannot attack gets no weapon, so the damage bounds and attack range stay as
    // the kind's setup left them. The icon is taken in both cases.
    if (tmpl->aiCanAttack) {
        weapon = std::make_shared<KVUnitWeapon>(static_cast<std::int32_t>(tmpl->weaponType));
        weapon->ModifyUnit(*this);
    }
    icon = tmpl->iconSprite;
}

// ---- Kind -----------------------------------------------------------------------------------

_UnitType KVUnitAI::GetUnitType() const {
    const Unit* tmpl = unitTemplate.Get();
    return tmpl ? tmpl->unitType : _UnitType::Vehicle;
}

_AIUnitType KVUnitAI::GetAIType() const {
    const Unit* tmpl = unitTemplate.Get();
    return tmpl ? tmpl->aiType : _AIUnitType::Default;
}

std::vector<std::int32_t> KVUnitAI::GetBaseFaction() const {
    const Unit* tmpl = unitTemplate.Get();
    return tmpl ? tmpl->baseFaction : std::vector<std::int32_t>{};
}

bool KVUnitAI::IsMech() const {
    const _UnitType t = GetUnitType();
    return t == _UnitType::AssaultMech || t == _UnitType::SupportMech ||
           t == _UnitType::TacticalMech;
}

bool KVUnitAI::IsDrone() const {
    return GetUnitType() == _UnitType::Drone;
}

bool KVUnitAI::IsTurret() const {
    return GetUnitType() == _UnitType::Turret;
}

bool KVUnitAI::IsKamikaze() const {
    return IsDrone() && GetAIType() == _AIUnitType::Kamikaze;
}

bool KVUnitAI::IsSpawner() const {
    return IsTurret() && GetAIType() == _AIUnitType::Spawner;
}

std::string KVUnitAI::GetAITypeName(_AIUnitType type) {
    switch (type) {
        case _AIUnitType::Default:
            return "Default";
        case _AIUnitType::Kamikaze:
            return "Kamikaze";
        case _AIUnitType::SupportO:
            return "SupportO";
        case _AIUnitType::SupportD:
            return "SupportD";
        case _AIUnitType::Spawner:
            return "Spawner";
    }
    // Reached by a value outside the enumeration, which still gives a readable name. With no
    // default branch above, a compiler that warns about unhandled enumerators can point out a
    // newly added member.
    return std::to_string(static_cast<std::int32_t>(type));
}

// ---- Per-battle copies ----------------------------------------------------------------------

std::shared_ptr<KVUnitAI> KVUnitAI::Clone() const {
    // Starts from the defaults and copies field by field, without Setup, so no second weapon is
    // built: the weapon's effect travels in the damage and range numbers. A field added to the
    // class reaches the copies only when it is also copied here.
    auto copy = std::make_shared<KVUnitAI>();
    copy->ID = ID;
    copy->unitTemplate = unitTemplate;
    copy->name = name;
    copy->desp = desp;
    copy->limitPerBattle = limitPerBattle;
    copy->aiSurrenderScore = aiSurrenderScore;
    copy->attack = attack;
    copy->defend = defend;
    copy->initiative = initiative;
    copy->hull = hull;
    copy->shield = shield;
    copy->mRange = mRange;
    copy->aRange = aRange;
    copy->damageSHMin = damageSHMin;
    copy->damageSHMax = damageSHMax;
    copy->damageMin = damageMin;
    copy->damageMax = damageMax;

    if (IsKamikaze()) {
        // A mine always carries exactly its self-destruct charge; nothing is drawn for it.
        copy->abilityList.push_back(std::make_shared<KVAbility>(_AbilityType::SelfDestruct, false));
    } else {
        // The draw goes into the copy; the kind's own list stays empty, so one kind can be cloned
        // repeatedly with a different result each time.
        copy->AddAbility(GetAbilityCandidates(), 0, 0);
    }
    return copy;
}

std::vector<_AbilityType> KVUnitAI::GetAbilityCandidates() const {
    // AddAbility picks by position in these lists. Reordering or extending one changes which
    // ability the same random number selects, and with it the battle a stored seed rebuilds.
    switch (GetUnitType()) {
        case _UnitType::AssaultMech:
            return {_AbilityType::AuxShield, _AbilityType::Shockwave};
        case _UnitType::SupportMech:
            return {_AbilityType::HackDefend, _AbilityType::HackWeapon,
                    _AbilityType::RechargeShield};
        case _UnitType::TacticalMech:
            return {_AbilityType::ClusterBomb, _AbilityType::IonBomb, _AbilityType::CryogenBomb};
        case _UnitType::Turret:
            switch (GetAIType()) {
                case _AIUnitType::Default:
                    return {_AbilityType::ClusterBomb, _AbilityType::IonBomb,
                            _AbilityType::AuxShield};
                case _AIUnitType::SupportO:
                    return {_AbilityType::HackWeapon, _AbilityType::HackDefend};
                case _AIUnitType::SupportD:
                    return {_AbilityType::AidProtocol, _AbilityType::RechargeShield};
                case _AIUnitType::Spawner:
                    return {_AbilityType::SpawnDrone};
                default:
                    return {};
            }
        case _UnitType::Drone:
            switch (GetAIType()) {
                case _AIUnitType::Default:
                    return {_AbilityType::CryogenBomb};
                case _AIUnitType::Kamikaze:
                    return {_AbilityType::SelfDestruct};
                case _AIUnitType::SupportO:
                    return {_AbilityType::HackDefend, _AbilityType::HackWeapon};
                case _AIUnitType::SupportD:
                    return {_AbilityType::DroneRepair, _AbilityType::RechargeShield};
                default:
                    return {};
            }
        default:
            return {};
    }
}

std::vector<float> KVUnitAI::GetAbilityCountOdds(std::int32_t stage) {
    // One ability, two abilities, none: later stages field better-equipped hostiles.
    if (stage <= 1) return {0.5f, 0.0f, 0.0f};
    // The weight for two abilities grows against the weight for one: 1.25 times at stage 2, 2.5
    // times at stage 3, 15 times at stage 5 and 20 times from stage 6. The weight for none is 0 in
    // each row.
    if (stage == 2) return {1.0f, 1.25f, 0.0f};
    if (stage == 3) return {1.0f, 2.5f, 0.0f};
    if (stage == 4) return {0.75f, 5.0f, 0.0f};
    if (stage == 5) return {0.5f, 7.5f, 0.0f};
    return {0.5f, 10.0f, 0.0f};
}

void KVUnitAI::AddAbility(std::vector<_AbilityType> abTypeList, std::int32_t /*limitMin*/,
                          std::int32_t /*limitMax*/) {
    if (abTypeList.empty()) return;  // nothing to draw from, and so nothing is drawn
    const std::int32_t stage = BattleGenerator::GetProgressStage(true);
    const std::int32_t choice = MainControl::GetOption(GetAbilityCountOdds(stage));
    // The option is a position in the weights, not a count: 0 means one ability, 1 means two,
    // anything else none.
    const std::int32_t count = choice == 0 ? 1 : choice == 1 ? 2 : 0;
    // The second condition ends the loop when the candidates run out: a default drone has a single
    // candidate and gets one ability even when two were drawn.
    for (std::int32_t n = 0; n < count && !abTypeList.empty(); ++n) {
        const std::int32_t idx =
            engine::Random::Range(0, static_cast<std::int32_t>(abTypeList.size()));
        abilityList.push_back(std::make_shared<KVAbility>(abTypeList[idx], false));
        // The list is the method's own copy, so erasing the pick leaves the caller's list alone
        // and keeps a unit from getting the same ability twice.
        abTypeList.erase(abTypeList.begin() + idx);
    }
}

void KVUnitAI::ModifyForDeployment(std::int32_t progress) {
    // Progress 0 or below changes nothing and draws nothing.
    if (progress < 1) return;
    // At progress 2 above Easy, attack gains 3 to 8, then 0 to 3, then a flat 4, so 7 to 15 in
    // total; defence gains 2 to 6 plus 4, so 6 to 10. On Easy the gains are 3 to 8 and 2 to 6.
    const float p = static_cast<float>(progress);
    const bool easy = MainControl::OnEasy();
    // Attack first (its range, then the difficulty bonus), then defence: a rebuilt battle must
    // draw in this order to field the same hostiles.
    attack += RandRange(1.5f * p, 4.0f * p);
    attack += GetDifficultyBonus(0, 2 * progress);
    if (!easy) attack += 2 * progress;
    defend += RandRange(p, 3.0f * p);
    if (!easy) defend += 2 * progress;
}

std::int32_t KVUnitAI::RandRange(float min, float max) {
    // Rounding gives the two end values about half the chance of the inner ones: from 1 to 3, the
    // results 1 and 3 come up about a quarter of the time each and 2 about half.
    return KVMath::RoundHalfEven(engine::Random::Range(min, max));
}

std::int32_t KVUnitAI::GetDifficultyBonus(std::int32_t min, std::int32_t max) {
    // Easy skips the draw altogether, so the draws that follow take different numbers than on
    // other difficulties with the same seed.
    if (MainControl::OnEasy()) return 0;
    return engine::Random::Range(min, max);
}

}  // namespace Korvane
