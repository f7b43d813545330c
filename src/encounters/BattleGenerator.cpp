#include "encounters/BattleGenerator.h"

#include "core/KVMath.h"
#include "core/KVUnit.h"
#include "core/KVUnitAI.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Korvane {

engine::Ref<BattleGenerator> BattleGenerator::instance;
std::vector<BattleGenerator::KindPtr> BattleGenerator::hostileList;
std::int32_t BattleGenerator::currentFaction = 0;
std::int32_t BattleGenerator::colorID = 0;

KORVANE_REGISTER_RESET(BattleGenerator) {
    BattleGenerator::instance = nullptr;
    BattleGenerator::hostileList.clear();
    BattleGenerator::currentFaction = 0;
    BattleGenerator::colorID = 0;
}

namespace {

const std::string kFacKey = "KVB_Gen_Fac";
const std::string kDifMulKey = "KVB_Gen_difMul";
const std::string kOddsKey = "KVB_Gen_UnitTypeOdds_";
const std::string kSeedKey = "KVB_RandSeedUnit";
// More odds than any battle passes: a larger stored count is damage.
constexpr std::int32_t kMaxStoredOdds = 16;
// A substitute is drawn among the candidates until one fits; this many misses in a row mean
// the weights leave it practically unreachable.
constexpr std::int32_t kMaxSubstituteDraws = 100000;

bool IsMine(const KVUnitAI& kind) {
    return kind.IsKamikaze();
}

bool IsSubstitute(const KVUnitAI& kind) {
    return !kind.IsTurret() && !kind.IsKamikaze();
}

void RemoveAt(std::vector<BattleGenerator::KindPtr>& candidates, std::vector<float>& weights,
              std::vector<std::int32_t>& allowance, std::size_t idx) {
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(idx));
    weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(idx));
    allowance.erase(allowance.begin() + static_cast<std::ptrdiff_t>(idx));
}

}  // namespace

// ---- Scene object and catalogue -------------------------------------------------------------

void BattleGenerator::OnCreate() {
    instance = this;
}

void BattleGenerator::OnStart() {
    PopulateUnitList();
}

void BattleGenerator::PopulateUnitList() {
    allUnitList.clear();
    allKVUnitList.clear();
    for (const engine::Ref<engine::Object>& root : {droneRoot, turretRoot}) {
        if (!root) continue;
        const engine::Transform& parent = root->GetTransform();
        for (int i = 0; i < parent.ChildCount(); ++i) {
            if (Unit* unit = parent.Child(i)->GetObject().GetComponent<Unit>())
                allUnitList.emplace_back(unit);
        }
    }
    for (std::size_t i = 0; i < allUnitList.size(); ++i)
        allKVUnitList.push_back(
            std::make_shared<KVUnitAI>(static_cast<std::int32_t>(i), allUnitList[i], -1));
    const auto n = static_cast<std::int32_t>(allKVUnitList.size());
    const auto& chassis = KVUnitManager::GetTemplateUnitList();
    for (std::size_t j = 0; j < chassis.size(); ++j) {
        const auto idx = static_cast<std::int32_t>(j);
        engine::Ref<Unit> tmpl = chassis[j] ? chassis[j]->unitTemplate : engine::Ref<Unit>();
        allKVUnitList.push_back(std::make_shared<KVUnitAI>(n + idx, tmpl, idx));
    }
}

// ---- Class-wide operations ------------------------------------------------------------------

void BattleGenerator::GenerateHostile(_Fac fac, float difMul,
                                      const std::vector<float>& unitTypeOdds) {
    std::int32_t idx = static_cast<std::int32_t>(fac);
    if (idx > 3) idx = engine::Random::Range(4, 12);
    GenerateHostile(idx, difMul, unitTypeOdds);
}

void BattleGenerator::GenerateHostile(std::int32_t fac, float difMul,
                                      const std::vector<float>& unitTypeOdds) {
    if (BattleGenerator* self = instance.Get()) {
        self->_GenerateHostile(fac, difMul, unitTypeOdds);
        return;
    }
    engine::Log::Warning("GenerateHostile: the scene has no hostile-force generator");
}

std::vector<BattleGenerator::KindPtr> BattleGenerator::GetHostileList() {
    if (hostileList.empty()) GenerateHostile(-1, 1.0f, {});
    return hostileList;
}

void BattleGenerator::ClearHostileList() {
    hostileList = {};
}

std::int32_t BattleGenerator::GetFactionIdx(_Fac fac) {
    const auto idx = static_cast<std::int32_t>(fac);
    if (idx >= 0 && idx <= 3) return idx;
    return engine::Random::Range(4, 12);
}

std::int32_t BattleGenerator::GetProgressStage(bool rand) {
    return MainControl::GetProgressStage(rand);
}

std::int32_t BattleGenerator::GetUnitCap(std::int32_t wonBattles) {
    if (wonBattles <= 2) return 3;
    if (wonBattles <= 4) return 4;
    if (wonBattles <= 12) return 5;
    if (wonBattles <= 22) return 6;
    if (wonBattles <= 35) return 7;
    return 8;
}

std::vector<BattleGenerator::KindPtr> BattleGenerator::GetUnitFilteredByFactionNStage(
    std::int32_t fac) {
    std::vector<KindPtr> out;
    for (const KindPtr& kind : allKVUnitList) {
        // Every entry takes its own stage draw, whatever its faction.
        const std::int32_t stage = GetProgressStage(true);
        if (kind->minStage > stage) continue;
        const std::vector<std::int32_t> bases = kind->GetBaseFaction();
        if (fac > 1 || std::find(bases.begin(), bases.end(), fac) != bases.end())
            out.push_back(kind);
    }
    if (out.empty()) return allKVUnitList;
    return out;
}

BattleGenerator::KindPtr BattleGenerator::GetDrone(std::int32_t fac) {
    BattleGenerator* self = instance.Get();
    if (!self) return nullptr;
    std::vector<KindPtr> drones;
    for (const KindPtr& kind : self->GetUnitFilteredByFactionNStage(fac))
        if (kind->GetUnitType() == _UnitType::Drone) drones.push_back(kind);
    if (drones.empty()) return nullptr;
    return drones[engine::Random::Range(0, static_cast<std::int32_t>(drones.size()))];
}

std::int32_t BattleGenerator::GenerateBonusValue(float wantedValue, std::int32_t unitLimit,
                                                 std::int32_t globalLimit, std::int32_t indLimit,
                                                 bool forceMax, bool forceHalf) {
    if (forceMax || forceHalf) {
        const float x = forceHalf ? wantedValue / 2.0f : wantedValue;
        const std::int32_t capped =
            KVMath::RoundHalfEven(std::min(x, static_cast<float>(unitLimit)));
        return std::min({capped, globalLimit, indLimit});
    }
    const std::int32_t n = std::min(KVMath::RoundHalfEven(wantedValue), unitLimit);
    const std::int32_t drawn = engine::Random::Range(0, n);
    return std::min(std::max(0, std::min(drawn, globalLimit)), indLimit);
}

// ---- Generation -----------------------------------------------------------------------------

bool BattleGenerator::ReadReplay(std::int32_t& fac, float& difMul, std::vector<float>& odds) {
    using engine::Settings;
    for (const std::string& key : {kFacKey, kDifMulKey, kOddsKey + "Count", kSeedKey}) {
        if (!Settings::HasKey(key)) {
            engine::Log::Warning("resumed battle: stored setting " + key +
                                 " is missing; the hostile force is generated afresh");
            return false;
        }
    }
    const float storedMul = Settings::GetFloat(kDifMulKey, 0.0f);
    const std::int32_t count = Settings::GetInt(kOddsKey + "Count", -1);
    if (!std::isfinite(storedMul) || storedMul <= 0.0f || count > kMaxStoredOdds) {
        engine::Log::Warning(
            "resumed battle: stored force settings are damaged; the hostile force is "
            "generated afresh");
        return false;
    }
    const auto state = engine::Random::ParseState(Settings::GetString(kSeedKey));
    if (!state || !engine::Random::SetState(*state)) {
        engine::Log::Warning(
            "resumed battle: the stored random state is refused; the hostile force is "
            "generated afresh");
        return false;
    }
    fac = Settings::GetInt(kFacKey, 0);
    difMul = storedMul;
    if (count >= 1) {
        odds.clear();
        for (std::int32_t i = 0; i < count; ++i)
            odds.push_back(Settings::GetFloat(kOddsKey + std::to_string(i), 0.5f));
    }
    return true;
}

void BattleGenerator::RecordGeneration(std::int32_t fac, float difMul,
                                       const std::vector<float>& odds) {
    using engine::Settings;
    Settings::SetInt(kFacKey, fac);
    Settings::SetFloat(kDifMulKey, difMul);
    Settings::SetInt(kOddsKey + "Count", static_cast<std::int32_t>(odds.size()));
    for (std::size_t i = 0; i < odds.size(); ++i)
        Settings::SetFloat(kOddsKey + std::to_string(i), odds[i]);
    engine::Random::InitState(engine::Random::Range(-999999, 999999));
    Settings::SetString(kSeedKey, engine::Random::StateToJson());
    // The battle is saved as soon as it runs; its resume needs these keys on disk.
    Settings::Save();
}

void BattleGenerator::_GenerateHostile(std::int32_t fac, float difMul,
                                       std::vector<float> unitTypeOdds) {
    colorID = fac;
    if (unitTypeOdds.empty()) unitTypeOdds = {1.0f, 0.0f, 0.0f, 1.0f};

    bool replay = false;
    if (MainControl::loadingBattle) replay = ReadReplay(fac, difMul, unitTypeOdds);
    // Without usable stored inputs a resumed battle gets a new force from the given inputs,
    // never an empty one.
    if (!replay) RecordGeneration(fac, difMul, unitTypeOdds);
    // Every draw from here on is part of the replay.
    if (unitTypeOdds.size() < 4) unitTypeOdds.resize(4, 0.0f);

    const std::int32_t unitCap = GetUnitCap(MainControl::GetTotalBattleCount());
    if (fac == -1) fac = 12;
    currentFaction = fac;

    std::vector<KindPtr> candidates = GetUnitFilteredByFactionNStage(fac);
    std::vector<float> weights;
    {
        std::vector<KindPtr> kept;
        for (const KindPtr& kind : candidates) {
            const auto type = static_cast<std::size_t>(
                std::min<std::int32_t>(3, static_cast<std::int32_t>(kind->GetUnitType())));
            const float weight = kind->oddsMultiplier * unitTypeOdds[type];
            if (weight <= 0.0f) continue;
            kept.push_back(kind);
            weights.push_back(weight);
        }
        candidates = std::move(kept);
    }
    if (candidates.empty()) engine::Log::Warning("List count is zero. No candidate for hostile");

    hostileList = {};
    const float budget = std::min(12.0f, engine::Random::Range(0.9f, 1.1f) * difMul *
                                             static_cast<float>(GetProgressStage(false) + 2));
    DrawUnits(candidates, weights, unitCap, budget);
    ReplaceSurplus(candidates, weights, true);
    ReplaceSurplus(candidates, weights, false);
    ApplyStatBonus(difMul);

    engine::Log::Info("Hostile force: faction " + std::to_string(currentFaction) + ", " +
                      std::to_string(hostileList.size()) + " units, budget " +
                      std::to_string(budget));
    for (const KindPtr& unit : hostileList)
        engine::Log::Info("  " + unit->name + "  hull " + std::to_string(unit->hull) + "  shield " +
                          std::to_string(unit->shield));
}

void BattleGenerator::DrawUnits(std::vector<KindPtr>& candidates, std::vector<float>& weights,
                                std::int32_t unitCap, float budget) {
    const std::int32_t wonBattles = MainControl::GetTotalBattleCount();
    // Allowances are spent per generation, so a resumed battle draws its saved force again.
    std::vector<std::int32_t> allowance;
    for (const KindPtr& kind : candidates) allowance.push_back(kind->limitPerBattle);

    float sum = 0.0f;
    std::int32_t mines = 0;
    while (sum < budget) {
        std::int32_t idx = MainControl::GetOption(weights);
        if (idx < 0) break;
        // Mines stay out of a young campaign's battles, unless nothing else can be fielded.
        if (wonBattles <= 1 && IsMine(*candidates[idx]) &&
            std::any_of(candidates.begin(), candidates.end(),
                        [](const KindPtr& k) { return !IsMine(*k); })) {
            while (idx < 0 || IsMine(*candidates[idx])) idx = MainControl::GetOption(weights);
        }
        const KindPtr& kind = candidates[idx];
        hostileList.push_back(kind->Clone());
        const float cost = std::max(0.1f * budget, kind->value);
        if (IsMine(*kind)) ++mines;
        allowance[idx] -= 1;
        if (allowance[idx] < 1) {
            RemoveAt(candidates, weights, allowance, static_cast<std::size_t>(idx));
            if (candidates.empty()) break;
        }
        sum += cost;
        // Mines do not count towards the cap.
        if (static_cast<std::int32_t>(hostileList.size()) - mines >= unitCap) break;
    }
}

void BattleGenerator::ReplaceSurplus(std::vector<KindPtr>& candidates, std::vector<float>& weights,
                                     bool turrets) {
    auto surplus = [turrets](const KindPtr& k) { return turrets ? k->IsTurret() : IsMine(*k); };
    auto tooMany = [&] {
        if (hostileList.empty()) return false;
        const auto n =
            static_cast<float>(std::count_if(hostileList.begin(), hostileList.end(), surplus));
        const float share = n / static_cast<float>(hostileList.size());
        return turrets ? share >= 0.5f : share > 0.4f;
    };
    // Without any candidate that is neither a turret nor a mine the units stay as drawn.
    if (std::none_of(candidates.begin(), candidates.end(),
                     [](const KindPtr& k) { return IsSubstitute(*k); }))
        return;
    const auto maxPasses = static_cast<std::int32_t>(hostileList.size() / 2 + 1);
    for (std::int32_t pass = 0; pass < maxPasses && tooMany(); ++pass) {
        for (std::size_t p = 0; p < hostileList.size(); ++p) {
            if (!surplus(hostileList[p])) continue;
            std::int32_t idx = -1;
            for (std::int32_t tries = 0; tries < kMaxSubstituteDraws; ++tries) {
                const std::int32_t pick = MainControl::GetOption(weights);
                if (pick >= 0 && IsSubstitute(*candidates[pick])) {
                    idx = pick;
                    break;
                }
            }
            if (idx < 0) return;  // keep the rest as drawn
            // A replacement spends no allowance. The unit that moves into p is looked at in the
            // next pass only.
            hostileList.push_back(candidates[idx]->Clone());
            hostileList.erase(hostileList.begin() + static_cast<std::ptrdiff_t>(p));
        }
    }
}

void BattleGenerator::ApplyStatBonus(float difMul) {
    const std::int32_t stage = GetProgressStage(false);
    const auto s = static_cast<float>(stage);
    std::int32_t shieldPool =
        KVMath::RoundHalfEven(difMul * s * 4.0f) - engine::Random::Range(1, 5);
    std::int32_t hullPool = KVMath::RoundHalfEven(difMul * s * 5.0f) - engine::Random::Range(1, 10);
    // The ceilings carry over to the next unit when a kind leaves them as they are.
    std::int32_t hullCeiling = 3 * stage;
    std::int32_t shieldCeiling = 2 * stage;

    for (std::size_t i = 0; i < hostileList.size(); ++i) {
        KVUnitAI& unit = *hostileList[i];
        unit.ModifyForDeployment(stage);
        unit.modifiedForDeployment = true;

        float hullWanted = 0.0f;
        float shieldWanted = 0.0f;
        std::int32_t hullLimit = 0;
        std::int32_t shieldLimit = 0;
        const auto hull = static_cast<float>(unit.hull);
        const auto shield = static_cast<float>(unit.shield);
        if (unit.IsMech()) {
            hullWanted = hull * 2.5f;
            hullLimit = 12;
            hullCeiling = 2 * stage + engine::Random::Range(0, 2);
            shieldWanted = shield * 2.0f;
            shieldLimit = 5;
            shieldCeiling = 2 * stage + engine::Random::Range(0, 2);
        } else if (unit.IsKamikaze()) {
            if (hullPool >= 1) {
                hullWanted = hull * 2.0f;
                hullLimit = 4;
                hullCeiling = stage + engine::Random::Range(0, 2);
                shieldCeiling = 0;
            }
        } else if (unit.IsDrone()) {
            hullWanted = hull * 2.0f;
            hullLimit = 12;
            hullCeiling = stage + engine::Random::Range(0, 2);
            shieldWanted = shield * 2.0f;
            shieldLimit = 3;
            shieldCeiling = stage + engine::Random::Range(0, 2);
        } else if (unit.IsTurret()) {
            hullWanted = hull * 3.0f;
            hullLimit = 12;
            hullCeiling = 2 * stage + engine::Random::Range(0, 2);
            shieldWanted = shield * 3.0f;
            shieldLimit = 6;
            shieldCeiling = 2 * stage + engine::Random::Range(0, 2);
        }

        if (shieldPool >= 1) {
            std::int32_t b =
                GenerateBonusValue(shieldWanted == 0.0f ? 2.0f : shieldWanted, shieldLimit,
                                   shieldPool, shieldCeiling, i <= 1, false);
            if (b == 1) b = 2;  // a single shield point is not worth a bubble
            unit.shield = b;
            shieldPool -= b;
        }
        if (hullPool >= 1) {
            const std::int32_t b =
                GenerateBonusValue(hullWanted, hullLimit, hullPool, hullCeiling, false, i >= 3);
            unit.hull += b;
            hullPool -= b;
        }
    }
}

}  // namespace Korvane
