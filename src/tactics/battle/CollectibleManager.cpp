#include "tactics/battle/CollectibleManager.h"

#include "tactics/grid/Tile.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <string>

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

void CollectibleManager::OnAIUnitDestroyed(Tile* tile, float chance) {
    engine::Log::Info("pickup chance " + std::to_string(chance) + " on tile " +
                      (tile ? std::to_string(tile->index) : std::string("none")) +
                      ": no pickup catalogue yet");
}

}  // namespace Korvane
