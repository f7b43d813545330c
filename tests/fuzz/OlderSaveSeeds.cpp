// Writes the older save's fuzz seeds with the format's own writer: stores of the full
// mid-battle record and of smaller variations of it, each a stored-settings file.
#include "platform/Log.h"
#include "platform/Settings.h"
#include "save/KVSaveData.h"
#include "save/LegacyFormat.h"
#include "support/SaveRecords.h"
#include "tactics/units/KVEffect.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    engine::Log::SetEchoToStderr(false);
    // The writer's own settings folder, inside the seed folder.
    const std::filesystem::path config = folder / "config";
    // Set before any call into Settings, so that its file lands in the folder the copy below reads
    // from.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    std::filesystem::create_directories(config / "korvane");
    using Korvane::KVSaveData;
    using Korvane::LegacyFormat;
    // Clears the store before each record. Otherwise keys of the full record's extra units and
    // locations would stay behind in the smaller seeds.
    const auto write = [&](const char* name, const KVSaveData& r) {
        engine::Settings::DeleteAll();
        LegacyFormat::WriteCampaign(r, std::vector<bool>(r.SM_PoiList.size(), true), {});
        LegacyFormat::WriteBattle(r, 1);
        // Effects are saved one by one, each under a prefix made from its unit's instance ID and
        // its place in that unit's list.
        for (const auto& unit : r.B_UnitList)
            for (std::size_t k = 0; k < unit.effectList.size(); ++k)
                unit.effectList[k].Load().Save(
                    LegacyFormat::EffectPrefix(unit.instanceID, static_cast<std::int32_t>(k)));
        if (!engine::Settings::Save()) return false;
        std::error_code error;
        std::filesystem::copy_file(config / "korvane" / "settings.json", folder / name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        // The copy reports through the error code instead of throwing, so a failure becomes a
        // false result and exit code 1.
        return !error;
    };
    KVSaveData small = SaveRecords::FullRecord();
    small.B_UnitList.resize(2);
    small.SM_LocationList.resize(3);
    small.CM_CrewList.resize(1);
    small.SM_Hunter.reset();
    // Keeps the full record's lists and only turns the battle flags off, so the flags and the
    // lists disagree.
    KVSaveData calm = SaveRecords::FullRecord();
    calm.B_InBattle = false;
    calm.B_Started = false;
    const bool ok = write("full.json", SaveRecords::FullRecord()) && write("small.json", small) &&
                    write("calm.json", calm);
    // Runs after a failure too, so the working folder is not left among the seeds.
    std::filesystem::remove_all(config);
    return ok ? 0 : 1;
}
