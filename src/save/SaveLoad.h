#pragma once

#include "save/KVSaveData.h"
#include "save/SaveSlot.h"

#include "platform/FileWriter.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/nrbf/NrbfWriter.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Korvane {

// The file layer under the save facade: slot numbers to file names, writing the campaign
// record to a slot file and reading it back, and the questions the slot screens ask. A slot
// file holds exactly one MS-NRBF stream of one KVSaveData. A missing, truncated, damaged or
// foreign file reads as an empty slot, with a log line for anything but a missing file.
class SaveLoad {
public:
    // The library name under which the record's classes are written; any name is read.
    static constexpr std::string_view kLibrary = "Korvane";
    // Slot files larger than this are not read at all (nor written): a long campaign's record
    // stays far below 100 kB, and this keeps the reader's memory for a hostile file small.
    // Bytes after the stream's end record count towards it.
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    // The current record: the one built by the last save or read by the last load or wipe;
    // none before the first.
    static std::optional<KVSaveData> data;
    // The record a successful load read, kept apart from `data` so that a save during start-up
    // (before the star map or a resumed battle took its part) cannot change what the later
    // restore steps read. Dropped once every restore step of the loaded campaign has run.
    static std::optional<KVSaveData> restoreSource;

    // "SaveDefault" for the automatic slot and any number that is no manual slot, else "Save"
    // and the slot's number ("Save1" to "Save6").
    static std::string GetFileName(std::int32_t ID);
    // The data folder, "/", the file name and ".save".
    static std::filesystem::path GetFilePath(const std::string& fileName);

    // Run with the record about to be written, once it is known to read back and before the
    // slot file is queued; it may add files to be written before the slot, in the same batch
    // (the slot is written only once they are). False stops the save and the old slot stays.
    using BeforeWrite = std::function<bool(const KVSaveData& record,
                                           std::vector<engine::FileWriter::File>& before)>;
    // Run on the game's thread once the slot's write is done: true when the slot (and every
    // file before it) is on disk, false when a write failed (the file that failed is named)
    // and the old slot stays. Not run for a save whose write a newer save of the same slot
    // took over.
    using AfterWrite = std::function<void(bool written, const std::filesystem::path& failedFile)>;

    // Serialises `data` and checks that it reads back, then hands the bytes to the background
    // writer, which writes the slot by an atomic replace: a crash, a quit or a full disk while
    // saving leaves the previous save whole. A record that would not read back (larger than a
    // slot file may be, or than a read may take) is not queued, so the old slot stays. Saves
    // queued while an earlier one still waits replace it: the newest reaches the disk. The
    // temporary files of earlier saves of the slot that were killed are removed. False, with
    // a "save failed" warning, when nothing was queued; a write that fails later logs the same
    // warning and tells `afterWrite`.
    static bool _Save(const std::string& fileName, const BeforeWrite& beforeWrite = nullptr,
                      AfterWrite afterWrite = nullptr);
    // Waits for every slot write under way and tells their outcomes: anything that reads a
    // slot, and the end of the program, waits so. Cheap when nothing is being written.
    static void Flush();
    // Tells the outcomes of the writes done since the last call; once per frame.
    static void Poll();
    // Reads the named file into `data`; on failure `data` becomes the empty-slot record.
    static bool _Load(const std::string& fileName);

    // Builds a record of the whole campaign, makes it `data` and queues it for the slot; true
    // when it was queued (`afterWrite` tells whether it was written).
    static bool Save(std::int32_t ID, const BeforeWrite& beforeWrite = nullptr,
                     AfterWrite afterWrite = nullptr);
    // Reads the slot and gives the campaign part to the managers; "load failed" and nothing
    // applied when the slot holds no readable record or the empty one. True when applied.
    static bool Load(std::int32_t ID);

    // What the slot screens show of a slot, from one read of its file (never kept: a save or
    // a wipe in between is always seen); `data` is left alone.
    static SaveSlot::Summary ReadSlotSummary(std::int32_t saveSlot);
    // The slot questions, each a reader of the slot's summary.
    static bool IsSaveExist(std::int32_t saveSlot);
    static std::string GetSavebaseInfo(std::int32_t saveSlot);
    static bool IsIronman(std::int32_t saveSlot);
    // Slot files decoded since the program started, for the tests that count the reads.
    static std::int64_t slotDecodes;
    // Records written and decoded again to check that they read back, since the program
    // started, for the tests that count the checks.
    static std::int64_t readBackChecks;

    // Makes the empty-slot record current and queues it for the automatic slot.
    static void ClearAllProgress();

    // Restore pass-throughs to the loaded record, for the managers' start-up steps; nothing
    // happens without one (no load, or a failed one), so the managers keep the state they
    // start with.
    static void LoadCrew();
    static void LoadUnitManager();
    static void LoadWorkshop();
    static std::optional<engine::Random::State> GetSMRandSeed();
    static void LoadSMFObj(engine::Transform* parent);
    static void LoadShop();
    static void LoadSMPlayer();
    static std::int32_t LoadTurnCount();
    static std::vector<engine::Ref<Unit>> LoadBattleUnit();
    // The loaded record while restore steps are still to run.
    static const KVSaveData* RestoreSource();

    // The stream of one record, and the record of one stream (nothing, with the reason in
    // `error`, when the bytes are not a stream of exactly the record's classes).
    static std::vector<std::uint8_t> Serialise(const KVSaveData& record);
    static std::optional<KVSaveData> Deserialise(std::span<const std::uint8_t> bytes,
                                                 std::string& error);

private:
    // The restore steps of a loaded campaign; the restore source goes once all have run (the
    // two battle steps count only for a battle that had begun).
    enum Step : unsigned {
        stepCrew = 1,
        stepUnitManager = 2,
        stepWorkshop = 4,
        stepSMFObj = 8,
        stepShop = 16,
        stepSMPlayer = 32,
        stepBattleUnit = 64,
        stepTurnCount = 128,
    };
    static void StepDone(Step step);

public:
    static unsigned stepsDone;  // the steps run since the load

private:
    // The streams of the last records that were decoded and read back, and their value spans,
    // the newest first. A stream laid out as one of them (equal bytes but for its values,
    // which stand at the same places) reads back alike, so it needs no second decode: the
    // reader's checks, records and memory follow the layout alone, and the writer writes only
    // values it would accept. A few are kept, as a campaign's hours often go back and forth
    // between two layouts (an object that comes and goes).
    struct ReadableLayout {
        std::vector<std::uint8_t> bytes;
        std::vector<engine::NrbfWriter::Span> values;
    };
    static constexpr std::size_t kReadableLayoutsKept = 4;

public:
    static std::vector<ReadableLayout> readable;

private:
    static bool LaidOutAs(const ReadableLayout& known, const std::vector<std::uint8_t>& bytes,
                          const std::vector<engine::NrbfWriter::Span>& values);
    // The record in a slot file, or nothing for a missing or unreadable one (logged).
    static std::optional<KVSaveData> ReadFile(const std::string& fileName);
    // The record in a slot when it is a valid save.
    static std::optional<KVSaveData> ReadValidSlot(std::int32_t saveSlot);
};

}  // namespace Korvane
