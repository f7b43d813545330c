#include "save/SaveLoad.h"

#include "platform/Files.h"
#include "platform/nrbf/NrbfCodec.h"
#include "support/KorvaneTest.h"
#include "support/SaveRecords.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Korvane;
using engine::LogLevel;
namespace fs = std::filesystem;

class SaveLoadTest : public KorvaneTest {
protected:
    // Writes a record to a slot's file through the slot layer.
    void WriteSlot(std::int32_t slot, const KVSaveData& record) {
        SaveLoad::data = record;
        ASSERT_TRUE(SaveLoad::_Save(SaveLoad::GetFileName(slot)));
        SaveLoad::Flush();
    }
    fs::path SlotPath(std::int32_t slot) {
        return SaveLoad::GetFilePath(SaveLoad::GetFileName(slot));
    }
    engine::Bytes SlotBytes(std::int32_t slot) {
        return engine::Files::ReadAll(SlotPath(slot)).value_or(engine::Bytes{});
    }
    void PutSlotBytes(std::int32_t slot, const engine::Bytes& bytes) {
        ASSERT_TRUE(engine::Files::WriteAll(SlotPath(slot), bytes));
    }
    // The slot reads as empty in every way the game asks.
    void ExpectEmptySlot(std::int32_t slot) {
        EXPECT_FALSE(SaveLoad::IsSaveExist(slot));
        EXPECT_EQ(SaveLoad::GetSavebaseInfo(slot), "empty");
        EXPECT_FALSE(SaveLoad::IsIronman(slot));
        EXPECT_FALSE(SaveLoad::Load(slot));
        ASSERT_TRUE(SaveLoad::data.has_value());
        EXPECT_FALSE(SaveLoad::data->KV_SaveValid);
    }
};

TEST_F(SaveLoadTest, SlotsMapToTheirFiles) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "SaveDefault"}, {1, "Save1"}, {2, "Save2"},       {3, "Save3"},        {4, "Save4"},
        {5, "Save5"},       {6, "Save6"}, {7, "SaveDefault"}, {-1, "SaveDefault"},
    };
    for (const auto& [slot, name] : cases) EXPECT_EQ(SaveLoad::GetFileName(slot), name) << slot;
    EXPECT_EQ(SaveLoad::GetFilePath("Save3"), dataDir / "Save3.save");
}

TEST_F(SaveLoadTest, AMissingSlotIsEmpty) {
    EXPECT_FALSE(SaveLoad::data.has_value());
    ExpectEmptySlot(3);
    EXPECT_EQ(CountLog(LogLevel::Info, "load failed"), 1);
    EXPECT_EQ(CountLog(LogLevel::Warning, ""), 0);  // a missing file is no damage
}

TEST_F(SaveLoadTest, ASavedSlotAnswersFromItsRecord) {
    SaveLoad::Save(2);
    SaveLoad::Flush();
    EXPECT_EQ(CountLog(LogLevel::Info, "file doesn't exist, creating new file"), 1);
    SaveLoad::Save(2);
    SaveLoad::Flush();
    EXPECT_EQ(CountLog(LogLevel::Info, "file doesn't exist, creating new file"), 1);
    EXPECT_TRUE(SaveLoad::IsSaveExist(2));
    EXPECT_EQ(SaveLoad::GetSavebaseInfo(2).rfind("<B>Normal</B>, <I>", 0), 0u);

    KVSaveData ironman = SaveRecords::FullRecord();
    WriteSlot(1, ironman);
    ironman.KV_IronMan = false;
    WriteSlot(5, ironman);
    // Each question reads the slot it is given, whatever was read before.
    EXPECT_TRUE(SaveLoad::IsIronman(1));
    EXPECT_FALSE(SaveLoad::IsIronman(5));
    EXPECT_TRUE(SaveLoad::IsIronman(1));
    EXPECT_EQ(SaveLoad::GetSavebaseInfo(1), "<B>Normal</B>, <I>01:05, 14/03/2025</I>");

    EXPECT_TRUE(SaveLoad::Load(1));
    EXPECT_EQ(CountLog(LogLevel::Info, "loading done"), 1);
    EXPECT_EQ(SaveRecords::Text::Of(*SaveLoad::data),
              SaveRecords::Text::Of(SaveRecords::FullRecord()));
    // The slot questions leave the loaded record alone.
    SaveLoad::IsSaveExist(5);
    EXPECT_TRUE(SaveLoad::data->KV_IronMan);
}

TEST_F(SaveLoadTest, ASmallerSaveLeavesNoOldBytes) {
    WriteSlot(4, SaveRecords::FullRecord());
    const auto full = fs::file_size(SlotPath(4));
    WriteSlot(4, KVSaveData(false));
    const engine::Bytes expected = SaveLoad::Serialise(KVSaveData(false));
    EXPECT_LT(expected.size(), full);
    EXPECT_EQ(SlotBytes(4), expected);
    // Nothing but the slot file is left in the data folder.
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        EXPECT_TRUE(entry.path().extension() == ".save" || entry.path().extension() == ".log")
            << entry.path();
    }
}

TEST_F(SaveLoadTest, TruncatedAndDamagedFilesReadAsEmptySlots) {
    WriteSlot(2, SaveRecords::FullRecord());
    const engine::Bytes good = SlotBytes(2);
    const std::string text(good.begin(), good.end());
    const auto at = [&](std::string_view what) { return text.find(what); };
    const auto flipped = [&](size_t pos, std::uint8_t bit) {
        engine::Bytes b = good;
        b[pos] ^= bit;
        return b;
    };
    struct Case {
        const char* what;
        engine::Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"cut in half", {good.begin(), good.begin() + good.size() / 2}},
        {"end record missing", {good.begin(), good.end() - 1}},
        {"header record type", flipped(0, 0x01)},
        {"library name length", flipped(at("Korvane") - 1, 0x40)},
        {"a class name", flipped(at("KVSaveData+CrewContainer") + 3, 0x02)},
        {"a member name", flipped(at("RSC_Credits") + 2, 0x20)},
        {"a list type name", flipped(at("System.Int32"), 0x04)},
        {"a member count", flipped(at("Korvane.KVSaveData") + 18, 0x10)},
        {"the end record", flipped(good.size() - 1, 0x80)},
        {"empty file", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int warnings = CountLog(LogLevel::Warning, "Save2 reads as an empty slot");
        PutSlotBytes(2, c.bytes);
        ExpectEmptySlot(2);
        EXPECT_GT(CountLog(LogLevel::Warning, "Save2 reads as an empty slot"), warnings);
        // The damaged file is left as it was.
        EXPECT_EQ(SlotBytes(2), c.bytes);
    }
    EXPECT_GE(CountLog(LogLevel::Info, "load failed"), static_cast<int>(cases.size()));
}

TEST_F(SaveLoadTest, BitFlipsAcrossTheFileAreReadSafely) {
    // Most flips break the structure and the slot reads empty; a flip inside a stored number
    // gives a record with that one value changed. Neither may crash (the sanitised fuzz run
    // goes much further).
    const engine::Bytes good = SaveLoad::Serialise(SaveRecords::FullRecord());
    int refused = 0;
    for (size_t pos = 0; pos < good.size(); pos += 29) {
        engine::Bytes b = good;
        b[pos] ^= static_cast<std::uint8_t>(1u << (pos % 8));
        std::string why;
        if (!SaveLoad::Deserialise(b, why)) ++refused;
    }
    EXPECT_GT(refused, 0);
}

TEST_F(SaveLoadTest, BytesAfterTheEndRecordAreIgnored) {
    engine::Bytes bytes = SaveLoad::Serialise(SaveRecords::FullRecord());
    bytes.insert(bytes.end(), {0x00, 0xFF, 0x0C, 0x42});
    PutSlotBytes(6, bytes);
    EXPECT_TRUE(SaveLoad::IsSaveExist(6));
}

TEST_F(SaveLoadTest, OtherFilesInASlotReadAsEmpty) {
    // A folder where the file should be, and a file too large to be a save.
    fs::create_directories(SlotPath(3));
    ExpectEmptySlot(3);
    {
        std::ofstream big(SlotPath(4), std::ios::binary);
        big.seekp(static_cast<std::streamoff>(SaveLoad::kMaxFileBytes));
        big.put('\x0B');
    }
    ExpectEmptySlot(4);
    EXPECT_EQ(CountLog(LogLevel::Warning, "too large"), 4);  // three questions and the load
}

TEST_F(SaveLoadTest, AFailedWriteIsReported) {
    fs::create_directories(SlotPath(1));  // nothing can be renamed over a folder
    SaveLoad::data.emplace(false);
    bool written = true;
    EXPECT_TRUE(SaveLoad::_Save("Save1", nullptr,
                                [&](bool ok, const std::filesystem::path&) { written = ok; }));
    SaveLoad::Flush();
    EXPECT_FALSE(written);
    EXPECT_EQ(CountLog(LogLevel::Warning, "save failed"), 1);
    EXPECT_TRUE(fs::is_directory(SlotPath(1)));
}

TEST_F(SaveLoadTest, ClearingProgressEmptiesOnlyTheAutomaticSlot) {
    WriteSlot(0, SaveRecords::FullRecord());
    WriteSlot(1, SaveRecords::FullRecord());
    SaveLoad::ClearAllProgress();
    SaveLoad::Flush();
    EXPECT_TRUE(fs::exists(SlotPath(0)));
    ExpectEmptySlot(0);
    ExpectEmptySlot(7);  // the same file
    EXPECT_TRUE(SaveLoad::IsSaveExist(1));
}

TEST_F(SaveLoadTest, TrailingBytesUpToTheSizeLimitAreIgnored) {
    engine::Bytes bytes = SaveLoad::Serialise(SaveRecords::FullRecord());
    bytes.resize(SaveLoad::kMaxFileBytes, 0xAB);
    PutSlotBytes(5, bytes);
    EXPECT_TRUE(SaveLoad::IsSaveExist(5));
    EXPECT_EQ(SaveLoad::GetSavebaseInfo(5), SaveRecords::FullRecord().GetSavebaseInfo());
    // One byte more and the file is no slot file.
    bytes.push_back(0x0B);
    PutSlotBytes(5, bytes);
    EXPECT_FALSE(SaveLoad::IsSaveExist(5));
    EXPECT_EQ(CountLog(LogLevel::Warning, "too large"), 1);
}

TEST_F(SaveLoadTest, ARecordLargerThanASlotFileIsNotWritten) {
    WriteSlot(3, SaveRecords::FullRecord());
    const engine::Bytes old = SlotBytes(3);
    KVSaveData big = SaveRecords::FullRecord();
    big.KV_SaveTime = std::string(SaveLoad::kMaxFileBytes, 'x');
    SaveLoad::data = big;
    EXPECT_FALSE(SaveLoad::_Save("Save3"));
    EXPECT_EQ(CountLog(LogLevel::Warning, "save failed"), 1);
    EXPECT_EQ(SlotBytes(3), old);
    EXPECT_TRUE(SaveLoad::IsSaveExist(3));
    // Nothing of it was left beside the slot either.
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        EXPECT_EQ(entry.path().filename().string().find(".Save3.save."), std::string::npos);
    }
}

TEST_F(SaveLoadTest, KilledSavesLeaveNoTemporaryFilesAfterTheNextSave) {
    WriteSlot(2, KVSaveData(false));
    // What saves killed while writing leave: the slot's temporary files, some large.
    const std::vector<std::string> stale = {".Save2.save.Ab12Cd", ".Save2.save.zzzzzz",
                                            ".Save2.save.000000"};
    for (const std::string& name : stale) {
        std::ofstream(dataDir / name, std::ios::binary) << std::string(100000, 's');
    }
    // And what is not theirs: another slot's, other names, a folder, a link, and one that a
    // save in progress holds.
    const std::vector<std::string> kept = {".Save3.save.Ab12Cd",  ".Save2.save.tmp",
                                           ".Save2.save.Ab12C!",  "Save2.save.Ab12Cd",
                                           ".Save2.save.Ab12Cde", "notes.txt"};
    for (const std::string& name : kept) std::ofstream(dataDir / name) << "keep";
    fs::create_directory(dataDir / ".Save2.save.folder");
    fs::create_symlink(dataDir / "notes.txt", dataDir / ".Save2.save.linkto");
    const fs::path inUse = dataDir / ".Save2.save.InUse1";
    std::ofstream(inUse) << "writing";
    const int fd = ::open(inUse.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    WriteSlot(2, SaveRecords::FullRecord());
    ::close(fd);
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(dataDir / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dataDir / name)) << name;
    EXPECT_TRUE(fs::is_directory(dataDir / ".Save2.save.folder"));
    EXPECT_TRUE(fs::is_symlink(dataDir / ".Save2.save.linkto"));
    EXPECT_TRUE(fs::exists(inUse));
    EXPECT_TRUE(SaveLoad::IsSaveExist(2));
    EXPECT_EQ(CountLog(LogLevel::Info, "removed 3 unfinished temporary files of Save2.save"), 1);
}

// A record laid out as the last one that read back (the same bytes but for its values) is
// written without being decoded again; any other is decoded first, as before. Whatever a
// record's values, its stream takes the reader through the same records and the same memory,
// so a stream laid out alike is refused exactly when the first one would have been.
TEST_F(SaveLoadTest, OnlyARecordLaidOutAsOneThatReadBackSkipsTheSecondDecode) {
    struct Case {
        const char* what;
        std::function<void(KVSaveData&)> edit;
        bool decoded;
    };
    const Case cases[] = {
        {"a number", [](KVSaveData& r) { r.B_TurnCounter = 7; }, false},
        {"a real", [](KVSaveData& r) { r.B_UnitList[3].HP = -1.5f; }, false},
        {"a truth", [](KVSaveData& r) { r.redfog = false; }, false},
        {"a list's numbers",
         [](KVSaveData& r) {
             r.B_ColletectaibleIDList = {5, 6, 7};
         },
         false},
        {"a text's letters", [](KVSaveData& r) { r.KV_SaveTime = "23:59, 31/12/2026"; }, false},
        {"a text's length", [](KVSaveData& r) { r.KV_SaveTime = "1:05, 14/03/2025"; }, true},
        {"a text gone", [](KVSaveData& r) { r.KV_SaveTime.reset(); }, true},
        {"a text of bad UTF-8", [](KVSaveData& r) { r.KV_SaveTime = "01:05, 14/03/202\xFF"; },
         true},
        {"a list's length",
         [](KVSaveData& r) {
             r.B_DestroyedUnitIDList = {1, 2};
         },
         true},
        {"an element more", [](KVSaveData& r) { r.B_UnitList.push_back(r.B_UnitList[0]); }, true},
        {"an element less", [](KVSaveData& r) { r.B_UnitList.pop_back(); }, true},
        // As many bytes as before, laid out otherwise: four more for the number, four fewer
        // letters.
        {"the same size laid out otherwise",
         [](KVSaveData& r) {
             r.B_DestroyedUnitIDList.push_back(9);
             r.KV_SaveTime = "01:05, 14/03";
         },
         true},
    };
    const KVSaveData full = SaveRecords::FullRecord();
    for (const Case& c : cases) {
        WriteSlot(1, full);
        const std::int64_t checks = SaveLoad::readBackChecks;
        KVSaveData edited = full;
        c.edit(edited);
        WriteSlot(1, edited);
        EXPECT_EQ(SaveLoad::readBackChecks - checks, c.decoded ? 1 : 0) << c.what;
        // Written as it stands, and read back whole.
        const engine::Bytes bytes = SlotBytes(1);
        EXPECT_EQ(bytes, SaveLoad::Serialise(edited)) << c.what;
        std::string why;
        EXPECT_TRUE(SaveLoad::Deserialise(bytes, why)) << c.what << ": " << why;
        if (c.decoded) continue;
        // The reader's work on the two streams: the same memory and the same id lookups.
        engine::NrbfReadStats before, after;
        KVSaveData a(false), b(false);
        ASSERT_TRUE(engine::NrbfCodec::Read(SaveLoad::Serialise(full), a, why, &before));
        ASSERT_TRUE(engine::NrbfCodec::Read(bytes, b, why, &after));
        EXPECT_EQ(after.charged, before.charged) << c.what;
        EXPECT_EQ(after.idCalls, before.idCalls) << c.what;
        EXPECT_EQ(after.idProbes, before.idProbes) << c.what;
    }
    EXPECT_EQ(CountLog(LogLevel::Warning, "save failed"), 0);
}

// A record refused (too large for a slot file) is refused again after one laid out otherwise
// read back, and leaves that layout known: the next record laid out as it needs no decode.
TEST_F(SaveLoadTest, ARefusedRecordStaysRefusedAndLeavesTheKnownLayout) {
    WriteSlot(3, SaveRecords::FullRecord());
    const engine::Bytes old = SlotBytes(3);
    KVSaveData big = SaveRecords::FullRecord();
    big.KV_SaveTime = std::string(SaveLoad::kMaxFileBytes, 'x');
    for (int attempt = 0; attempt < 2; ++attempt) {
        SaveLoad::data = big;
        EXPECT_FALSE(SaveLoad::_Save("Save3")) << attempt;
    }
    SaveLoad::Flush();
    EXPECT_EQ(CountLog(LogLevel::Warning, "save failed"), 2);
    EXPECT_EQ(SlotBytes(3), old);
    const std::int64_t checks = SaveLoad::readBackChecks;
    KVSaveData later = SaveRecords::FullRecord();
    later.B_TurnCounter += 1;
    WriteSlot(3, later);
    EXPECT_EQ(SaveLoad::readBackChecks, checks);
    EXPECT_EQ(SlotBytes(3), SaveLoad::Serialise(later));
}

// Hours that go back and forth between layouts (an object that comes and goes) decode each
// layout once while it is among the last few read back; one pushed out by newer layouts is
// decoded again.
TEST_F(SaveLoadTest, LayoutsThatComeAndGoAreDecodedOnceWhileKept) {
    const KVSaveData full = SaveRecords::FullRecord();
    const auto withUnits = [&](std::size_t extra) {
        KVSaveData r = full;
        for (std::size_t i = 0; i < extra; ++i) r.B_UnitList.push_back(full.B_UnitList[0]);
        return r;
    };
    const std::int64_t start = SaveLoad::readBackChecks;
    for (int hour = 0; hour < 6; ++hour) {
        KVSaveData r = withUnits(hour % 2);
        r.B_TurnCounter = hour;
        WriteSlot(2, r);
    }
    EXPECT_EQ(SaveLoad::readBackChecks - start, 2);
    // Four other layouts after the full record's: it is decoded again, and the newest are not.
    for (std::size_t extra = 2; extra <= 5; ++extra) WriteSlot(2, withUnits(extra));
    EXPECT_EQ(SaveLoad::readBackChecks - start, 6);
    WriteSlot(2, withUnits(5));
    WriteSlot(2, withUnits(2));
    EXPECT_EQ(SaveLoad::readBackChecks - start, 6);
    WriteSlot(2, full);
    EXPECT_EQ(SaveLoad::readBackChecks - start, 7);
    EXPECT_EQ(SlotBytes(2), SaveLoad::Serialise(full));
}
