/*
 * Turns the running campaign into a slot file and a slot file back into a campaign. A save builds
 * a record in `data`, encodes it, makes sure that encoding can be decoded, and queues it on the
 * file writer, whose outcome arrives later through a callback. A load decodes the slot into `data`
 * and copies it to `restoreSource`; the restore steps then draw on that copy, each reporting to
 * StepDone, until the last one awaited releases it. Slot queries decode the file without touching
 * either record.
 */
#include "save/SaveLoad.h"

#include "platform/FileWriter.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/nrbf/NrbfCodec.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

namespace Korvane {

std::optional<KVSaveData> SaveLoad::data;
std::optional<KVSaveData> SaveLoad::restoreSource;
// Bit mask of the Step values reported since the last Load.
unsigned SaveLoad::stepsDone = 0;
std::int64_t SaveLoad::slotDecodes = 0;
std::int64_t SaveLoad::readBackChecks = 0;
// Encodings that have already been decoded successfully, most recently used first, at most
// kReadableLayoutsKept of them.
std::vector<SaveLoad::ReadableLayout> SaveLoad::readable;

KORVANE_REGISTER_RESET(SaveLoad) {
    SaveLoad::data.reset();
    SaveLoad::restoreSource.reset();
    SaveLoad::stepsDone = 0;
    SaveLoad::slotDecodes = 0;
    SaveLoad::readBackChecks = 0;
    SaveLoad::readable.clear();
}

// Every id that is not a manual slot shares one file, so saves under two such ids overwrite each
// other.
std::string SaveLoad::GetFileName(std::int32_t ID) {
    if (SaveSlot::IsManual(ID)) return "Save" + std::to_string(ID);
    return "SaveDefault";
}

std::filesystem::path SaveLoad::GetFilePath(const std::string& fileName) {
    return engine::Files::DataPath(fileName + ".save");
}

std::vector<std::uint8_t> SaveLoad::Serialise(const KVSaveData& record) {
    return engine::NrbfCodec::Write(record, kLibrary);
}

std::optional<KVSaveData> SaveLoad::Deserialise(std::span<const std::uint8_t> bytes,
                                                std::string& error) {
    // The flag goes to the record's constructor: decoding fills an empty record, not the `true`
    // form that Save builds.
    std::optional<KVSaveData> record(std::in_place, false);
    if (!engine::NrbfCodec::Read(bytes, *record, error)) return std::nullopt;
    return record;
}

// True when two encodings differ at most inside their value spans. With 20 bytes and one span at
// 10 of length 4, bytes 0 to 9 and 14 to 19 must match, while 10 to 13 may differ. The spans must
// be in ascending order without overlap, because the gap lengths are unsigned differences.
bool SaveLoad::LaidOutAs(const ReadableLayout& known, const std::vector<std::uint8_t>& bytes,
                         const std::vector<engine::NrbfWriter::Span>& values) {
    // Equal sizes keep the comparisons below within both buffers, and equal spans let one list
    // serve for both.
    if (bytes.size() != known.bytes.size() || values != known.values) return false;
    // The bytes between the values, and after the last.
    const std::uint8_t* other = known.bytes.data();
    std::size_t at = 0;
    for (const engine::NrbfWriter::Span& v : values) {
        if (std::memcmp(bytes.data() + at, other + at, v.first - at) != 0) return false;
        at = std::size_t(v.first) + v.length;
    }
    return std::memcmp(bytes.data() + at, other + at, bytes.size() - at) == 0;
}

// Returns true once the files are queued, not once they are on disk; `afterWrite` reports the disk
// outcome. On a false return nothing was queued and `afterWrite` is not called.
bool SaveLoad::_Save(const std::string& fileName, const BeforeWrite& beforeWrite,
                     AfterWrite afterWrite) {
    // The outcomes of earlier saves come first, as they would have without the writer.
    Poll();
    const std::filesystem::path path = GetFilePath(fileName);
    // A first save still in the queue has no file yet, so the pending writes are asked too.
    if (!engine::Files::Exists(path) && !engine::FileWriter::Pending(path))
        engine::Log::Info("file doesn't exist, creating new file");
    const KVSaveData& record = data ? *data : data.emplace(false);
    std::vector<engine::NrbfWriter::Span> values;
    std::vector<std::uint8_t> bytes = engine::NrbfCodec::Write(record, kLibrary, &values);
    // Never write what a load would refuse: the old slot stays as it is instead.
    if (bytes.size() > kMaxFileBytes) {
        engine::Log::Warning("save failed: " + fileName + " would take " +
                             std::to_string(bytes.size()) + " bytes, more than a slot file may");
        return false;
    }
    // The trial decode below is repeated only for a layout not seen recently; a save that changes
    // nothing but values skips it.
    const auto known = std::find_if(readable.begin(), readable.end(), [&](const auto& layout) {
        return LaidOutAs(layout, bytes, values);
    });
    if (known != readable.end()) {
        // Moves the match to the front and keeps the order of the rest: A, B, C with C matched
        // becomes C, A, B.
        std::rotate(readable.begin(), known, known + 1);
    } else {
        std::string why;
        ++readBackChecks;
        if (!Deserialise(bytes, why)) {
            engine::Log::Warning("save failed: " + fileName + " would not read back: " + why);
            return false;
        }
        if (readable.size() == kReadableLayoutsKept) readable.pop_back();
        // `bytes` is copied because it is still to be written; `values` is no longer needed.
        readable.insert(readable.begin(), ReadableLayout{bytes, std::move(values)});
    }
    std::vector<engine::FileWriter::File> files;
    // The hook may add files to the same submission. It runs after the size and decode checks, so
    // a record refused there never reaches it.
    if (beforeWrite && !beforeWrite(record, files)) {
        engine::Log::Warning("save failed: " + fileName + " was not written");
        return false;
    }
    // Saves killed while writing leave their temporary files; this slot's go now.
    engine::Files::RemoveStaleTemporaries(path);
    files.push_back({path, std::move(bytes)});
    // The callback can run after this function has returned, so it owns its copies of the name and
    // of `afterWrite`.
    engine::FileWriter::Submit(std::move(files), [fileName, afterWrite = std::move(afterWrite)](
                                                     const engine::FileWriter::Result& result) {
        // A superseded save has no outcome of its own, so its `afterWrite` is not called.
        if (result.outcome == engine::FileWriter::Outcome::superseded) {
            engine::Log::Info("save of " + fileName + " taken over by a newer save");
            return;
        }
        const bool written = result.outcome == engine::FileWriter::Outcome::written;
        if (!written) engine::Log::Warning("save failed: " + fileName + " could not be written");
        if (afterWrite) afterWrite(written, result.failedPath);
    });
    return true;
}

void SaveLoad::Flush() {
    engine::FileWriter::Flush();
}

void SaveLoad::Poll() {
    engine::FileWriter::Poll();
}

// A missing file gives none silently; a file that fails to read or decode gives none with a
// warning. `data` is left alone.
std::optional<KVSaveData> SaveLoad::ReadFile(const std::string& fileName) {
    const std::filesystem::path path = GetFilePath(fileName);
    // A save just taken is read as written, not as the slot was before it.
    Flush();
    if (!engine::Files::Exists(path)) return std::nullopt;
    const auto fail = [&](const std::string& why) {
        engine::Log::Warning("save file " + fileName + " reads as an empty slot: " + why);
        return std::nullopt;
    };
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return fail(error.message());
    // Checked before reading, so an oversized file is never brought into memory.
    if (size > kMaxFileBytes) return fail("the file is too large");
    const std::optional<engine::Bytes> bytes = engine::Files::ReadAll(path);
    if (!bytes) return fail("the file cannot be read");
    std::string why;
    ++slotDecodes;
    std::optional<KVSaveData> record = Deserialise(*bytes, why);
    if (!record) return fail(why);
    return record;
}

// On failure `data` becomes the empty record, so an earlier campaign cannot remain there and be
// taken for this slot's.
bool SaveLoad::_Load(const std::string& fileName) {
    std::optional<KVSaveData> record = ReadFile(fileName);
    if (!record) {
        data.emplace(false);
        return false;
    }
    data = std::move(record);
    return true;
}

bool SaveLoad::Save(std::int32_t ID, const BeforeWrite& beforeWrite, AfterWrite afterWrite) {
    data.emplace(true);
    return _Save(GetFileName(ID), beforeWrite, std::move(afterWrite));
}

// The old restore source goes first, so after a failed load the restore steps find no record and
// restore nothing.
bool SaveLoad::Load(std::int32_t ID) {
    restoreSource.reset();
    stepsDone = 0;
    // A wiped slot holds the empty record; its zeros are no campaign to resume.
    if (!_Load(GetFileName(ID)) || !data->KV_SaveValid) {
        engine::Log::Info("load failed");
        return false;
    }
    // A copy, because a Save during the restore replaces `data` while later steps still need the
    // loaded values.
    restoreSource = data;
    restoreSource->Load();
    engine::Log::Info("loading done");
    return true;
}

// Steps may report in any order, and repeating one changes nothing in the mask. The source is
// released when the last awaited step reports.
void SaveLoad::StepDone(Step step) {
    if (!restoreSource) return;
    stepsDone |= step;
    unsigned all = stepCrew | stepUnitManager | stepWorkshop | stepSMFObj | stepShop | stepSMPlayer;
    // Without a started battle the two battle steps are not awaited; otherwise the source would be
    // held for steps that may not come.
    if (restoreSource->B_InBattle && restoreSource->B_Started)
        all |= stepBattleUnit | stepTurnCount;
    // Masking ignores extra bits, such as a turn count reported outside a battle.
    if ((stepsDone & all) == all) restoreSource.reset();
}

std::optional<KVSaveData> SaveLoad::ReadValidSlot(std::int32_t saveSlot) {
    std::optional<KVSaveData> record = ReadFile(GetFileName(saveSlot));
    if (record && !record->KV_SaveValid) record.reset();
    return record;
}

// One decode answers all three questions; the single-question functions below each decode the
// whole file again.
SaveSlot::Summary SaveLoad::ReadSlotSummary(std::int32_t saveSlot) {
    SaveSlot::Summary summary;
    if (const std::optional<KVSaveData> record = ReadValidSlot(saveSlot)) {
        summary.exists = true;
        summary.info = record->GetSavebaseInfo();
        summary.ironman = record->IsIronman();
    }
    return summary;
}

bool SaveLoad::IsSaveExist(std::int32_t saveSlot) {
    return ReadSlotSummary(saveSlot).exists;
}

std::string SaveLoad::GetSavebaseInfo(std::int32_t saveSlot) {
    return ReadSlotSummary(saveSlot).info;
}

bool SaveLoad::IsIronman(std::int32_t saveSlot) {
    return ReadSlotSummary(saveSlot).ironman;
}

// The pointer is valid only until the source is released, by the last StepDone, a new Load or
// ClearAllProgress.
const KVSaveData* SaveLoad::RestoreSource() {
    return restoreSource ? &*restoreSource : nullptr;
}

// StepDone comes last here and in the other steps, since it may destroy the record being read.
void SaveLoad::LoadCrew() {
    if (const KVSaveData* record = RestoreSource()) record->LoadCrew();
    StepDone(stepCrew);
}

void SaveLoad::LoadUnitManager() {
    if (const KVSaveData* record = RestoreSource()) record->LoadUnitManager();
    StepDone(stepUnitManager);
}

void SaveLoad::LoadWorkshop() {
    if (const KVSaveData* record = RestoreSource()) record->LoadWorkshop();
    StepDone(stepWorkshop);
}

// Reports no step, so it must be called before the last awaited step releases the source; after
// that it returns none.
std::optional<engine::Random::State> SaveLoad::GetSMRandSeed() {
    const KVSaveData* record = RestoreSource();
    return record ? record->GetSMRandSeed() : std::nullopt;
}

void SaveLoad::LoadSMFObj(engine::Transform* parent) {
    if (const KVSaveData* record = RestoreSource()) record->LoadSMFObj(parent);
    StepDone(stepSMFObj);
}

void SaveLoad::LoadShop() {
    if (const KVSaveData* record = RestoreSource()) record->LoadShop();
    StepDone(stepShop);
}

void SaveLoad::LoadSMPlayer() {
    if (const KVSaveData* record = RestoreSource()) record->LoadSMPlayer();
    StepDone(stepSMPlayer);
}

std::int32_t SaveLoad::LoadTurnCount() {
    const KVSaveData* record = RestoreSource();
    const std::int32_t turns = record ? record->LoadTurnCount() : 0;
    StepDone(stepTurnCount);
    return turns;
}

std::vector<engine::Ref<Unit>> SaveLoad::LoadBattleUnit() {
    const KVSaveData* record = RestoreSource();
    std::vector<engine::Ref<Unit>> units =
        record ? record->LoadBattleUnit() : std::vector<engine::Ref<Unit>>{};
    StepDone(stepBattleUnit);
    return units;
}

// The default slot is overwritten with the empty record, not deleted, and then counts as no save
// because KV_SaveValid is unset. Manual slots keep their files.
void SaveLoad::ClearAllProgress() {
    restoreSource.reset();
    data.emplace(false);
    _Save("SaveDefault");
}

}  // namespace Korvane
