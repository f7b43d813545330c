// libFuzzer target for the older save's reader: any bytes at all as the stored-settings file,
// read by every part of the older format's key catalogue into a record, must end without a
// crash, a hang or an outsized allocation, and with every list within its bounds.
#include "save/KVSaveData.h"
#include "save/LegacyFormat.h"

#include "platform/Log.h"
#include "platform/Settings.h"

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using Korvane::KVSaveData;
using Korvane::LegacyFormat;

// The sizes of the lists the readers fill: a sector of 20 locations, registries of 30 quests
// and 50 encounters, a battle of 8 units with 3 abilities each on 200 tiles.
constexpr std::size_t kLocations = 20, kQuests = 30, kEncounters = 50, kUnits = 8, kTiles = 200;

std::filesystem::path store;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A settings folder of the run's own, never the player's.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("korvane-older-save-fuzz-" + std::to_string(getpid()));
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::filesystem::create_directories(folder / "korvane");
    store = folder / "korvane" / "settings.json";
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(store, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Settings::Reload();
    if (!LegacyFormat::HasCampaign()) return 0;
    KVSaveData r(false);
    LegacyFormat::ReadCampaign(r, kQuests, kEncounters);
    Check(r.QM_QuestCount.size() == kQuests && r.ENC_EncListCount.size() == kEncounters);
    Check(r.QM_QuestIndex < static_cast<std::int32_t>(kQuests));
    for (const std::int32_t q : r.QM_AvaiQuestList) Check(q >= 0 && q < static_cast<int>(kQuests));
    for (const std::int32_t q : r.QM_CompletedQuestList)
        Check(q >= 0 && q < static_cast<int>(kQuests));
    r.SM_RandSeed = LegacyFormat::ReadMapSeed();
    r.GetSMRandSeed();
    LegacyFormat::ReadShip(r);
    LegacyFormat::ReadLocations(r, kLocations, kEncounters);
    Check(r.SM_LocationList.size() == kLocations);
    for (const auto& loc : r.SM_LocationList) Check(loc.jobEncID < static_cast<int>(kEncounters));
    LegacyFormat::ReadFloatingGroups(r);
    for (const auto& d : r.SM_DistressList)
        Check(!d.engaged || (d.engagedCivIdx >= 0 &&
                             static_cast<std::size_t>(d.engagedCivIdx) < r.SM_CivilianList.size() &&
                             d.engagedHosIdx >= 0 &&
                             static_cast<std::size_t>(d.engagedHosIdx) < r.SM_HostileList.size()));
    Check(LegacyFormat::ReadPoiAlwaysVisible(r.SM_PoiList.size()).size() == r.SM_PoiList.size());
    LegacyFormat::ReadShops(r, kLocations);
    for (const auto& shop : r.S_ShopList) {
        Check(shop.locID >= 0 && shop.locID < static_cast<int>(kLocations));
        Check(shop.itemIDList.size() <= 3);
    }
    LegacyFormat::ReadCrew(r);
    Check(r.CM_CrewList.size() <= static_cast<std::size_t>(LegacyFormat::kMaxCount));
    Check(r.CM_CrewInTraining >= -1 &&
          r.CM_CrewInTraining < static_cast<std::int32_t>(r.CM_CrewList.size()));
    LegacyFormat::ReadCompany(r);
    Check(r.UM_PUnitList.size() == 14 && r.UM_PCoreList.size() == 5);
    for (const std::int32_t slot : r.UM_LockedSlot) Check(slot == 3 || slot == 4);
    bool work = false, research = false;
    LegacyFormat::ReadWorkshop(r, work, research);
    Check(r.WS_WorkList.size() <= 4 && r.WS_ResearchList.size() <= 2);
    LegacyFormat::ReadBattle(r, kTiles, kUnits, [](std::int32_t id) -> std::optional<std::size_t> {
        if (id < 0 || id >= static_cast<std::int32_t>(kUnits)) return std::nullopt;
        return 3;
    });
    Check(r.B_UnitList.size() <= kUnits);
    for (const std::int32_t tile : r.B_ColletectaibleTileIdxList)
        Check(tile >= 0 && tile < static_cast<int>(kTiles));
    for (const auto& u : r.B_UnitList) Check(u.abCDList.size() <= 3);
    LegacyFormat::ReadSelectedUnitIdx();
    return 0;
}
