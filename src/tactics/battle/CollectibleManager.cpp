#include "tactics/battle/CollectibleManager.h"

#include "platform/Reset.h"

namespace Korvane {

engine::Ref<CollectibleManager> CollectibleManager::instance;

KORVANE_REGISTER_RESET(CollectibleManager) {
    CollectibleManager::instance = nullptr;
}

void CollectibleManager::Init() {
    instance = this;
}

void CollectibleManager::SpawnStartingItem() {}

float CollectibleManager::NewTurn() {
    return 0.0f;
}

void CollectibleManager::CollectAllItem() {}

void CollectibleManager::OnAIUnitDestroyed(Tile* /*tile*/, float /*chance*/) {}

}  // namespace Korvane
