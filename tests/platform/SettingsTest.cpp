/*
 * Exercises the Settings store, which holds typed values in memory and keeps them in a JSON file.
 * A test sets values, calls Save and then Reload, so that the next read has to come from disk, or
 * it writes a file by hand and reads it through the getters. The damage tests also count warnings
 * and check that the old bytes survive in a numbered copy once Save has replaced the file.
 */
#include "platform/Files.h"
#include "platform/Settings.h"
#include "support/KorvaneTest.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class SettingsTest : public KorvaneTest {
protected:
    std::filesystem::path StoreFile() const { return settingsDir / "settings.json"; }
    // The file changes behind the store's back, so Reload is needed to make later reads use the
    // new text and not the values already in memory.
    void WriteStoreFile(const std::string& text) {
        ASSERT_TRUE(Files::WriteAll(StoreFile(), text));
        Settings::Reload();
    }
};

// Lets floats be compared by their bits, because == would call -0.0f equal to 0.0f and a NaN
// unequal to itself.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

TEST_F(SettingsTest, KeyReadsOnlyWithTheTypeItWasWrittenWith) {
    Settings::SetInt("i", 7);
    Settings::SetFloat("f", 0.25f);
    Settings::SetString("s", "text");
    EXPECT_EQ(Settings::GetInt("i", -1), 7);
    EXPECT_EQ(Settings::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Settings::GetString("i", "none"), "none");
    EXPECT_EQ(Settings::GetFloat("f", -1.0f), 0.25f);
    EXPECT_EQ(Settings::GetInt("f", -1), -1);
    EXPECT_EQ(Settings::GetString("s"), "text");
    EXPECT_EQ(Settings::GetInt("s"), 0);
    EXPECT_EQ(Settings::GetInt("missing"), 0);
    EXPECT_EQ(Settings::GetString("missing"), "");

    // Writing another type replaces the value and its type.
    Settings::SetString("i", "now text");
    EXPECT_EQ(Settings::GetInt("i", -1), -1);
    EXPECT_EQ(Settings::GetString("i"), "now text");
}

TEST_F(SettingsTest, SavedValuesComeBackAfterReloadBitForBit) {
    // 0.1f and 1/3 can need nine significant digits to come back exactly, 16777217 is 2^24 + 1 and
    // already rounds to 16777216 as a float, the smallest denormal must not turn into zero, and
    // JSON has no number for infinity or NaN.
    const std::vector<float> floats = {0.1f,
                                       1.0f / 3.0f,
                                       -0.0f,
                                       16777217.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    for (std::size_t i = 0; i < floats.size(); ++i) {
        Settings::SetFloat("f" + std::to_string(i), floats[i]);
    }
    Settings::SetInt("min", std::numeric_limits<std::int32_t>::min());
    Settings::SetInt("max", std::numeric_limits<std::int32_t>::max());
    Settings::SetString("text", "line\n\"quoted\" \xC3\xA9");
    Settings::SetString("", "empty key");
    Settings::Save();
    ASSERT_TRUE(Files::Exists(StoreFile()));

    Settings::Reload();
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(Bits(Settings::GetFloat("f" + std::to_string(i), 5.0f)), Bits(floats[i]))
            << floats[i];
    }
    EXPECT_EQ(Settings::GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Settings::GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Settings::GetString("text"), "line\n\"quoted\" \xC3\xA9");
    EXPECT_EQ(Settings::GetString(""), "empty key");
    EXPECT_EQ(CountLog(LogLevel::Warning, ""), 0);
}

TEST_F(SettingsTest, SaveWritesOnlyWhenSomethingChanged) {
    Settings::SetInt("a", 1);
    Settings::Save();
    // With the file gone, its return would show that Save wrote, although setting 1 again changed
    // nothing.
    std::filesystem::remove(StoreFile());
    Settings::SetInt("a", 1);  // the same value is no change
    Settings::Save();
    EXPECT_FALSE(Files::Exists(StoreFile()));
    Settings::SetInt("a", 2);
    Settings::Save();
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("a"), 2);
}

TEST_F(SettingsTest, ReloadDropsUnsavedChanges) {
    Settings::SetInt("kept", 1);
    Settings::Save();
    Settings::SetInt("dropped", 2);
    Settings::Reload();
    EXPECT_TRUE(Settings::HasKey("kept"));
    EXPECT_FALSE(Settings::HasKey("dropped"));
}

TEST_F(SettingsTest, DeleteKeyAndDeleteAllPersist) {
    Settings::SetInt("a", 1);
    Settings::SetFloat("b", 2.0f);
    Settings::SetString("c", "3");
    EXPECT_TRUE(Settings::HasKey("b"));
    Settings::DeleteKey("b");
    Settings::DeleteKey("never there");
    EXPECT_FALSE(Settings::HasKey("b"));
    EXPECT_EQ(Settings::GetFloat("b", 9.0f), 9.0f);
    Settings::Save();
    Settings::Reload();
    EXPECT_TRUE(Settings::HasKey("a"));
    EXPECT_FALSE(Settings::HasKey("b"));
    EXPECT_TRUE(Settings::HasKey("c"));

    // Here the deletion is the only change since the last Save. It has to count as one, or Save
    // would write nothing and Reload would bring back a and c.
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("a"));
    Settings::Save();
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_FALSE(Settings::HasKey("c"));
}

// No file is the normal state before the first Save. A file of zero bytes, in contrast, counts as
// damaged and is warned about.
TEST_F(SettingsTest, MissingFileReadsEmptyWithoutWarning) {
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_EQ(Settings::GetInt("a", 3), 3);
    EXPECT_EQ(CountLog(LogLevel::Warning, ""), 0);
}

namespace {

std::string ReadText(const std::filesystem::path& path) {
    const std::optional<Bytes> bytes = Files::ReadAll(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
}

// char may be signed, so without the cast the bytes from 0x80 up, as in UTF-8 text, would be
// negative and count as below 0x20.
bool HasRawControlBytes(const std::string& line) {
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace

TEST_F(SettingsTest, AFileThatIsNoSettingsFileReadsEmptyAndIsKeptAsideBeforeTheNextSave) {
    const std::string tooLarge = "{\"a\": {\"string\": \"" + std::string(5 * 1024 * 1024, 'x') +
                                 "\"}, \"ok\": {\"int\": 1}}";
    // The garbage case states its length of 16 because the literal holds a zero byte; without it
    // the string would stop before tail.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"garbage", std::string("\x01\x02\xFF garbage\0tail", 16)},
        {"an array", "[1, 2]"},
        {"a number", "5"},
        {"larger than the limit", tooLarge},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // Clears away the copy from the case before, so the next one is damaged-1 again. WriteAll
        // then has to create the folder anew.
        std::filesystem::remove_all(settingsDir);
        WriteStoreFile(text);
        // The counts are taken after the Reload in WriteStoreFile but before the first read,
        // because it is that read which loads the file and logs the warning. The three reads below
        // share one load, hence one warning.
        const auto warningsBefore = CountLog(LogLevel::Warning, "");
        const auto keptBefore = CountLog(LogLevel::Warning, "kept as");
        EXPECT_FALSE(Settings::HasKey("a"));
        EXPECT_FALSE(Settings::HasKey("ok"));
        EXPECT_EQ(Settings::GetInt("a", 4), 4);
        EXPECT_EQ(CountLog(LogLevel::Warning, "") - warningsBefore, 1);
        for (const auto& [level, line] : LogLines()) EXPECT_FALSE(HasRawControlBytes(line));

        // The next save keeps the damaged file beside the new one, byte for byte.
        Settings::SetInt("a", 8);
        ASSERT_TRUE(Settings::Save());
        EXPECT_EQ(ReadText(settingsDir / "settings.json.damaged-1"), text);
        EXPECT_EQ(CountLog(LogLevel::Warning, "kept as") - keptBefore, 1);
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("a"), 8);
        // A good file is written over without a copy.
        Settings::SetInt("a", 9);
        ASSERT_TRUE(Settings::Save());
        EXPECT_FALSE(Files::Exists(settingsDir / "settings.json.damaged-2"));
    }
}

TEST_F(SettingsTest, EachEntryThatCannotBeReadIsSkippedWithOneWarningAndTheOthersAreKept) {
    const std::string good =
        R"("gi": {"int": -7}, "gf": {"float": 0.5}, "gs": {"string": "x\"y"}, )"
        R"("KVB_EnvID": {"int": 2})";
    struct Case {
        const char* what;
        std::string entry;  // the bad entry, placed between good ones
        const char* named;  // how the warning names its key
    };
    // 3000000000 is above the 32-bit maximum 2147483647, and 1e39 is above the largest float,
    // about 3.4e38. After 0xC3, UTF-8 needs a byte from 0x80 to 0xBF, and 0x28 is not one. The
    // nested list must be skipped as a whole, or its inner int could be taken for a value. The key
    // with control bytes is split into two literals because \x01a would be read as a single
    // escape, and its length of 19 takes in the zero byte.
    const std::vector<Case> cases = {
        {"no type object", R"("bad": 5)", "\"bad\""},
        {"int as text", R"("bad": {"int": "5"})", "\"bad\""},
        {"int with a fraction", R"("bad": {"int": 1.5})", "\"bad\""},
        {"int beyond 32 bits", R"("bad": {"int": 3000000000})", "\"bad\""},
        {"two types", R"("bad": {"int": 1, "float": 2.0})", "\"bad\""},
        {"empty type object", R"("bad": {})", "\"bad\""},
        {"float beyond single precision", R"("bad": {"float": 1e39})", "\"bad\""},
        {"float as other text", R"("bad": {"float": "fast"})", "\"bad\""},
        {"string as number", R"("bad": {"string": 5})", "\"bad\""},
        {"unknown type", R"("bad": {"bool": true})", "\"bad\""},
        {"unknown key with an array", R"("bad": [1, 2])", "\"bad\""},
        {"unknown type holding an array", R"("bad": {"list": [1, {"int": 2}]})", "\"bad\""},
        {"a NaN", R"("bad": {"float": NaN})", "\"bad\""},
        {"a huge string", "\"bad\": {\"string\": \"" + std::string(100 * 1024, 'z') + "\"}",
         "\"bad\""},
        {"text that is not UTF-8", "\"bad\": {\"string\": \"\xC3\x28\"}", "\"bad\""},
        {"a key with control bytes",
         std::string("\"b\x01"
                     "a\0d\": {\"int\": 1}",
                     19),
         "\"b\\x01a\\x00d\""},
        {"no value", R"("bad": )", "\"bad\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Good entries stand before the bad one and late comes after it, so each case shows that
        // the reader finds its way past the bad entry.
        const std::string text = "{" + good + ", " + c.entry + ", \"late\": {\"int\": 3}}";
        WriteStoreFile(text);
        const auto warningsBefore = CountLog(LogLevel::Warning, "");
        const auto namedBefore = CountLog(LogLevel::Warning, std::string("entry ") + c.named);
        EXPECT_EQ(Settings::GetInt("gi"), -7);
        EXPECT_EQ(Settings::GetFloat("gf"), 0.5f);
        EXPECT_EQ(Settings::GetString("gs"), "x\"y");
        EXPECT_EQ(Settings::GetInt("KVB_EnvID"), 2);
        EXPECT_EQ(Settings::GetInt("late"), 3);
        EXPECT_FALSE(Settings::HasKey("bad"));
        // One warning in all and one that names the entry mean that both counts see the same line,
        // logged once for all the reads above.
        EXPECT_EQ(CountLog(LogLevel::Warning, "") - warningsBefore, 1);
        EXPECT_EQ(CountLog(LogLevel::Warning, std::string("entry ") + c.named) - namedBefore, 1);
        for (const auto& [level, line] : LogLines()) {
            EXPECT_FALSE(HasRawControlBytes(line));
            EXPECT_LT(line.size(), 1000u);
        }
        // Kept aside at the next save; the new file holds every good entry.
        Settings::SetInt("new", 1);
        ASSERT_TRUE(Settings::Save());
        EXPECT_EQ(ReadText(settingsDir / "settings.json.damaged-1"), text);
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("gi"), -7);
        EXPECT_EQ(Settings::GetInt("late"), 3);
        EXPECT_EQ(Settings::GetInt("new"), 1);
        // This loop leaves the folder in place, so the copy is removed to free the name damaged-1
        // for the next case.
        std::filesystem::remove(settingsDir / "settings.json.damaged-1");
    }
}

TEST_F(SettingsTest, AFileOfManyBadEntriesNamesTheFirstAndCountsTheRest) {
    std::string text = "{";
    for (int i = 0; i < 5000; ++i) text += "\"bad" + std::to_string(i) + "\": [], ";
    WriteStoreFile(text + "\"good\": {\"int\": 1}}");
    EXPECT_EQ(Settings::GetInt("good"), 1);
    // 20 warnings name an entry and one counts the other 4980, so 21 in all. Only the logging is
    // limited: good comes last and is still read.
    EXPECT_EQ(CountLog(LogLevel::Warning, ""), 21);
    EXPECT_EQ(CountLog(LogLevel::Warning, "has 4980 more entries that cannot be read"), 1);
}

TEST_F(SettingsTest, AFileCutShortKeepsTheEntriesBeforeTheCut) {
    // The string in b holds a comma, escaped quotes and a closing brace, so a reader that looked
    // for the next comma or brace without tracking quotes would end the entry too early.
    const std::string whole =
        R"({"a": {"int": 1}, "b": {"string": "two, or \"three\"}"}, "c": {"float": 3.5}})";
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const std::string text = whole.substr(0, cut);
        SCOPED_TRACE(text);
        WriteStoreFile(text);
        const auto warningsBefore = CountLog(LogLevel::Warning, "");
        // An entry is whole once the comma after it is read.
        EXPECT_EQ(Settings::HasKey("a"), cut > whole.find(", \"b\""));
        EXPECT_EQ(Settings::HasKey("b"), cut > whole.find(", \"c\""));
        EXPECT_FALSE(Settings::HasKey("c"));
        if (Settings::HasKey("a")) {
            EXPECT_EQ(Settings::GetInt("a"), 1);
        }
        if (Settings::HasKey("b")) {
            EXPECT_EQ(Settings::GetString("b"), "two, or \"three\"}");
        }
        EXPECT_EQ(CountLog(LogLevel::Warning, "") - warningsBefore, 1);
    }
    WriteStoreFile(whole + " trailing");
    EXPECT_EQ(Settings::GetFloat("c"), 3.5f);
    EXPECT_EQ(CountLog(LogLevel::Warning, "bytes after its end"), 1);
}

TEST_F(SettingsTest, ADamagedFileThatCannotBeKeptAsideIsNotWrittenOver) {
    WriteStoreFile("not settings");
    EXPECT_FALSE(Settings::HasKey("a"));
    // Every name a kept copy could take is held by a folder.
    for (int n = 1; n <= 1000; ++n)
        std::filesystem::create_directory(settingsDir /
                                          ("settings.json.damaged-" + std::to_string(n)));
    // With no name left for a copy, Save must fail and leave the file as it is, since writing
    // would destroy the only copy of the old bytes.
    Settings::SetInt("a", 1);
    EXPECT_FALSE(Settings::Save());
    EXPECT_EQ(ReadText(StoreFile()), "not settings");
    EXPECT_EQ(CountLog(LogLevel::Warning, "is not written over"), 1);
}

TEST_F(SettingsTest, HandWrittenFileIsRead) {
    WriteStoreFile(R"({"i": {"int": -3}, "f": {"float": 2}, "s": {"string": "x"}})");
    EXPECT_EQ(Settings::GetInt("i"), -3);
    EXPECT_EQ(Settings::GetFloat("f"), 2.0f);
    EXPECT_EQ(Settings::GetString("s"), "x");
    EXPECT_EQ(CountLog(LogLevel::Warning, ""), 0);
}

TEST_F(SettingsTest, UnsavedChangesAreWrittenAtProgramEnd) {
    // The statement runs in a child process whose memory the test does not share, so 11 can reach
    // the parent only through the file. Nothing here calls Save; std::exit runs the exit handlers
    // and static destructors.
    EXPECT_EXIT(
        {
            Settings::SetInt("atExit", 11);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("atExit"), 11);
}
