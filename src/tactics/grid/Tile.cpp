/*
 * Keeps the changing state of one grid cell: its occupant, fog, pickup, attackable hostiles and
 * effects. Visibility changes go through SetVisible, which keeps the fog object and the occupant's
 * layer in step, and a forced duration can hold the tile visible. Timed effects are kept in a list
 * and summed into activeEffect, which the getters read, so a change to the list needs a new sum.
 * EffectTracker is told when a tile gains or loses timed state.
 */
#include "tactics/grid/Tile.h"

#include "tactics/battle/Collectible.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/TileAStar.h"
#include "tactics/units/EffectTracker.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"

#include <algorithm>

namespace Korvane {

Tile::Tile() = default;
Tile::~Tile() = default;

void Tile::Init() {
    thisT = &GetTransform();
}

glm::vec3 Tile::GetPos() const {
    if (const engine::Transform* t = thisT.Get()) return t->Position();
    return GetTransform().Position();
}

glm::vec3 Tile::GetPosG() const {
    glm::vec3 p = GetPos();
    p.y = 0.0f;
    return p;
}

// Sets only this tile's reference. The unit's own tile and its layer are left alone, so the caller
// must keep both sides in agreement.
void Tile::SetUnit(Unit* u) {
    unit = u;
}

// ---- Fog of war ----------------------------------------------------------------------------

void Tile::SetVisible(bool flag) {
    if (forcedVisibleDuration.duration >= 1 && !flag) return;
    visible = flag;
    if (engine::Object* fog = fogOfWarObj.Get()) fog->SetActive(!visible);
    // Only the unit standing here at this moment changes layer; one that arrives later keeps its
    // layer until the next call.
    if (Unit* u = unit.Get())
        u->GetObject().SetLayerRecursively(flag ? Dravik::GetLayerUnit()
                                                : Dravik::GetLayerUnitInvisible());
}

void Tile::SetFogOfWarObj(engine::Transform* fogObjT) {
    if (!fogObjT) return;
    fogOfWarObj = &fogObjT->GetObject();
    fogObjT->SetPosition(GetPos());
    fogObjT->SetParent(GetTransform().Parent());
    // Multiplies the object's present scale, so passing the same fog object twice would scale it
    // twice.
    fogObjT->SetLocalScale(fogObjT->LocalScale() * GridManager::GetGridToTileSizeRatio());
}

void Tile::ForceVisible(std::int32_t dur) {
    if (!GameControl::EnableFogOfWar()) return;
    SetVisible(true);
    // Only a longer duration replaces the present one: a tile forced for 3 ignores 2 but takes 5.
    // A duration of 0 shows the tile without holding it visible.
    if (dur > forcedVisibleDuration.duration) {
        forcedVisibleDuration.duration = dur;
        forcedVisibleDuration.ResetTurnCounter();
        EffectTracker::TrackVisible(this);
    }
}

void Tile::IterateForcedVisibleDuration() {
    forcedVisibleDuration.Iterate();
    if (forcedVisibleDuration.duration < 1) {
        // Must follow the duration test, since SetVisible refuses to hide the tile while the
        // duration is at least 1.
        SetVisible(FogOfWar::CheckTileVisibility(this));
        EffectTracker::UntrackVisible(this);
    }
}

// ---- Neighbours and per-tile lists ---------------------------------------------------------

std::vector<Tile*> Tile::GetNeighbourList(bool walkableOnly) const {
    if (!aStar) return {};
    return aStar->GetNeighbourList(walkableOnly);
}

// The result is the tile's own list, filled through the grid manager, so the next call changes
// what an earlier caller still refers to. With no unit given and none on the tile it is empty.
const std::vector<Tile*>& Tile::SetupHostileInRange(Unit* srcUnit) {
    hostileInRangeList.clear();
    Unit* u = srcUnit ? srcUnit : unit.Get();
    if (u) GridManager::SetupHostileInRangeforTile(u, this);
    return hostileInRangeList;
}

void Tile::TriggerCollectible(Unit* u) {
    if (Collectible* c = collectible.Get()) {
        c->Trigger(u);
        collectible = nullptr;
    }
}

// ---- Effects -------------------------------------------------------------------------------

void Tile::ApplyEffect(const Effect& eff) {
    if (eff.duration <= 0) return;
    // Works on a copy, so Init leaves the caller's effect untouched. Applying the same effect
    // twice adds two entries, and their values add up.
    Effect added = eff;
    added.Init();
    effectList.push_back(added);
    UpdateActiveEffect();
    EffectTracker::Track(this);
}

void Tile::IterateEffectDuration() {
    bool removed = false;
    for (auto it = effectList.begin(); it != effectList.end();) {
        it->Iterate();
        if (it->Due()) {
            it = effectList.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    // If nothing ran out, the sum is still right and need not be rebuilt.
    if (!removed) return;
    if (!effectList.empty()) {
        UpdateActiveEffect();
    } else {
        activeEffect = Effect{};
        EffectTracker::Untrack(this);
    }
}

void Tile::UpdateActiveEffect() {
    // Starts from an empty effect so that a rebuild counts nothing twice: a fixed damage of 2 and
    // a timed one of 3 give 5, however often this runs.
    activeEffect = Effect{};
    AddToActiveEffect(fixedEffect);
    for (const Effect& e : effectList) AddToActiveEffect(e);
}

// Adds field by field and leaves durations out. A field newly added to Effect has no influence on
// tiles until it is summed here.
void Tile::AddToActiveEffect(const Effect& eff) {
    Effect& a = activeEffect;
    a.HPPerTurn += eff.HPPerTurn;
    a.APPerTurn += eff.APPerTurn;
    a.moveAPCost += eff.moveAPCost;
    a.attackAPCost += eff.attackAPCost;
    a.moveRange += eff.moveRange;
    a.attackRange += eff.attackRange;
    a.sight += eff.sight;
    a.damage += eff.damage;
    a.hitChance += eff.hitChance;
    a.dodgeChance += eff.dodgeChance;
    a.critChance += eff.critChance;
    a.critAvoidance += eff.critAvoidance;
    a.critMultiplier += eff.critMultiplier;
    a.stunChance += eff.stunChance;
    a.stunAvoidance += eff.stunAvoidance;
    a.stunDuration += eff.stunDuration;
    a.silentChance += eff.silentChance;
    a.silentAvoidance += eff.silentAvoidance;
    a.silentDuration += eff.silentDuration;
    a.flankingBonus += eff.flankingBonus;
    a.flankedModifier += eff.flankedModifier;
}

}  // namespace Korvane
