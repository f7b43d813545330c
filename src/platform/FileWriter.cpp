#include "platform/FileWriter.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include <pthread.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::uint64_t batch = 0;
    fs::path path;
    Bytes bytes;
};

struct Batch {
    FileWriter::Done done;
    std::size_t unfinished = 0;  // files waiting or under way
    bool superseded = false;
    bool failed = false;
    fs::path failedPath;
    std::string why;
};

struct Finished {
    FileWriter::Done done;
    FileWriter::Result result;
};

// Everything the two threads share, under `mutex`.
struct State {
    std::mutex mutex;
    std::condition_variable work;  // the writer waits for entries
    std::condition_variable idle;  // callers wait for entries to be done
    std::deque<Entry> queue;
    std::optional<Entry> underWay;
    std::map<std::uint64_t, Batch> batches;
    std::vector<Finished> finished;
    std::unique_ptr<std::thread> thread;
    bool stopping = false;
    bool held = false;
    std::uint64_t nextBatch = 1;
    std::int64_t superseded = 0;
};

State& Shared() {
    static State* state = [] {
        auto* s = new State();
        // The fork's child has only the forking thread: the writer's thread and the parent's
        // queue are not its own. The lock is held across the fork so the child's copy of the
        // state is whole.
        ::pthread_atfork([] { Shared().mutex.lock(); }, [] { Shared().mutex.unlock(); },
                         [] {
                             State& c = Shared();
                             c.mutex.unlock();
                             // Waiters of the parent's are gone; their wait state is not.
                             new (&c.work) std::condition_variable();
                             new (&c.idle) std::condition_variable();
                             (void)c.thread.release();  // no thread to join in this process
                             c.queue.clear();
                             c.underWay.reset();
                             c.batches.clear();
                             c.finished.clear();
                             c.stopping = false;
                             c.held = false;
                         });
        return s;
    }();
    return *state;
}

// With the lock held: a batch whose files are all done moves to the finished list.
void FinishIfDone(State& s, std::uint64_t id) {
    const auto it = s.batches.find(id);
    if (it == s.batches.end() || it->second.unfinished > 0) return;
    Batch& b = it->second;
    FileWriter::Result result;
    result.outcome = b.failed       ? FileWriter::Outcome::failed
                     : b.superseded ? FileWriter::Outcome::superseded
                                    : FileWriter::Outcome::written;
    result.failedPath = b.failedPath;
    result.why = b.why;
    if (result.outcome == FileWriter::Outcome::superseded) ++s.superseded;
    s.finished.push_back({std::move(b.done), std::move(result)});
    s.batches.erase(it);
}

void WriterLoop() {
    State& s = Shared();
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.work.wait(lock, [&] { return s.stopping || (!s.held && !s.queue.empty()); });
        if (s.queue.empty()) return;  // stopping, and nothing left to write
        s.underWay = std::move(s.queue.front());
        s.queue.pop_front();
        // Only this thread changes `underWay` while it is set; readers copy it under the lock.
        const fs::path& path = s.underWay->path;
        const Bytes& bytes = s.underWay->bytes;
        lock.unlock();
        // Logged by the thread that tells the result: log listeners run on the game's thread.
        std::optional<std::string> why = Files::WriteQuietly(path, bytes);
        lock.lock();
        const std::uint64_t id = s.underWay->batch;
        Batch& batch = s.batches.at(id);
        --batch.unfinished;
        if (why) {
            batch.failed = true;
            batch.failedPath = s.underWay->path;
            batch.why = std::move(*why);
            // The rest of the batch must not reach the disk without this file.
            const auto before = s.queue.size();
            std::erase_if(s.queue, [&](const Entry& e) { return e.batch == id; });
            batch.unfinished -= before - s.queue.size();
        }
        s.underWay.reset();
        FinishIfDone(s, id);
        s.idle.notify_all();
    }
}

// With the lock held: true while a write of `path` (any, for an empty path) waits or is under
// way.
bool Writing(const State& s, const fs::path* path) {
    if (path == nullptr) return s.underWay.has_value() || !s.queue.empty();
    if (s.underWay && s.underWay->path == *path) return true;
    for (const Entry& e : s.queue)
        if (e.path == *path) return true;
    return false;
}

void WaitUntilDone(const fs::path* path) {
    State& s = Shared();
    std::unique_lock lock(s.mutex);
    s.held = false;
    s.work.notify_all();
    s.idle.wait(lock, [&] { return !Writing(s, path); });
}

// Waits for every write and joins the thread; the batches' results are told, or, for the
// reset between tests (whose game state the results would touch), dropped.
void StopWriter(bool tell) {
    State& s = Shared();
    std::unique_ptr<std::thread> thread;
    {
        std::lock_guard lock(s.mutex);
        s.stopping = true;
        s.held = false;
        thread = std::move(s.thread);
    }
    s.work.notify_all();
    if (thread) thread->join();
    {
        std::lock_guard lock(s.mutex);
        s.stopping = false;
        if (!tell) s.finished.clear();
    }
    if (tell) FileWriter::Poll();
}

}  // namespace

KORVANE_REGISTER_RESET(FileWriter) {
    StopWriter(false);
    std::lock_guard lock(Shared().mutex);
    Shared().superseded = 0;
}

std::int64_t FileWriter::SupersededBatches() {
    std::lock_guard lock(Shared().mutex);
    return Shared().superseded;
}

void FileWriter::Submit(std::vector<File> files, Done done) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    const std::uint64_t id = s.nextBatch++;
    std::set<fs::path> paths;
    for (const File& f : files) paths.insert(f.path);

    // Older batches whose every waiting file this one writes again give their waiting files
    // up to it.
    std::map<std::uint64_t, bool> covered;
    for (const Entry& e : s.queue) {
        auto [it, fresh] = covered.try_emplace(e.batch, true);
        it->second = it->second && paths.contains(e.path);
    }
    for (const auto& entry : covered) {
        if (!entry.second) continue;
        const std::uint64_t older = entry.first;
        Batch& b = s.batches.at(older);
        const auto before = s.queue.size();
        std::erase_if(s.queue, [&](const Entry& e) { return e.batch == older; });
        b.unfinished -= before - s.queue.size();
        b.superseded = true;
        FinishIfDone(s, older);
    }

    Batch& batch = s.batches[id];
    batch.done = std::move(done);
    batch.unfinished = files.size();
    for (File& f : files) s.queue.push_back({id, std::move(f.path), std::move(f.bytes)});
    FinishIfDone(s, id);  // an empty batch is done at once
    if (!s.thread) s.thread = std::make_unique<std::thread>(WriterLoop);
    s.work.notify_one();
}

void FileWriter::Poll() {
    State& s = Shared();
    std::vector<Finished> finished;
    {
        std::lock_guard lock(s.mutex);
        finished.swap(s.finished);
    }
    for (Finished& f : finished) {
        if (f.result.outcome == Outcome::failed) {
            Log::Warning("Could not write " + Log::Escape(f.result.failedPath.string()) + ": " +
                         f.result.why);
        }
        if (f.done) f.done(f.result);
    }
}

void FileWriter::Wait(const fs::path& path) {
    WaitUntilDone(&path);
    Poll();
}

void FileWriter::Flush() {
    WaitUntilDone(nullptr);
    Poll();
}

std::optional<Bytes> FileWriter::Pending(const fs::path& path) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    for (auto it = s.queue.rbegin(); it != s.queue.rend(); ++it)
        if (it->path == path) return it->bytes;
    if (s.underWay && s.underWay->path == path) return s.underWay->bytes;
    return std::nullopt;
}

bool FileWriter::Busy() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return Writing(s, nullptr);
}

void FileWriter::Hold() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.held = true;
}

void FileWriter::Stop() {
    StopWriter(true);
}

}  // namespace engine
