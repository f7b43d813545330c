// Saves into folders that cannot take them: read-only, impossible to create, full. The player
// is told, the log says why, the old slots stay byte for byte, and a battle's slot and its
// rebuild keys are written as one.
#include "save/KVSave.h"

#include "core/MainControl.h"
#include "core/RosterFixture.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {
namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::LogLevel;
using engine::Settings;

constexpr const char* kAutoFailed = "Auto Save failed: the game could not be written to disk";
constexpr const char* kManualFailed = "Save failed: the game could not be written to disk";
constexpr const char* kSettingsFailed = "The game settings could not be written to disk";

enum class Fault { ReadOnly, Uncreatable, Full };

const char* Name(Fault fault) {
    switch (fault) {
        case Fault::ReadOnly:
            return "read-only";
        case Fault::Uncreatable:
            return "missing and impossible to create";
        case Fault::Full:
            return "full";
    }
    return "?";
}

std::map<std::string, engine::Bytes> FilesIn(const fs::path& folder) {
    std::map<std::string, engine::Bytes> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name == "korvane.log" || !it->is_regular_file()) continue;
        if (auto bytes = Files::ReadAll(it->path())) files.emplace(name, std::move(*bytes));
    }
    return files;
}

class SaveFaultTest : public RosterTest {
protected:
    void TearDown() override {
        for (const fs::path& m : mounts_) ::umount2(m.c_str(), MNT_DETACH);
        RosterTest::TearDown();
    }

    fs::path Root() const { return dataDir.parent_path().parent_path(); }

    // A new tmpfs of `bytes` bytes, or nothing where this process may not mount one.
    std::optional<fs::path> Mount(std::size_t bytes) {
        const fs::path at = Root() / ("mnt-" + std::to_string(mounts_.size()));
        fs::create_directories(at);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=755";
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0) return std::nullopt;
        mounts_.push_back(at);
        return at;
    }

    static bool RemountReadOnly(const fs::path& at) {
        return ::mount("tmpfs", at.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // Fills a mounted folder until no byte is left, in files of one page each; then frees
    // `pages` of them again.
    static void Fill(const fs::path& folder, int pages) {
        std::vector<fs::path> filler;
        const std::string page(4096, 'f');
        for (int i = 0; i < 100000; ++i) {
            const fs::path file = folder / ("filler-" + std::to_string(i));
            std::FILE* f = std::fopen(file.c_str(), "wb");
            if (f == nullptr) break;
            const bool whole = std::fwrite(page.data(), 1, page.size(), f) == page.size();
            const bool closed = std::fclose(f) == 0;
            if (!whole || !closed) {
                fs::remove(file);
                break;
            }
            filler.push_back(file);
        }
        for (int i = 0; i < pages && !filler.empty(); ++i) {
            fs::remove(filler.back());
            filler.pop_back();
        }
    }

    // Points the data folder (or, with `settings`, the settings folder) at a folder with the
    // fault and a copy of what the folder held; false where the fault cannot be made here.
    bool Break(Fault fault, bool settings, int freePages = 0) {
        const char* variable = settings ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME";
        const fs::path good = settings ? settingsDir : dataDir;
        if (fault == Fault::Uncreatable) {
            const fs::path plain = Root() / ("plain-file-" + std::to_string(mounts_.size()));
            EXPECT_TRUE(Files::WriteAll(plain, std::string("not a folder")));
            ::setenv(variable, (plain / "below").c_str(), 1);
            return true;
        }
        const std::optional<fs::path> at = Mount(fault == Fault::Full ? 256 * 1024 : 1 << 20);
        if (!at) return false;
        fs::create_directories(*at / "korvane");
        for (const auto& [name, bytes] : FilesIn(good))
            EXPECT_TRUE(Files::WriteAll(*at / "korvane" / name, bytes));
        if (fault == Fault::ReadOnly && !RemountReadOnly(*at)) return false;
        if (fault == Fault::Full) Fill(*at / "korvane", freePages);
        ::setenv(variable, at->c_str(), 1);
        return true;
    }

    void Mend() {
        ::setenv("XDG_DATA_HOME", dataDir.parent_path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", settingsDir.parent_path().c_str(), 1);
    }

    int Shown(const std::string& text) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), text));
    }

    // Stands a running battle up with rebuild keys of its own.
    static void InBattle(std::int32_t battle, std::int32_t env, const std::string& seed) {
        MainControl::SetInBattle();
        MainControl::SetBattleStarted();
        MainControl::SetTotalBattleCount(battle);
        Settings::SetInt("KVB_EnvID", env);
        Settings::SetString("KVB_RandSeedGrid", seed);
    }

private:
    std::vector<fs::path> mounts_;
};

TEST_F(SaveFaultTest, AFailedSaveTellsThePlayerLogsWhyAndLeavesTheOldSlotsByteForByte) {
    Start(0);
    ASSERT_TRUE(KVSave::SaveManual(3));
    MainControl::SetIronMan(true);
    KVSave::NewCurrentSlotID(4);
    KVSave::Save();
    SaveLoad::Flush();
    MainControl::SetIronMan(false);
    KVSave::Save();
    SaveLoad::Flush();
    ASSERT_TRUE(KVSave::IsSaveExist(4));
    for (const Fault fault : {Fault::ReadOnly, Fault::Uncreatable, Fault::Full}) {
        SCOPED_TRACE(Name(fault));
        const auto before = FilesIn(dataDir);
        ASSERT_EQ(before.size(), 3u);
        if (!Break(fault, false)) {
            std::printf("[ skipped ] a %s data folder: this process cannot mount one\n",
                        Name(fault));
            Mend();
            continue;
        }
        const auto autoSaves = CountLog(LogLevel::Warning, "Auto Save...");
        const auto shownAuto = Shown(kAutoFailed);
        const auto shownManual = Shown(kManualFailed);
        const auto logged = [&](const std::string& text) {
            return CountLog(LogLevel::Warning, text);
        };
        const auto failedBefore = logged("failed; the slot keeps its previous save");
        const auto whyBefore = logged("Could not write");
        const auto slot4Before = logged("the automatic save into slot-4 failed");

        // The iron-man save, the automatic save (told once while saves keep failing) and a
        // manual save.
        MainControl::SetIronMan(true);
        KVSave::NewCurrentSlotID(4);
        KVSave::Save();
        SaveLoad::Flush();
        EXPECT_EQ(Shown(kAutoFailed) - shownAuto, 1);
        EXPECT_EQ(logged("the automatic save into slot-4 failed") - slot4Before, 1);
        MainControl::SetIronMan(false);
        KVSave::NewCurrentSlotID(3);
        KVSave::Save();
        SaveLoad::Flush();
        EXPECT_EQ(Shown(kAutoFailed) - shownAuto, 1);
        // The current slot stays the one holding the campaign's last save.
        EXPECT_EQ(KVSave::GetCurrentSlotID(), 3);
        EXPECT_FALSE(KVSave::SaveManual(2));
        EXPECT_EQ(Shown(kManualFailed) - shownManual, 1);
        EXPECT_EQ(messages.back(), kManualFailed);

        EXPECT_EQ(logged("failed; the slot keeps its previous save") - failedBefore, 3);
        EXPECT_EQ(logged("Could not write") - whyBefore, 3) << "the log says why";
        EXPECT_EQ(CountLog(LogLevel::Warning, "Auto Save..."), autoSaves);
        const fs::path folder = Files::DataFolder();
        if (fault == Fault::Uncreatable) {
            EXPECT_FALSE(fs::exists(folder));
        } else {
            auto after = FilesIn(folder);
            std::erase_if(after, [](const auto& f) { return f.first.rfind("filler-", 0) == 0; });
            EXPECT_EQ(after, before);
        }

        // Once the folder takes saves again, the player hears of the next failure again.
        Mend();
        KVSave::Save();
        SaveLoad::Flush();
        EXPECT_EQ(CountLog(LogLevel::Warning, "Auto Save...") - autoSaves, 1);
    }
}

TEST_F(SaveFaultTest, WithOnlyTheSettingsFolderUnwritableTheSlotAndItsBattleAreSavedWhole) {
    Start(0);
    ASSERT_TRUE(Settings::Save());
    for (const Fault fault : {Fault::ReadOnly, Fault::Uncreatable}) {
        SCOPED_TRACE(Name(fault));
        if (!Break(fault, true)) {
            std::printf("[ skipped ] a %s settings folder: this process cannot mount one\n",
                        Name(fault));
            Mend();
            continue;
        }
        const auto autoSaves = CountLog(LogLevel::Warning, "Auto Save...");
        const auto shown = Shown(kSettingsFailed);
        InBattle(5, 2, "{\"s0\":5,\"s1\":6,\"s2\":7,\"s3\":8}");
        // Each save finds a changed setting to write.
        Settings::SetInt("MusicVolumeChanged", Settings::GetInt("MusicVolumeChanged") + 1);
        KVSave::Save();
        SaveLoad::Flush();
        Settings::SetInt("MusicVolumeChanged", Settings::GetInt("MusicVolumeChanged") + 1);
        KVSave::Save();
        SaveLoad::Flush();
        EXPECT_EQ(CountLog(LogLevel::Warning, "Auto Save...") - autoSaves, 2);
        EXPECT_EQ(Shown(kSettingsFailed) - shown, 1) << "told once";
        EXPECT_GE(CountLog(LogLevel::Warning, "the stored settings could not be written"), 2);
        EXPECT_TRUE(Files::Exists(Files::DataPath("SaveDefault.battle")));

        // Another battle is generated; the program ends without its settings on disk, and the
        // slot comes back with its own battle's keys.
        InBattle(6, 9, "{\"s0\":1,\"s1\":1,\"s2\":1,\"s3\":1}");
        Settings::Reload();
        Mend();
        ASSERT_TRUE(KVSave::Load(0));
        EXPECT_EQ(Settings::GetInt("KVB_EnvID", 0), 2);
        EXPECT_EQ(Settings::GetString("KVB_RandSeedGrid", ""),
                  "{\"s0\":5,\"s1\":6,\"s2\":7,\"s3\":8}");
        // Saved whole again, the next failure is told again.
        KVSave::Save();
        SaveLoad::Flush();
    }
}

TEST_F(SaveFaultTest, AFailedAutomaticSaveInABattleLeavesTheSlotWithItsOwnBattlesKeys) {
    Start(0);
    InBattle(5, 2, "{\"s0\":5,\"s1\":6,\"s2\":7,\"s3\":8}");
    KVSave::Save();
    SaveLoad::Flush();
    const auto slot = Files::ReadAll(SaveLoad::GetFilePath("SaveDefault"));
    ASSERT_TRUE(slot.has_value());
    ASSERT_GT(slot->size(), 3u * 4096u) << "the fault below needs a slot larger than 3 pages";

    struct Case {
        const char* what;
        Fault fault;
        int freePages;  // room left on a full folder
    };
    // A full folder with room for the battle file but not for the slot, then one with room
    // for neither, then a read-only one.
    const Case cases[] = {{"full but for the battle file", Fault::Full, 2},
                          {"full", Fault::Full, 0},
                          {"read-only", Fault::ReadOnly, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Another battle of the campaign is under way when the automatic save fails.
        InBattle(6, 9, "{\"s0\":1,\"s1\":1,\"s2\":1,\"s3\":1}");
        if (!Break(c.fault, false, c.freePages)) {
            std::printf("[ skipped ] a %s data folder: this process cannot mount one\n", c.what);
            Mend();
            continue;
        }
        KVSave::Save();
        SaveLoad::Flush();
        EXPECT_EQ(Files::ReadAll(SaveLoad::GetFilePath("SaveDefault")), slot);
        EXPECT_EQ(messages.back(), kAutoFailed);
        // Where there was room, the new battle's keys went beside the slot's own.
        const auto battles = Files::ReadAll(Files::DataPath("SaveDefault.battle"));
        ASSERT_TRUE(battles.has_value());
        const std::string text(battles->begin(), battles->end());
        if (c.freePages > 0) {
            EXPECT_NE(text.find("\"battle\": 6"), std::string::npos) << text;
        }
        EXPECT_NE(text.find("\"battle\": 5"), std::string::npos) << text;

        // A fresh program loads the slot: battle 5 with battle 5's keys.
        const auto copy = FilesIn(Files::DataFolder());
        Mend();
        for (const auto& [name, bytes] : copy) {
            if (name.rfind("filler-", 0) != 0) {
                ASSERT_TRUE(Files::WriteAll(dataDir / name, bytes));
            }
        }
        // The live keys are battle 6's, as its launch stored them.
        Settings::Reload();
        InBattle(6, 9, "{\"s0\":1,\"s1\":1,\"s2\":1,\"s3\":1}");
        ASSERT_TRUE(Settings::Save());
        ASSERT_TRUE(KVSave::Load(0));
        EXPECT_EQ(Settings::GetInt("KVB_EnvID", 0), 2);
        EXPECT_EQ(Settings::GetString("KVB_RandSeedGrid", ""),
                  "{\"s0\":5,\"s1\":6,\"s2\":7,\"s3\":8}");
    }

    // Without its battle's keys the slot is not loaded at all, and the log says why.
    for (const char* file : {"{\"battles\": []}", "damaged", ""}) {
        SCOPED_TRACE(file);
        Settings::SetInt("KVB_EnvID", 9);
        ASSERT_TRUE(Files::WriteAll(Files::DataPath("SaveDefault.battle"), std::string(file)));
        const auto refused =
            CountLog(LogLevel::Warning, "rebuild settings are missing or belong to another");
        EXPECT_FALSE(KVSave::Load(0));
        EXPECT_EQ(CountLog(LogLevel::Warning, "rebuild settings are missing or belong to another") -
                      refused,
                  1);
        EXPECT_EQ(Settings::GetInt("KVB_EnvID", 0), 9);
    }
}

TEST_F(SaveFaultTest, ARefusedSlotFilesBytesReachTheLogEscaped) {
    engine::Bytes stream = SaveLoad::Serialise(KVSaveData(false));
    const std::string name = "KVSaveData";
    const auto at = std::search(stream.begin(), stream.end(), name.begin(), name.end());
    ASSERT_NE(at, stream.end());
    // The class name now holds a NUL, an escape, a bell and a delete, its length unchanged.
    const std::string hostile("\0\x1b\x07\x7f", 4);
    std::copy(hostile.begin(), hostile.end(), at);
    ASSERT_TRUE(Files::WriteAll(SaveLoad::GetFilePath("Save5"), stream));
    EXPECT_FALSE(KVSave::IsSaveExist(5));
    EXPECT_FALSE(KVSave::Load(5));
    bool named = false;
    for (const auto& [level, line] : LogLines()) {
        for (const char c : line) {
            const auto u = static_cast<unsigned char>(c);
            EXPECT_FALSE((u < 0x20 && c != '\n' && c != '\t') || u == 0x7F) << line;
        }
        named = named || line.find("\\x00\\x1b\\x07\\x7f") != std::string::npos;
    }
    EXPECT_TRUE(named) << "the refusal quotes the name, escaped";
    const auto file = Files::ReadAll(Files::DataPath("korvane.log"));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(std::count(file->begin(), file->end(), 0), 0);
    EXPECT_EQ(std::count(file->begin(), file->end(), 0x1b), 0);
}

}  // namespace
}  // namespace Korvane
