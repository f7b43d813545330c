/*
 * Shows the battlefield's markers: cursor, selection, tile highlights, area marker, fog and cover.
 * Init copies the templates once, and the static entry points go through Ready, so before Init
 * they have no effect on the markers. Tile lists are shown from pools in which marker i serves
 * tile i; Grow adds markers when a list is longer, and clearing only hides them for reuse. Showing
 * a list does not hide markers beyond its end, so clear the old list before showing a shorter one.
 */
#include "tactics/view/OverlayManager.h"

#include "tactics/battle/GameControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"

#include <glm/glm.hpp>

namespace Korvane {

engine::Ref<OverlayManager> OverlayManager::instance;

KORVANE_REGISTER_RESET(OverlayManager) {
    OverlayManager::instance = nullptr;
}

namespace {

// Where the area marker waits while no ability aims: far above the battle, out of sight.
constexpr glm::vec3 kOutOfSight{0.0f, 99999.0f, 0.0f};
constexpr float kRaise = 0.05f;  // cursor and selection sit just above the tile
constexpr float kGrowIn = 0.25f;

// Moves the marker before switching it on, so it does not appear at its old place and its enable
// handlers run at the new one.
void Place(engine::Transform* t, const glm::vec3& pos) {
    if (!t) return;
    t->SetPosition(pos);
    t->GetObject().SetActive(true);
}

void Hide(engine::Transform* t) {
    if (t) t->GetObject().SetActive(false);
}

}  // namespace

void OverlayManager::OnCreate() {
    instance = this;
}

void OverlayManager::OnStart() {
    Init();
}

// Null until Init has run, as the pools and copied markers do not exist before then.
OverlayManager* OverlayManager::Ready() {
    OverlayManager* self = instance.Get();
    return self && self->init ? self : nullptr;
}

// Returns null for an unset template, which callers must expect. The copy is parented to this
// manager.
engine::Transform* OverlayManager::Copy(const TransformRef& source, bool hide) {
    const engine::Transform* src = source.Get();
    if (!src) return nullptr;
    engine::Object& copy = engine::Object::Instantiate(src->GetObject(), &GetTransform());
    if (hide) copy.SetActive(false);
    return &copy.GetTransform();
}

void OverlayManager::Init() {
    if (init) return;
    init = true;
    thisT = &GetTransform();

    if (engine::Transform* aoe = Copy(aoeIndicator, false)) {
        // From here on aoeIndicator refers to the copy, so the template itself is never moved. The
        // area marker is put away by position instead of being switched off.
        aoe->SetPosition(kOutOfSight);
        aoeIndicator = aoe;
    }
    // The cursor and the selection keep their templates' looks until first used.
    cursorIndicatorF = Copy(hexCursorF, false);
    cursorIndicatorH = Copy(hexCursorH, false);
    selectIndicator = Copy(hexSelected, false);

    // Only successful copies are stored. A missing template therefore leaves its pool empty, and
    // showing that kind of marker does nothing.
    auto fill = [this](Pool& pool, const TransformRef& tmpl, int count) {
        for (int i = 0; i < count; ++i)
            if (engine::Transform* m = Copy(tmpl, true)) pool.emplace_back(m);
    };
    // The counts are only starting sizes, since ShowList grows a pool when needed.
    fill(deploymentIndicatorList, hexDeployment, 20);
    fill(moveableIndicatorList, hexMoveable, 20);
    fill(hostileIndicatorList, hexHostile, 10);
    fill(abRangeIndicatorList, hexAbRange, 20);
    fill(abTargetIndicatorList, hexAbTarget, 20);

    if (GameControl::EnableFogOfWar() && hexFogObj) {
        for (Tile* tile : GridManager::GetTileList()) {
            // One fog object per tile, created without this manager as parent and handed to its
            // tile.
            engine::Object& fog = engine::Object::Instantiate(hexFogObj->GetObject());
            fog.SetActive(true);
            tile->SetFogOfWarObj(&fog.GetTransform());
        }
    }

    if (GameControl::EnableCover()) {
        const float scale = GridManager::GetTileSize() * 0.5f;
        for (int i = 0; i < 5; ++i) {
            for (auto [pool, tmpl] : {std::pair{&coverOverlayHList, &coverOverlayH},
                                      std::pair{&coverOverlayFList, &coverOverlayF}}) {
                engine::Transform* m = Copy(*tmpl, true);
                if (!m) continue;
                // Half the tile size scales the template's own size, so a tile size of 2 leaves it
                // unchanged.
                m->SetLocalScale((*tmpl)->LocalScale() * scale);
                pool->emplace_back(m);
            }
        }
    }
}

// ---- Pools ---------------------------------------------------------------------------------

void OverlayManager::Grow(Pool& pool, std::size_t count) {
    // A copy of the first marker in its state of this moment.
    while (!pool.empty() && pool.size() < count) {
        engine::Transform* m = Copy(pool.front(), false);
        // Without this exit the loop would run forever once the first marker is gone, as the pool
        // could not grow.
        if (!m) return;
        pool.emplace_back(m);
    }
}

void OverlayManager::ShowList(Pool& pool, const std::vector<Tile*>& list, bool skipUnwalkable,
                              bool growIn) {
    Grow(pool, list.size());
    // Both bounds are needed: the pool stays shorter than the list when it has no marker to copy.
    for (std::size_t i = 0; i < list.size() && i < pool.size(); ++i) {
        Tile* tile = list[i];
        // A skipped tile leaves its marker as it was, so marker i always belongs to tile i.
        if (!tile || (skipUnwalkable && !tile->walkable)) continue;
        engine::Transform* m = pool[i].Get();
        Place(m, tile->GetPos());
        if (growIn && m) ScaleTransformUp(m, kGrowIn);
    }
}

void OverlayManager::HidePool(Pool& pool) {
    for (const TransformRef& m : pool) Hide(m.Get());
}

// ---- Cursor and selection ------------------------------------------------------------------

void OverlayManager::SetTileCursor(Tile* tile) {
    if (OverlayManager* self = Ready()) self->_SetTileCursor(tile);
}

void OverlayManager::_SetTileCursor(Tile* tile) {
    if (!tile) return;
    const glm::vec3 pos = tile->GetPos() + glm::vec3(0.0f, kRaise, 0.0f);
    engine::Transform* f = cursorIndicatorF.Get();
    engine::Transform* h = cursorIndicatorH.Get();
    if (f) f->SetPosition(pos);
    if (h) h->SetPosition(pos);
    // Both cursors are moved, but just one is shown: H over a unit of any faction other than 0, F
    // over faction 0 or an empty tile.
    const Unit* unit = tile->GetUnit();
    const bool hostile = unit && unit->factionID != 0;
    if (f) f->GetObject().SetActive(!hostile);
    if (h) h->GetObject().SetActive(hostile);
}

void OverlayManager::EnableTileCursor() {
    if (OverlayManager* self = instance.Get()) self->enableTileCursor = true;
}

void OverlayManager::DisableTileCursor() {
    // Goes through instance instead of Ready, because setting a flag needs no markers and so works
    // before Init too.
    if (OverlayManager* self = instance.Get()) self->enableTileCursor = false;
}

void OverlayManager::SelectUnit(Unit* unit) {
    if (OverlayManager* self = Ready()) self->_SelectUnit(unit);
}

void OverlayManager::_SelectUnit(Unit* unit) {
    // Without a unit or its tile the selection marker stays as it was; ClearSelection is what
    // hides it.
    if (!unit || !unit->tile) return;
    Place(selectIndicator.Get(), unit->tile->GetPos() + glm::vec3(0.0f, kRaise, 0.0f));
}

void OverlayManager::ClearSelection() {
    OverlayManager* self = Ready();
    if (!self) return;
    // Move and hostile markers go together with the selection, while deployment, ability and cover
    // markers stay.
    Hide(self->selectIndicator.Get());
    HidePool(self->moveableIndicatorList);
    HidePool(self->hostileIndicatorList);
}

// ---- Move, hostile and deployment ----------------------------------------------------------

void OverlayManager::ShowMoveableIndicator(const std::vector<Tile*>& list) {
    engine::Log::Info("_ShowMoveableIndicator");
    // Unwalkable tiles are not filtered here, so the list must already hold just the tiles to
    // mark.
    if (OverlayManager* self = Ready())
        self->ShowList(self->moveableIndicatorList, list, false, true);
}

void OverlayManager::ClearMoveableIndicator() {
    if (OverlayManager* self = Ready()) HidePool(self->moveableIndicatorList);
}

void OverlayManager::ShowHostileIndicator(const std::vector<Tile*>& list) {
    if (OverlayManager* self = Ready())
        self->ShowList(self->hostileIndicatorList, list, false, false);
}

void OverlayManager::ClearHostileIndicator() {
    if (OverlayManager* self = Ready()) HidePool(self->hostileIndicatorList);
}

void OverlayManager::RemoveHostileIndicator(Tile* tile) {
    OverlayManager* self = Ready();
    if (!self || !tile) return;
    const glm::vec3 pos = tile->GetPos();
    // Matches by exact position, which relies on ShowList placing hostile markers at GetPos()
    // without the kRaise offset. Raising those markers would stop them from being found here.
    for (const TransformRef& m : self->hostileIndicatorList)
        if (m && m->Position() == pos) Hide(m.Get());
}

void OverlayManager::ShowDeploymentIndicator(const std::vector<Tile*>& list) {
    if (OverlayManager* self = Ready())
        self->ShowList(self->deploymentIndicatorList, list, false, false);
}

void OverlayManager::ClearDeploymentIndicator() {
    if (OverlayManager* self = Ready()) HidePool(self->deploymentIndicatorList);
}

// ---- Abilities -----------------------------------------------------------------------------

void OverlayManager::ShowAbilityRangeIndicator(const std::vector<Tile*>& list) {
    if (OverlayManager* self = Ready())
        self->ShowList(self->abRangeIndicatorList, list, true, true);
}

void OverlayManager::ClearAbilityRangeIndicator() {
    if (OverlayManager* self = Ready()) HidePool(self->abRangeIndicatorList);
}

void OverlayManager::ShowAbilityTargetIndicator(const std::vector<Tile*>& list) {
    OverlayManager* self = Ready();
    if (!self) return;
    self->ShowList(self->abTargetIndicatorList, list, true, false);
    // The area marker goes to the last tile of the list, so the caller's order matters. A list of
    // one tile leaves the marker where it was, and ClearAbilityTargetIndicator sends it away.
    if (list.size() >= 2 && list.back())
        if (engine::Transform* aoe = self->aoeIndicator.Get())
            aoe->SetPosition(list.back()->GetPos());
}

void OverlayManager::ClearAbilityTargetIndicator() {
    OverlayManager* self = Ready();
    if (!self) return;
    HidePool(self->abTargetIndicatorList);
    if (engine::Transform* aoe = self->aoeIndicator.Get()) aoe->SetPosition(kOutOfSight);
}

// ---- Cover ---------------------------------------------------------------------------------

void OverlayManager::ShowCoverOverlay(Tile* tile) {
    if (OverlayManager* self = Ready()) self->_ShowCoverOverlay(tile);
}

void OverlayManager::_ShowCoverOverlay(Tile* tile) {
    if (!tile) return;
    const std::size_t n = tile->coverList.size();
    // A hex tile may have six entries against five markers made at the start: the pools grow
    // like the others, so every entry has its own marker.
    if (!coverOverlayFList.empty()) Grow(coverOverlayFList, n);
    if (!coverOverlayHList.empty()) Grow(coverOverlayHList, n);
    for (std::size_t i = 0; i < n; ++i) {
        const CoverSystem::Cover& c = tile->coverList[i];
        // A disabled entry leaves its markers untouched, so HideCoverOverlay has to come before
        // the overlay of another tile.
        if (!c.enabled) continue;
        Pool* pool = c.type == _CoverType::Full   ? &coverOverlayFList
                     : c.type == _CoverType::Half ? &coverOverlayHList
                                                  : nullptr;
        // Entry i uses marker i of the pool for its cover type. Any other type has no pool and
        // shows nothing.
        if (!pool || i >= pool->size()) continue;
        engine::Transform* m = (*pool)[i].Get();
        if (!m) continue;
        m->SetPosition(c.overlayPos);
        m->SetRotation(c.overlayRot);
        m->GetObject().SetActive(true);
    }
}

void OverlayManager::HideCoverOverlay() {
    OverlayManager* self = Ready();
    if (!self) return;
    HidePool(self->coverOverlayHList);
    HidePool(self->coverOverlayFList);
}

// ---- Grow-in -------------------------------------------------------------------------------

void OverlayManager::ScaleTransformUp(engine::Transform* targetT, float duration) {
    if (!targetT) return;
    StartRoutine(ScaleTransformRoutine(targetT, 0.0f, GridManager::GetTileSize(), duration));
}

// Takes the reference by value because the routine outlives the call that started it. The target
// is tested again after each wait, as it may be destroyed meanwhile.
engine::Routine OverlayManager::ScaleTransformRoutine(TransformRef targetT, float startVal,
                                                      float endVal, float dur) {
    if (!targetT) co_return;
    targetT->GetObject().SetActive(true);
    float progress = 0.0f;
    targetT->SetLocalScale(glm::vec3(startVal));
    while (progress < 1.0f) {
        if (!targetT) co_return;
        targetT->SetLocalScale(glm::vec3(startVal + (endVal - startVal) * progress));
        // A duration of 0.25 with a frame of 0.05 advances 0.2 per frame. A duration of zero or
        // less finishes after one frame instead of dividing by zero.
        progress += dur > 0.0f ? engine::Time::DeltaTime() / dur : 1.0f;
        co_await engine::NextFrame{};
    }
    // The loop ends before drawing progress 1, so the exact end size is set here.
    if (targetT) targetT->SetLocalScale(glm::vec3(endVal));
}

}  // namespace Korvane
