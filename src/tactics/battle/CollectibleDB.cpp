/*
 * Loads the pickup catalogue asset and hands out a copy of its template list, or an empty list
 * after a warning.
 */
#include "tactics/battle/CollectibleDB.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Korvane {

std::vector<engine::Blueprint> CollectibleDB::Load() {
    const auto db = engine::Resources::FindAsset<CollectibleDB>(kPath);
    if (!db) {
        engine::Log::Warning("the pickup catalogue cannot be loaded; no pickup is placed");
        return {};
    }
    return db->collectibleList;
}

}  // namespace Korvane
