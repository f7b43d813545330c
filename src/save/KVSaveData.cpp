#include "save/KVSaveData.h"

#include <cstdio>

namespace Korvane {

KVSaveData::KVSaveData(bool valid) {
    if (!valid) return;
    KV_SaveValid = true;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    KV_SaveTime = FormatSaveTime(local);
    SyncBasic();
    SyncQuestManager();
    SyncEncManager();
    SyncStarmap();
    SyncShop();
    SyncCrew();
    SyncUnitManager();
    SyncWorkShop();
    SyncBattle();
}

std::string KVSaveData::FormatSaveTime(const std::tm& local) {
    // The 12-hour clock reads 12 for the hours 0 and 12.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d, %02d/%02d/%04d", hour12, local.tm_min,
                  local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return text;
}

std::string KVSaveData::GetSavebaseInfo() const {
    return std::string("<B>") + (KV_Difficulty != 0 ? "Normal" : "Easy") + "</B>, <I>" +
           KV_SaveTime.value_or("") + "</I>";
}

void KVSaveData::Load() const {}

void KVSaveData::SyncBasic() {}
void KVSaveData::SyncQuestManager() {}
void KVSaveData::SyncEncManager() {}
void KVSaveData::SyncStarmap() {}
void KVSaveData::SyncShop() {}
void KVSaveData::SyncCrew() {}
void KVSaveData::SyncUnitManager() {}
void KVSaveData::SyncWorkShop() {}
void KVSaveData::SyncBattle() {}

}  // namespace Korvane
