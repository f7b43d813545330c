// Writes the fuzz run's seed corpus with the game's own writer: the empty-slot record, a full
// mid-battle record and smaller variations of it.
#include "platform/Files.h"
#include "save/SaveLoad.h"
#include "support/SaveRecords.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    using Korvane::KVSaveData;
    // Turns the record into bytes and writes them under the given name in the seed folder; false
    // means the file could not be written.
    const auto write = [&](const char* name, const KVSaveData& record) {
        return engine::Files::WriteAll(folder / name, Korvane::SaveLoad::Serialise(record));
    };
    KVSaveData small = SaveRecords::FullRecord();
    small.B_UnitList.resize(2);
    small.SM_LocationList.resize(3);
    small.CM_CrewList.resize(1);
    small.SM_Hunter.reset();
    // Built up from the empty record rather than cut down from the full one, with five cores and
    // 14 unit entries so that the company's lists are not empty.
    KVSaveData noBattle(false);
    noBattle.KV_SaveValid = true;
    noBattle.KV_SaveTime = "12:00, 01/01/2025";
    noBattle.UM_PCoreList.assign(5, {true, false});
    noBattle.UM_PUnitList.resize(14);
    noBattle.UM_PUnitList[0].ID = -1;
    // Stops at the first failed write, and later seeds are then not written.
    const bool ok = write("empty.save", KVSaveData(false)) &&
                    write("full.save", SaveRecords::FullRecord()) && write("small.save", small) &&
                    write("nobattle.save", noBattle);
    return ok ? 0 : 1;
}
