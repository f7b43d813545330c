#pragma once

#include "core/_Fac.h"

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Korvane {

class KVUnitAI;
class Unit;

// The hostile-force generator of the battles that encounters start: one object of the game
// scene. On its first frame it builds its catalogue of hostile kinds (the drone and turret
// templates under its roots, then every mech chassis); a generation draws kinds by faction,
// stage and unit-type odds until a value budget or a unit cap is reached, replaces surplus
// turrets and mines, raises the units by the campaign stage and keeps the result as the hostile
// list that the battle deploys. Each new generation stores its inputs and its random state in
// the stored settings, so that a battle resumed from a save draws the same force again.
//
// Hostile faction index: 0 to 3 the world's factions, 4 to 11 the independent hostiles that
// _Fac::Rand stands for, 12 a force generated without a faction.
class BattleGenerator : public engine::Component {
public:
    using KindPtr = std::shared_ptr<KVUnitAI>;

    static engine::Ref<BattleGenerator> instance;
    static std::vector<KindPtr> hostileList;
    static std::int32_t currentFaction;
    static std::int32_t colorID;  // the faction as last passed in; nothing reads it

    // Generation. Odds are indexed by unit type: 0 drones, 1 vehicles, 2 turrets, 3 mechs of
    // every kind; an empty list stands for (1, 0, 0, 1) and a short one is padded with 0. The
    // _Fac form turns Rand into a random independent faction; the int form keeps the index.
    // Nothing is generated while the scene has no generator.
    static void GenerateHostile(_Fac fac, float difMul, const std::vector<float>& unitTypeOdds);
    static void GenerateHostile(std::int32_t fac, float difMul,
                                const std::vector<float>& unitTypeOdds);
    void _GenerateHostile(std::int32_t fac, float difMul, std::vector<float> unitTypeOdds);

    // The force to deploy; an empty list is first filled with a force without a faction.
    static std::vector<KindPtr> GetHostileList();
    static void ClearHostileList();
    static std::int32_t GetCurrentFaction() { return currentFaction; }
    static std::int32_t GetColorID() { return colorID; }

    // 0 to 3 unchanged, anything else a random index from 4 to 11.
    static std::int32_t GetFactionIdx(_Fac fac);
    // The campaign's progress stage, with its random spread when rand is true; the stage that
    // the generated hostiles are measured against.
    static std::int32_t GetProgressStage(bool rand);
    // The unit cap of a campaign with this many won battles: 3 to 8.
    static std::int32_t GetUnitCap(std::int32_t wonBattles);

    // The catalogue entries a faction may field at the stage (one stage draw per entry); the
    // whole catalogue when none passes. Only the Federation and the Alliance keep to their own
    // base factions.
    std::vector<KindPtr> GetUnitFilteredByFactionNStage(std::int32_t fac);
    // A random drone kind of a faction for the drone-spawning ability; none when it has none.
    static KindPtr GetDrone(std::int32_t fac);
    // One unit's stat bonus, bounded by its kind's limit, the pool left and its ceiling.
    static std::int32_t GenerateBonusValue(float wantedValue, std::int32_t unitLimit,
                                           std::int32_t globalLimit, std::int32_t indLimit,
                                           bool forceMax, bool forceHalf);

    // The steps of a generation on the hostile list, also callable alone: draw until the
    // budget or the cap; replace turrets (a share of half or more) or mines (above 0.4) by
    // candidates that are neither, keeping the units when no such candidate exists; raise hull
    // and shield from the stage's pools.
    static void DrawUnits(std::vector<KindPtr>& candidates, std::vector<float>& weights,
                          std::int32_t unitCap, float budget);
    static void ReplaceSurplus(std::vector<KindPtr>& candidates, std::vector<float>& weights,
                               bool turrets);
    static void ApplyStatBonus(float difMul);

    void OnCreate() override;
    void OnStart() override;
    // Builds the catalogue from the roots' direct children and the roster's chassis templates.
    void PopulateUnitList();

    // Scene data: the parents of the drone and turret templates (the vehicle and mech roots are
    // kept for the scene but not read).
    engine::Ref<engine::Object> droneRoot;
    engine::Ref<engine::Object> vehicleRoot;
    engine::Ref<engine::Object> mechRoot;
    engine::Ref<engine::Object> turretRoot;
    std::vector<engine::Ref<Unit>> allUnitList;
    std::vector<KindPtr> allKVUnitList;

private:
    // The stored inputs of the battle being resumed, with the random state installed; false
    // (and logged) when a key is missing or damaged.
    static bool ReadReplay(std::int32_t& fac, float& difMul, std::vector<float>& odds);
    static void RecordGeneration(std::int32_t fac, float difMul, const std::vector<float>& odds);
};

}  // namespace Korvane
