#include "platform/Files.h"
#include "platform/Settings.h"
#include "support/KorvaneTest.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

class SettingsTest : public KorvaneTest {
protected:
    std::filesystem::path StoreFile() const { return settingsDir / "settings.json"; }
    void WriteStoreFile(const std::string& text) {
        ASSERT_TRUE(Files::WriteAll(StoreFile(), text));
        Settings::Reload();
    }
};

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

    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("a"));
    Settings::Save();
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_FALSE(Settings::HasKey("c"));
}

TEST_F(SettingsTest, MissingFileReadsEmptyWithoutWarning) {
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_EQ(Settings::GetInt("a", 3), 3);
    EXPECT_EQ(CountLog(LogLevel::Warning, ""), 0);
}

TEST_F(SettingsTest, DamagedFileReadsEmptyWithOneWarning) {
    const std::vector<std::string> cases = {
        "",
        "{",
        "\x01\x02\xFF garbage",
        "[1, 2]",
        R"({"a": 5})",
        R"({"a": {"int": "5"}})",
        R"({"a": {"int": 1.5}})",
        R"({"a": {"int": 3000000000}})",
        R"({"a": {"int": 1, "float": 2.0}})",
        R"({"a": {}})",
        R"({"a": {"float": 1e39}})",
        R"({"a": {"float": "fast"}})",
        R"({"a": {"string": 5}})",
        R"({"a": {"bool": true}})",
        "{\"a\": {\"string\": \"\xC3\x28\"}}",
        R"({"ok": {"int": 1}, "a": {"double": 1.0}})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        WriteStoreFile(text);
        const auto warningsBefore = CountLog(LogLevel::Warning, "");
        EXPECT_FALSE(Settings::HasKey("a"));
        EXPECT_FALSE(Settings::HasKey("ok"));
        EXPECT_EQ(Settings::GetInt("a", 4), 4);
        EXPECT_EQ(Settings::GetFloat("a", 4.0f), 4.0f);
        EXPECT_EQ(CountLog(LogLevel::Warning, "") - warningsBefore, 1);
    }
    // Writing over a damaged store leaves a good file behind.
    Settings::SetInt("a", 8);
    Settings::Save();
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("a"), 8);
}

TEST_F(SettingsTest, HandWrittenFileIsRead) {
    WriteStoreFile(R"({"i": {"int": -3}, "f": {"float": 2}, "s": {"string": "x"}})");
    EXPECT_EQ(Settings::GetInt("i"), -3);
    EXPECT_EQ(Settings::GetFloat("f"), 2.0f);
    EXPECT_EQ(Settings::GetString("s"), "x");
    EXPECT_EQ(CountLog(LogLevel::Warning, ""), 0);
}

TEST_F(SettingsTest, UnsavedChangesAreWrittenAtProgramEnd) {
    EXPECT_EXIT(
        {
            Settings::SetInt("atExit", 11);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("atExit"), 11);
}
