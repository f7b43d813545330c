/*
 * Keeps three battle-wide lists of units, one each for draw-fire, bulwark and suppression-field
 * effects, and answers which unit draws or takes an attack and whether a unit stands in a field.
 * The Add and Remove methods only edit the lists. Each lookup first purges empty references and
 * units that have left the battle, and only then dereferences what remains. The lists are static,
 * so all instances share them, and OnCreate empties them for the next battle.
 */
#include "tactics/units/KVAbilityManager.h"

#include "tactics/grid/GridManager.h"
#include "tactics/units/Unit.h"

#include "platform/Random.h"
#include "platform/Reset.h"

#include <algorithm>
#include <limits>

namespace Korvane {

KVAbilityManager::UnitList KVAbilityManager::drawFireList;
KVAbilityManager::UnitList KVAbilityManager::bulwarkList;
KVAbilityManager::UnitList KVAbilityManager::supressionList;

// Static lists outlive any component instance, so this reset empties them without needing one.
KORVANE_REGISTER_RESET(KVAbilityManager) {
    KVAbilityManager::drawFireList.clear();
    KVAbilityManager::bulwarkList.clear();
    KVAbilityManager::supressionList.clear();
}

namespace {

// Erases one entry at most, so a unit registered by two effects stays listed until both have
// ended. A unit that is not listed, perhaps because a purge already dropped it, is no error.
void RemoveFirst(KVAbilityManager::UnitList& list, const Unit* unit) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [unit](const engine::Ref<Unit>& u) { return u.Get() == unit; });
    if (it != list.end()) list.erase(it);
}

// Drops the units that have left the battle; their effects went with them without running
// their end callbacks.
void Purge(KVAbilityManager::UnitList& list) {
    std::erase_if(list, [](const engine::Ref<Unit>& u) { return !u || u->HasLeftBattle(); });
}

bool Contains(const KVAbilityManager::UnitList& list, const Unit* unit) {
    return std::any_of(list.begin(), list.end(),
                       [unit](const engine::Ref<Unit>& u) { return u.Get() == unit; });
}

// A unit off the grid is out of everyone's reach.
std::int32_t Distance(const Unit& a, const Unit& b) {
    const std::int32_t d = GridManager::GetDistance(a.tile.Get(), b.tile.Get(), false);
    // Without this mapping a negative distance would pass the "<= 2" and "<= 1" tests and win as
    // the nearest.
    return d < 0 ? std::numeric_limits<std::int32_t>::max() : d;
}

}  // namespace

void KVAbilityManager::OnCreate() {
    drawFireList.clear();
    bulwarkList.clear();
    supressionList.clear();
}

void KVAbilityManager::AddDrawFire(Unit* unit) {
    drawFireList.emplace_back(unit);
}
void KVAbilityManager::RemoveDrawFire(Unit* unit) {
    RemoveFirst(drawFireList, unit);
}
void KVAbilityManager::AddBulwark(Unit* unit) {
    bulwarkList.emplace_back(unit);
}
void KVAbilityManager::RemoveBulwark(Unit* unit) {
    RemoveFirst(bulwarkList, unit);
}
void KVAbilityManager::AddSupression(Unit* unit) {
    supressionList.emplace_back(unit);
}
void KVAbilityManager::RemoveSupression(Unit* unit) {
    RemoveFirst(supressionList, unit);
}

Unit* KVAbilityManager::GetDrawFire(Unit* unit) {
    Purge(drawFireList);
    if (drawFireList.empty() || !unit) return nullptr;
    // A lone carrier is returned without measuring, even if it has no distance to the unit.
    if (drawFireList.size() == 1) return drawFireList.front().Get();
    Unit* nearest = nullptr;
    std::int32_t best = 0;
    for (const engine::Ref<Unit>& u : drawFireList) {
        const std::int32_t d = Distance(*u, *unit);
        // The strict comparison keeps the earlier entry on a tie: distances 3, 2, 2 give the
        // second unit. Factions are not compared here.
        if (!nearest || d < best) {
            nearest = u.Get();
            best = d;
        }
    }
    return nearest;
}

Unit* KVAbilityManager::GetBulwarkUnit(Unit* unit) {
    Purge(bulwarkList);
    if (bulwarkList.empty() || !unit || Contains(bulwarkList, unit)) return nullptr;
    std::vector<Unit*> eligible;
    for (const engine::Ref<Unit>& u : bulwarkList)
        if (u->factionID == unit->factionID && Distance(*u, *unit) <= 2)
            eligible.push_back(u.Get());
    if (eligible.empty()) return nullptr;
    // The result is used directly as an index, so this relies on Range excluding its upper bound:
    // three eligible units give 0, 1 or 2.
    const std::int32_t pick = engine::Random::Range(0, static_cast<std::int32_t>(eligible.size()));
    return eligible[static_cast<std::size_t>(pick)];
}

bool KVAbilityManager::InSupressionField(Unit* unit) {
    Purge(supressionList);
    if (supressionList.empty() || !unit) return false;
    // Tested before any distance, so a carrier counts as inside its own field even when it is off
    // the grid.
    if (Contains(supressionList, unit)) return true;
    return std::any_of(supressionList.begin(), supressionList.end(),
                       [unit](const engine::Ref<Unit>& u) { return Distance(*u, *unit) <= 1; });
}

}  // namespace Korvane
