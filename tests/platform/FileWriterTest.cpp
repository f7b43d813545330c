// The background file writer: batches written in order, a batch stopped at its first failed
// file, waiting writes taken over by newer ones, results told on the polling thread only.
#include "platform/FileWriter.h"

#include "platform/Files.h"
#include "support/KorvaneTest.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Bytes;
using engine::Files;
using engine::FileWriter;
using engine::LogLevel;
namespace fs = std::filesystem;

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The marker keeps a file that could not be read apart from one that is empty.
std::string OnDisk(const fs::path& path) {
    const std::optional<Bytes> bytes = Files::ReadAll(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(missing)";
}

class FileWriterTest : public KorvaneTest {
protected:
    // Queues a batch whose outcome lands in `results`.
    void Queue(std::vector<FileWriter::File> files, int id) {
        // The callback holds a pointer to the fixture, so each test has to wait, flush or stop
        // before it ends; a result told later would reach a destroyed object.
        FileWriter::Submit(std::move(files), [this, id](const FileWriter::Result& r) {
            results.push_back({id, r});
        });
    }
    std::vector<std::pair<int, FileWriter::Result>> results;
};

TEST_F(FileWriterTest, WaitingWritesOfTheSameFilesGiveWayToTheNewestAndResultsComeOnPoll) {
    const fs::path battle = dataDir / "Save2.battle";
    const fs::path slot = dataDir / "Save2.save";
    // Keeps the writer from starting, so that all three batches are still waiting together.
    // Without it the first could reach the disk before the second is queued.
    FileWriter::Hold();
    Queue({{battle, Text("battle 1")}, {slot, Text("slot 1")}}, 1);
    Queue({{battle, Text("battle 2")}, {slot, Text("slot 2")}}, 2);
    // Writes only the slot again: the second batch's battle file still goes to disk.
    Queue({{slot, Text("slot 3")}}, 3);
    // While writes are waiting, Pending returns the newest content queued for a path, even when
    // the two files' newest versions come from different batches.
    EXPECT_EQ(FileWriter::Pending(slot), Text("slot 3"));
    EXPECT_EQ(FileWriter::Pending(battle), Text("battle 2"));
    EXPECT_TRUE(FileWriter::Busy());
    EXPECT_TRUE(results.empty()) << "results are told by Poll, Wait or Flush only";

    FileWriter::Flush();
    EXPECT_FALSE(FileWriter::Busy());
    EXPECT_EQ(OnDisk(battle), "battle 2");
    EXPECT_EQ(OnDisk(slot), "slot 3");
    // Only batch 1 counts, since batch 2 replaced both of its files. Batch 2 lost just its slot to
    // batch 3 and still reports written for its battle file.
    EXPECT_EQ(FileWriter::SupersededBatches(), 1);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].first, 1);
    EXPECT_EQ(results[0].second.outcome, FileWriter::Outcome::superseded);
    EXPECT_EQ(results[1].first, 2);
    EXPECT_EQ(results[1].second.outcome, FileWriter::Outcome::written);
    EXPECT_EQ(results[2].first, 3);
    EXPECT_EQ(results[2].second.outcome, FileWriter::Outcome::written);
    EXPECT_FALSE(FileWriter::Pending(slot).has_value());
}

TEST_F(FileWriterTest, ABatchStopsAtItsFirstFailedFileAndTheFailureIsLoggedWhenTold) {
    // A plain file stands where the batch needs a folder, so the first write must fail whatever
    // the permissions are.
    const fs::path plain = dataDir / "plain";
    ASSERT_TRUE(Files::WriteAll(plain, std::string("not a folder")));
    const fs::path slot = dataDir / "Save4.save";
    ASSERT_TRUE(Files::WriteAll(slot, std::string("old slot")));
    // Counted beforehand and subtracted at the end, so that only this batch's warning is measured.
    const auto logged = CountLog(LogLevel::Warning, "Could not write");

    FileWriter::Hold();
    Queue({{plain / "below" / "Save4.battle", Text("keys")}, {slot, Text("new slot")}}, 1);
    // Waiting on the slot returns even though the slot is never written, because its batch ends at
    // the failed file. The result has been told by then.
    FileWriter::Wait(slot);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].second.outcome, FileWriter::Outcome::failed);
    EXPECT_EQ(results[0].second.failedPath, plain / "below" / "Save4.battle");
    EXPECT_FALSE(results[0].second.why.empty());
    EXPECT_EQ(OnDisk(slot), "old slot") << "the slot is never written without the file before it";
    EXPECT_EQ(CountLog(LogLevel::Warning, "Could not write") - logged, 1);
}

TEST_F(FileWriterTest, StopWritesEverythingQueuedAndTheNextSubmitStartsAgain) {
    const fs::path a = dataDir / "a";
    FileWriter::Hold();
    Queue({{a, Text("first")}}, 1);
    // Stop writes what is queued even under a hold, and tells its result before it returns.
    FileWriter::Stop();
    EXPECT_EQ(OnDisk(a), "first");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].second.outcome, FileWriter::Outcome::written);
    Queue({{a, Text("second")}}, 2);
    Queue({}, 3);  // an empty batch is done at once
    FileWriter::Flush();
    EXPECT_EQ(OnDisk(a), "second");
    // One result for each batch, the empty one included.
    EXPECT_EQ(results.size(), 3u);
}

}  // namespace
