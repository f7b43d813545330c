/*
 * Builds the battle's catalogue of pickup templates and places copies of them on free tiles. Every
 * placement ends in PlaceItemAtTile, which links tile and pickup and appends to activeItemList.
 * The turn, perk and drop spawns reach it through CreateRandomItem and CreateItem, which add the
 * spawn effect; the start set and a resumed battle call it directly. The static entry points work
 * on the shared instance and do nothing without one. InitItem must have filled itemList before
 * anything can be placed.
 */
#include "tactics/battle/CollectibleManager.h"

#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "presentation/ObjectPoolManager.h"
#include "tactics/battle/Collectible.h"
#include "tactics/battle/CollectibleDB.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <algorithm>

namespace Korvane {

engine::Ref<CollectibleManager> CollectibleManager::instance;

engine::Event<float> CollectibleManager::onCollectibleDroppedE;

KORVANE_REGISTER_RESET(CollectibleManager) {
    CollectibleManager::onCollectibleDroppedE.Clear();
    CollectibleManager::instance = nullptr;
}

namespace {

// A free tile is looked for by this many random draws over the whole grid.
constexpr int kTileDraws = 10;
// The start set never places more than this many, whatever the limit.
constexpr int kStartSetTries = 10;

CollectibleManager* Self() {
    return CollectibleManager::instance.Get();
}

// GetActiveItemList returns a reference, so its empty answer needs an object that outlives the
// call.
const std::vector<engine::Ref<Collectible>> kNone;

}  // namespace

// ---- Set-up ---------------------------------------------------------------------------------

void CollectibleManager::OnCreate() {
    if (!instance) instance = this;
}

void CollectibleManager::Init() {
    if (!instance) instance = this;
    InitItem();
    // The start set begins by clearing the grid, so it must not run in a resumed battle, where it
    // would destroy the restored pickups. The other branch only drops references whose pickup is
    // gone.
    if (generateCollectibleOnStart && !MainControl::loadingBattle)
        GenerateCollectible();
    else
        std::erase_if(activeItemList, [](const engine::Ref<Collectible>& c) { return !c; });
    if (spawnEffect) ObjectPoolManager::New(spawnEffect, 2);
}

void CollectibleManager::InitItem() {
    // The holder is made once and kept; later calls only filter its children again. It is inactive
    // so that the templates under it stay dormant, and placed copies are therefore switched on
    // explicitly.
    if (!templateRoot) {
        engine::Object& holder = engine::Object::Create("CollectibleTemplates", &GetTransform());
        holder.SetActive(false);
        templateRoot = &holder;
        for (const engine::Blueprint& bp : CollectibleDB::Load())
            if (bp) engine::Object::Instantiate(bp, &holder.GetTransform());
    }
    // Rebuilt from scratch on each call, so repeated calls add no duplicates and a changed
    // unavailableIDList takes effect.
    itemList.clear();
    const engine::Transform& holder = templateRoot->GetTransform();
    for (int i = 0; i < holder.ChildCount(); ++i) {
        Collectible* c = holder.Child(i)->GetObject().GetComponent<Collectible>();
        if (!c) continue;
        const auto& out = unavailableIDList;
        if (std::find(out.begin(), out.end(), c->templateID) == out.end()) itemList.emplace_back(c);
    }
}

void CollectibleManager::GenerateCollectible() {
    CollectibleManager* self = Self();
    if (!self) return;
    ClearAllActiveItem();
    self->InitItem();
    if (self->itemList.empty()) return;
    // The upper bound is exclusive and the halving drops the fraction: limit 4 draws from 2 to 4,
    // limit 5 from 2 to 5.
    const std::int32_t n =
        engine::Random::Range(self->activeItemLimit / 2, self->activeItemLimit + 1);
    for (int i = 0; i < std::min(n, kStartSetTries); ++i) {
        Tile* tile = self->GetRandomTile();
        if (!tile) return;
        const std::int32_t entry =
            engine::Random::Range(0, static_cast<std::int32_t>(self->itemList.size()));
        self->PlaceItemAtTile(entry, tile, -1);
    }
}

void CollectibleManager::ClearAllActiveItem() {
    CollectibleManager* self = Self();
    if (!self) return;
    for (const auto& c : self->activeItemList)
        if (Collectible* p = c.Get()) engine::Object::DestroyNow(&p->GetObject());
    self->activeItemList = {};
}

// ---- Placing --------------------------------------------------------------------------------

Tile* CollectibleManager::GetRandomTile() const {
    const std::vector<Tile*>& tiles = GridManager::GetTileList();
    if (tiles.empty()) return nullptr;
    // These are random draws, not a scan: on a crowded grid the result can be null even though a
    // free tile exists, so callers must handle null.
    for (int i = 0; i < kTileDraws; ++i) {
        Tile* t = tiles[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<std::int32_t>(tiles.size())))];
        if (t->walkable && !t->unit && !t->collectible) return t;
    }
    return nullptr;
}

Collectible* CollectibleManager::PlaceItemAtTile(std::int32_t entry, Tile* tile,
                                                 std::int32_t index) {
    if (entry < 0 || entry >= static_cast<std::int32_t>(itemList.size()) || !tile) return nullptr;
    const Collectible* tmpl = itemList[static_cast<std::size_t>(entry)].Get();
    if (!tmpl) return nullptr;
    engine::Object& obj = engine::Object::Instantiate(tmpl->GetObject(), &tile->GetTransform());
    // Turns the copy by a random whole step that fits the tile's shape: 0 to 270 degrees in steps
    // of 90 on squares, 0 to 300 in steps of 60 otherwise.
    const bool square = tile->type == _TileType::Square;
    const float turn =
        static_cast<float>(engine::Random::Range(0, square ? 4 : 6)) * (square ? 90.0f : 60.0f);
    obj.GetTransform().SetPosition(tile->GetPos());
    obj.GetTransform().SetEulerAngles({0.0f, turn, 0.0f});
    obj.SetActive(true);
    Collectible* item = obj.GetComponent<Collectible>();
    tile->collectible = item;
    item->tileIndex = tile->index;
    activeItemList.emplace_back(item);
    if (index >= 0) item->templateID = index;
    return item;
}

void CollectibleManager::CreateItem(Tile* tile, std::int32_t index) {
    // The index serves both as the entry to copy and as the copy's templateID. A refused placement
    // shows no effect.
    if (!PlaceItemAtTile(index, tile, index)) return;
    if (!spawnEffect) return;
    ObjectPoolManager::Spawn(spawnEffect, tile->GetPos(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                             autoDestroySpawnEffect ? spawnEffectDuration : 0.0f);
}

bool CollectibleManager::CreateRandomItem(Tile* tile) {
    if (itemList.empty()) return false;
    CreateItem(tile, engine::Random::Range(0, static_cast<std::int32_t>(itemList.size())));
    return true;
}

// ---- Spawns ---------------------------------------------------------------------------------

void CollectibleManager::SpawnStartingItem() {
    CollectibleManager* self = Self();
    if (!self || !KVCrewManager::HasScrounger()) return;
    const std::int32_t count = MainControl::GetOption(std::vector<float>{1.0f, 0.5f, 0.25f});
    for (std::int32_t i = 0; i < count; ++i)
        if (Tile* tile = self->GetRandomTile()) self->CreateRandomItem(tile);
}

float CollectibleManager::NewTurn() {
    CollectibleManager* self = Self();
    if (!self || !self->generateInGame) return 0.0f;
    const auto onGrid = [self] { return static_cast<std::int32_t>(self->activeItemList.size()); };
    if (onGrid() >= self->activeItemLimit) return 0.0f;
    bool created = false;
    for (std::int32_t i = 0; i < self->spawnPerTurn; ++i) {
        // The limit is tested again before each attempt: with limit 4 and 3 on the grid, a first
        // success ends the loop even if spawnPerTurn is 2.
        if (onGrid() >= self->activeItemLimit) break;
        if (engine::Random::Value() > self->spawnChance) continue;
        Tile* tile = self->GetRandomTile();
        if (!tile) continue;
        // The call stands left of || so that it runs even when an earlier attempt already
        // succeeded.
        created = self->CreateRandomItem(tile) || created;
    }
    if (!created) return 0.0f;
    GameControl::DisplayMessage("New Collectible!");
    return 2.0f;
}

void CollectibleManager::OnAIUnitDestroyed(Tile* tile, float /*chance*/) {
    CollectibleManager* self = Self();
    if (!self || !tile || tile->collectible) return;
    engine::Log::Info("pickup drop on tile " + std::to_string(tile->index));
    self->StartRoutine(self->DropOnTile(tile));
}

// The tile is held as a Ref across the wait, so one destroyed meanwhile shows up as null instead
// of a dangling pointer.
engine::Routine CollectibleManager::DropOnTile(engine::Ref<Tile> tile) {
    co_await engine::WaitSeconds{1.0};
    // Another pickup may have landed on the tile during the wait: a tile holds one at most.
    Tile* t = tile.Get();
    if (!t || t->collectible) co_return;
    if (!CreateRandomItem(t)) co_return;
    onCollectibleDroppedE.Raise(0.75f);
}

// ---- Taking, saving and resuming ------------------------------------------------------------

void CollectibleManager::CollectAllItem() {
    CollectibleManager* self = Self();
    if (!self) return;
    // Walks a copy, because a pickup that is taken can leave activeItemList through RemoveItem,
    // which would invalidate iteration over the list itself.
    for (const auto& c : std::vector<engine::Ref<Collectible>>(self->activeItemList))
        if (Collectible* p = c.Get()) p->Trigger(nullptr);
    self->activeItemList = {};
}

// Hands out the live list, not a copy: placing or removing a pickup can invalidate a caller's
// iterators.
const std::vector<engine::Ref<Collectible>>& CollectibleManager::GetActiveItemList() {
    const CollectibleManager* self = Self();
    return self ? self->activeItemList : kNone;
}

void CollectibleManager::LoadItemAtTile(std::int32_t index, Tile* tile) {
    CollectibleManager* self = Self();
    if (!self) return;
    // Placement can precede Init, so the catalogue is built on demand. CreateItem is bypassed, so
    // a restored pickup shows no spawn effect.
    if (!self->templateRoot) self->InitItem();
    self->PlaceItemAtTile(index, tile, index);
}

void CollectibleManager::TriggerCollectible(Collectible* item) {
    if (CollectibleManager* self = Self()) self->RemoveItem(item);
}

// Also sweeps out references to pickups already gone, which would otherwise count towards
// activeItemLimit.
void CollectibleManager::RemoveItem(Collectible* item) {
    std::erase_if(activeItemList,
                  [item](const engine::Ref<Collectible>& c) { return !c || c.Get() == item; });
}

}  // namespace Korvane
