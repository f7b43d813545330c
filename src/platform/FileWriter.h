#pragma once

#include "platform/Files.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Whole-file writes off the calling thread: one background thread writes queued batches of
// files in the order they were given, each file by the atomic replace of Files::WriteAll, so a
// crash or a quit at any moment leaves every file either old or new and whole.
//
// A batch is written in order and stops at its first failed file (the files after it are not
// touched), so a file that must never be on disk without another is queued after it in one
// batch. A batch queued while an older one still waits replaces the older one's waiting
// writes when it writes every one of those files: only the newest bytes of a file reach the
// disk, and the order between the files of a batch is kept.
//
// What became of a batch is told on the thread that calls Poll, Wait or Flush (the game's
// thread), never on the writer's. The thread starts with the first batch and is joined by
// Stop; the reset between tests stops it, so no thread outlives a test. A child made by fork
// starts with an empty queue: the parent's writes stay the parent's.
class FileWriter {
public:
    struct File {
        std::filesystem::path path;
        Bytes bytes;
    };
    enum class Outcome {
        written,     // every file of the batch is on disk
        failed,      // a file could not be written (logged as Files::WriteAll logs it, by the
                     // thread that tells the result); the later ones were not touched
        superseded,  // a newer batch took over its waiting files
    };
    struct Result {
        Outcome outcome = Outcome::written;
        std::filesystem::path failedPath;  // the file that could not be written
        std::string why;                   // and why
    };
    using Done = std::function<void(const Result&)>;

    // Queues a batch; `done` (may be empty) runs at a later Poll, Wait or Flush.
    static void Submit(std::vector<File> files, Done done = nullptr);
    // Tells the batches finished since the last call, in the order they finished.
    static void Poll();
    // Waits until no write of `path` waits or is under way, then polls.
    static void Wait(const std::filesystem::path& path);
    // Waits until every queued write is done, then polls.
    static void Flush();
    // The newest bytes queued or being written for `path`; none when no write of it is
    // pending.
    static std::optional<Bytes> Pending(const std::filesystem::path& path);
    // True while a write waits or is under way.
    static bool Busy();
    // While held, the writer starts no further write (one under way finishes), so that tests
    // can queue writes behind one another; a Wait, Flush or Stop lets go.
    static void Hold();
    // Flushes and joins the thread; the next Submit starts a new one.
    static void Stop();
    // Batches queued since the program started that a newer batch replaced, for the tests.
    static std::int64_t SupersededBatches();
};

}  // namespace engine
