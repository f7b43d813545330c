/*
 * Checks the save format in both directions: an external program dumps the game's serialised
 * records to text, and the game loads a save which that program wrote. Bytes are never compared;
 * each side renders the record as text, and the two texts must match exactly.
 */
#include "save/SaveLoad.h"

#include "platform/Files.h"
#include "support/KorvaneTest.h"
#include "support/SaveRecords.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace Korvane;

// The slot format against an independent implementation: Mono's BinaryFormatter, run through
// tests/save/mono/SaveCheck.cs, which declares the record's classes as the game does.
class SaveMonoTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        std::filesystem::create_directories(dataDir);
#ifndef KORVANE_MONO_EXE
        // A fatal failure in SetUp keeps gtest from running the test body.
        GTEST_FAIL() << "mono and mcs were not found when the build was configured";
#endif
    }

    // Runs the check program; true when it succeeded.
    bool Mono(const std::string& mode, const std::filesystem::path& save,
              const std::filesystem::path& text) {
#ifdef KORVANE_MONO_EXE
        // The single quotes keep a path with spaces as one shell argument.
        const std::string command = std::string(KORVANE_MONO) + " " + KORVANE_MONO_EXE + " " +
                                    mode + " '" + save.string() + "' '" + text.string() + "'";
        return std::system(command.c_str()) == 0;
#else
        return false;
#endif
    }

    static std::string ReadText(const std::filesystem::path& path) {
        // Binary mode leaves line ends untouched; a file that cannot be opened reads as an empty
        // string.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SaveMonoTest, MonoReadsWhatTheGameWrote) {
    for (const KVSaveData& record : {SaveRecords::FullRecord(), KVSaveData(false)}) {
        const auto save = dataDir / "game.save";
        const auto text = dataDir / "game.txt";
        ASSERT_TRUE(engine::Files::WriteAll(save, SaveLoad::Serialise(record)));
        // Both rounds reuse the same file names, so a failed dump must stop the test before the
        // first round's text is compared with the second record.
        ASSERT_TRUE(Mono("dump", save, text));
        EXPECT_EQ(ReadText(text), SaveRecords::Text::Of(record));
    }
}

TEST_F(SaveMonoTest, GameReadsWhatMonoWrote) {
    // Mono writes straight to slot 5's own path, where the calls below look for it.
    const auto save = SaveLoad::GetFilePath(SaveLoad::GetFileName(5));
    const auto text = dataDir / "mono.txt";
    ASSERT_TRUE(Mono("write", save, text));
    ASSERT_TRUE(SaveLoad::IsSaveExist(5));
    ASSERT_TRUE(SaveLoad::_Load("Save5"));
    const std::string monoText = ReadText(text);
    EXPECT_EQ(SaveRecords::Text::Of(*SaveLoad::data), monoText);

    // And back: what the game writes of Mono's record, Mono reads as the record it wrote.
    const auto again = dataDir / "again.save";
    ASSERT_TRUE(engine::Files::WriteAll(again, SaveLoad::Serialise(*SaveLoad::data)));
    ASSERT_TRUE(Mono("dump", again, dataDir / "again.txt"));
    EXPECT_EQ(ReadText(dataDir / "again.txt"), monoText);
}
