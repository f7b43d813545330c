/*
 * Checks where the settings and data folders are found, and that a write replaces a file whole,
 * reports failure and leaves no stray files behind. The tests build paths under the fixture's data
 * folder, write to them, then read the bytes back and often list the folder to see what else is
 * there. Environment variables are changed through a scoped guard, so the fixture's own folders
 * hold again once the guard is gone. One test writes on a second thread while its own thread
 * clears temporaries.
 */
#include "platform/Files.h"
#include "support/KorvaneTest.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FilesTest : public KorvaneTest {
protected:
    // The names come in whatever order the directory iterator gives, so a caller expecting several
    // entries sorts them first. A missing folder throws.
    std::vector<std::string> FolderEntries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

// Sets an environment variable for one scope and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the variable changes, since the pointer from getenv may not survive
        // setenv. A variable that was unset leaves old_ empty, and the destructor then unsets it
        // again.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // The pointer is kept, not the text, so the name must outlive the guard, as a string literal
    // does.
    const char* name_;
    std::optional<std::string> old_;
};

// The marker keeps a failed read apart from an empty file, which gives "".
std::string Text(const std::optional<Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

}  // namespace

TEST_F(FilesTest, FoldersFollowTheXdgVariables) {
    struct Case {
        const char* value;  // nullptr: unset
        const char* configExpected;
        const char* dataExpected;
    };
    // An empty or relative value counts as unset, so both fall back to the folders under HOME.
    const std::vector<Case> cases = {
        {"/x/y", "/x/y/korvane", "/x/y/korvane"},
        {nullptr, "/home/tester/.config/korvane", "/home/tester/.local/share/korvane"},
        {"", "/home/tester/.config/korvane", "/home/tester/.local/share/korvane"},
        {"relative/dir", "/home/tester/.config/korvane", "/home/tester/.local/share/korvane"},
    };
    const ScopedEnv home("HOME", "/home/tester");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        const ScopedEnv config("XDG_CONFIG_HOME", c.value);
        const ScopedEnv data("XDG_DATA_HOME", c.value);
        EXPECT_EQ(Files::SettingsFolder(), fs::path(c.configExpected));
        EXPECT_EQ(Files::DataFolder(), fs::path(c.dataExpected));
    }
    // The guards made in the loop have ended, so the XDG variables are the fixture's again. HOME
    // is still overridden here and must make no difference.
    EXPECT_EQ(Files::SettingsFolder(), settingsDir);
    EXPECT_EQ(Files::DataFolder(), dataDir);
    EXPECT_EQ(Files::DataPath("Save1"), dataDir / "Save1");
}

TEST_F(FilesTest, WriteAllReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const fs::path path = Files::DataPath("slot");
    ASSERT_TRUE(Files::WriteAll(path, std::string(10000, 'L')));
    // Five bytes over 10000: writing in place without truncating would leave 9995 'L's behind
    // "short".
    ASSERT_TRUE(Files::WriteAll(path, std::string("short")));
    EXPECT_EQ(Text(Files::ReadAll(path)), "short");
    EXPECT_EQ(FolderEntries(dataDir), std::vector<std::string>{"slot"});

    // The zeros would cut a C string short, and 10 and 13 would show up any newline translation.
    const Bytes binary = {0, 1, 0, 255, 10, 13, 0};
    ASSERT_TRUE(Files::WriteAll(path, binary));
    EXPECT_EQ(Files::ReadAll(path), binary);
    // An empty file reads back as a value holding no bytes, not as a failed read.
    ASSERT_TRUE(Files::WriteAll(path, Bytes{}));
    EXPECT_EQ(Files::ReadAll(path), Bytes{});
}

// The next save of a slot clears the temporary files killed saves left while the writer may
// still be writing the one before it: a write in progress is never taken for a stale one.
TEST_F(FilesTest, ClearingStaleTemporariesNeverBreaksAWriteInProgress) {
    const fs::path path = Files::DataPath("slot");
    // The writes go on their own thread, as the save writer's do, and the clearing on this one.
    std::atomic<int> failed{0};
    // Cleared after the last write, so the clearing loop goes on through the whole run of writes.
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        for (int i = 0; i < 400; ++i)
            failed += Files::WriteQuietly(path, Bytes(64, 'w')).has_value();
        writing = false;
    });
    while (writing.load()) Files::RemoveStaleTemporaries(path);
    writer.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(Text(Files::ReadAll(path)), std::string(64, 'w'));
    std::vector<std::string> left = FolderEntries(dataDir);
    std::erase(left, "korvane.log");
    EXPECT_EQ(left, std::vector<std::string>{"slot"});
}

TEST_F(FilesTest, WriteAllMakesMissingFolders) {
    const fs::path path = dataDir / "deeper" / "still" / "file";
    EXPECT_TRUE(Files::WriteAll(path, std::string("x")));
    EXPECT_EQ(Text(Files::ReadAll(path)), "x");
}

TEST_F(FilesTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    const fs::path folder = dataDir / "saves";
    const fs::path kept = folder / "kept";
    ASSERT_TRUE(Files::WriteAll(kept, std::string("old")));
    // A folder where the file should go, and a file where a folder should go.
    fs::create_directories(folder / "a folder");
    EXPECT_FALSE(Files::WriteAll(folder / "a folder", std::string("new")));
    EXPECT_FALSE(Files::WriteAll(kept / "inside", std::string("new")));
    // One warning for each of the two refused writes.
    EXPECT_EQ(CountLog(LogLevel::Warning, "Could not write"), 2);
    EXPECT_EQ(Text(Files::ReadAll(kept)), "old");
    std::vector<std::string> entries = FolderEntries(folder);
    std::sort(entries.begin(), entries.end());
    // An exact match, so a temporary file left by either failed write would show here.
    EXPECT_EQ(entries, (std::vector<std::string>{"a folder", "kept"}));
}

TEST_F(FilesTest, ReadAllGivesNothingForMissingOrNonFiles) {
    fs::create_directories(dataDir);
    EXPECT_FALSE(Files::ReadAll(dataDir / "missing").has_value());
    // A folder exists but has no bytes to read, so Exists being true does not promise that ReadAll
    // gives a value.
    EXPECT_FALSE(Files::ReadAll(dataDir).has_value());
    EXPECT_FALSE(Files::Exists(dataDir / "missing"));
    EXPECT_TRUE(Files::Exists(dataDir));
}
