// Saves written by the background writer: a save returns before its file is written, saves in
// quick succession coalesce into the last one, anything that reads a slot sees the save just
// taken, a quit right after a save leaves the new slot whole, and the outcome reaches the
// player with the next frame.
#include "save/KVSave.h"

#include "core/MainControl.h"
#include "core/RosterFixture.h"
#include "core/RscControl.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"

#include "platform/FileWriter.h"
#include "platform/Files.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace Korvane {
namespace {

using engine::Files;
using engine::FileWriter;
using engine::LogLevel;

class SaveWriterTest : public RosterTest {
protected:
    // The credits of the record in the automatic slot on disk; none when it does not read.
    static std::optional<int> CreditsOnDisk(const std::string& file = "SaveDefault") {
        const auto bytes = Files::ReadAll(SaveLoad::GetFilePath(file));
        if (!bytes) return std::nullopt;
        std::string why;
        const auto record = SaveLoad::Deserialise(*bytes, why);
        if (!record) return std::nullopt;
        return record->RSC_Credits;
    }
};

TEST_F(SaveWriterTest, AnAutomaticSaveReturnsBeforeItsSlotIsWrittenAndIsToldWithTheNextFrame) {
    Start(0);
    const auto autoSaves = CountLog(LogLevel::Warning, "Auto Save...");
    FileWriter::Hold();
    KVSave::Save();
    EXPECT_FALSE(Files::Exists(SaveLoad::GetFilePath("SaveDefault")))
        << "the game's thread queued the slot; the writer writes it";
    EXPECT_TRUE(FileWriter::Busy());
    EXPECT_EQ(CountLog(LogLevel::Warning, "Auto Save..."), autoSaves) << "not written yet";

    // The writer goes on (a wait for a file nobody writes lets go of the hold); the
    // controller's frame tells the written save.
    FileWriter::Wait(dataDir / "no such file");
    for (int i = 0; i < 5000 && FileWriter::Busy(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Step(0.0f);
    EXPECT_EQ(CountLog(LogLevel::Warning, "Auto Save...") - autoSaves, 1);
    EXPECT_TRUE(Files::Exists(SaveLoad::GetFilePath("SaveDefault")));
}

TEST_F(SaveWriterTest, SavesInQuickSuccessionCoalesceAndTheLastOneIsOnDisk) {
    Start(0);
    const auto autoSaves = CountLog(LogLevel::Warning, "Auto Save...");
    FileWriter::Hold();
    for (int i = 0; i < 3; ++i) {
        RscControl::GainCredits(100);
        KVSave::Save();
    }
    SaveLoad::Flush();
    EXPECT_EQ(FileWriter::SupersededBatches(), 2);
    EXPECT_EQ(CreditsOnDisk(), RscControl::GetCredits());
    EXPECT_EQ(CountLog(LogLevel::Warning, "Auto Save...") - autoSaves, 1)
        << "only the save that was written is logged";
}

TEST_F(SaveWriterTest, ASlotReadRightAfterASaveSeesTheNewSave) {
    Start(0);
    FileWriter::Hold();
    KVSave::Save();
    // The slot questions and the load wait for the write under way.
    EXPECT_TRUE(KVSave::IsSaveExist(0));
    FileWriter::Hold();
    RscControl::GainCredits(999);
    const int credits = RscControl::GetCredits();
    KVSave::Save();
    ASSERT_TRUE(KVSave::Load(0));
    EXPECT_EQ(SaveLoad::data->RSC_Credits, credits);
}

TEST_F(SaveWriterTest, AQuitRightAfterASaveLeavesTheNewSlotWhole) {
    Start(0);
    ASSERT_TRUE(KVSave::SaveManual(2));
    RscControl::GainCredits(2468);
    FileWriter::Hold();
    ASSERT_TRUE(KVSave::SaveManual(2)) << "a manual save waits for its own write";
    EXPECT_EQ(CreditsOnDisk("Save2"), RscControl::GetCredits());
    RscControl::GainCredits(1357);
    FileWriter::Hold();
    KVSave::Save();
    const engine::Bytes expected = SaveLoad::Serialise(*SaveLoad::data);
    // What the program's end does.
    FileWriter::Stop();
    EXPECT_EQ(Files::ReadAll(SaveLoad::GetFilePath("SaveDefault")), expected);
}

}  // namespace
}  // namespace Korvane
