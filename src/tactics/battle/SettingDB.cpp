/*
 * Fetches the battle settings asset by its path; a missing asset and a failed lookup both end in a
 * logged null pointer.
 */
#include "tactics/battle/SettingDB.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Korvane {

std::shared_ptr<SettingDB> SettingDB::LoadDB() {
    if (!engine::Resources::HasAsset(kPath)) {
        engine::Log::Info("no object");
        return nullptr;
    }
    auto db = engine::Resources::FindAsset<SettingDB>(kPath);
    if (!db) engine::Log::Info("no object");
    return db;
}

}  // namespace Korvane
