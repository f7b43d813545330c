/*
 * Tests the record class itself: its byte form, its text helpers and the bounds on a stored value.
 * RoundTrip writes a record to bytes and reads it back, and SaveRecords::Text::Of turns a record
 * into lines of name=value, so that whole records can be compared as strings. The remaining tests
 * fix the class and field names found in the byte stream, the layout of the save time and summary,
 * and the range allowed for the turn counter.
 */
#include "save/KVSaveData.h"

#include "save/SaveLoad.h"
#include "support/KorvaneTest.h"
#include "support/SaveRecords.h"

#include <cstdint>
#include <limits>
#include <regex>
#include <sstream>
#include <string>

using namespace Korvane;

namespace {

// A failed read is reported with its reason and gives an empty record, so the calling test carries
// on without touching an empty optional.
KVSaveData RoundTrip(const KVSaveData& record) {
    std::string why;
    std::optional<KVSaveData> read = SaveLoad::Deserialise(SaveLoad::Serialise(record), why);
    EXPECT_TRUE(read.has_value()) << why;
    return read ? std::move(*read) : KVSaveData(false);
}

}  // namespace

class KVSaveDataTest : public KorvaneTest {};

TEST_F(KVSaveDataTest, EmptySlotRecordReadsBackEmpty) {
    const KVSaveData read = RoundTrip(KVSaveData(false));
    EXPECT_FALSE(read.KV_SaveValid);
    EXPECT_FALSE(read.KV_SaveTime.has_value());
    EXPECT_EQ(read.B_WinCallback, -1);
    EXPECT_EQ(read.B_LoseCallback, -1);
    EXPECT_FALSE(read.SM_Hunter.has_value());
    // Every list is empty, and every other field is false, 0 or null.
    const std::string text = SaveRecords::Text::Of(read);
    std::istringstream lines(text);
    int lists = 0;
    for (std::string line; std::getline(lines, line);) {
        // Takes what follows the first equals sign. A line without one gives npos, and npos + 1
        // wraps to 0, so the whole line is taken and fails the value check below.
        const std::string value = line.substr(line.find('=') + 1);
        if (line.find(".Count=") != std::string::npos) {
            ++lists;
            // rfind with position 0 is a starts-with test. The two callback ids are exempt because
            // their empty value is -1, checked above.
            EXPECT_EQ(value, "0") << line;
        } else if (line.rfind("B_WinCallback=", 0) != 0 && line.rfind("B_LoseCallback=", 0) != 0) {
            EXPECT_TRUE(value == "false" || value == "0" || value == "null" ||
                        value == "f:00000000")
                << line;
        }
    }
    // Adding a list to the record or removing one changes this count, so it has to be updated
    // along with the format.
    EXPECT_EQ(lists, 38);
    EXPECT_EQ(text, SaveRecords::Text::Of(KVSaveData(false)));
}

TEST_F(KVSaveDataTest, FullRecordRoundTripsFieldForField) {
    const KVSaveData full = SaveRecords::FullRecord();
    EXPECT_EQ(SaveRecords::Text::Of(RoundTrip(full)), SaveRecords::Text::Of(full));
}

TEST_F(KVSaveDataTest, StreamNamesTheRecordClassesInTheGameLibrary) {
    const std::vector<std::uint8_t> bytes = SaveLoad::Serialise(SaveRecords::FullRecord());
    // Built from the byte range, so zero bytes inside the stream do not cut the text short.
    const std::string text(bytes.begin(), bytes.end());
    // The byte 7 is the length written in front of the seven letters of the name. The escape ends
    // there because K is not a hex digit.
    EXPECT_NE(text.find("\x07Korvane"), std::string::npos);  // the library record's name
    for (const char* name :
         {"Korvane.KVSaveData", "Korvane.KVSaveData+UnitContainer",
          "Korvane.KVSaveData+EffectContainer", "Korvane.KVSaveData+LocationContainer",
          "Korvane.KVSaveData+SMFContainer", "Korvane.KVSaveData+ShopContainer",
          "Korvane.KVSaveData+CrewContainer", "Korvane.KVSaveData+KVUnitContainer",
          "Korvane.KVSaveData+WorkItemContainer",
          "System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System.Boolean, "
          "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]], "
          "mscorlib"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
    // The misspelt battle pickup fields are part of the format.
    EXPECT_NE(text.find("B_ColletectaibleTileIdxList"), std::string::npos);
}

TEST_F(KVSaveDataTest, SaveTimeUsesTheTwelveHourClock) {
    struct Case {
        int hour, minute, day, month, year;
        const char* text;
    };
    // Covers both edges of the clock: 0:30 becomes 12:30, 12:00 stays 12:00 and 13:05 becomes
    // 01:05. There is no am or pm mark, so 23:59 reads 11:59.
    const Case cases[] = {
        {13, 5, 14, 3, 2025, "01:05, 14/03/2025"},  {0, 30, 1, 1, 2024, "12:30, 01/01/2024"},
        {12, 0, 31, 12, 1999, "12:00, 31/12/1999"}, {23, 59, 3, 2, 2030, "11:59, 03/02/2030"},
        {9, 7, 9, 9, 2026, "09:07, 09/09/2026"},
    };
    for (const Case& c : cases) {
        std::tm t{};
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_mday = c.day;
        // std::tm counts months from 0 and years from 1900, so 14/03/2025 is stored as month 2 and
        // year 125.
        t.tm_mon = c.month - 1;
        t.tm_year = c.year - 1900;
        EXPECT_EQ(KVSaveData::FormatSaveTime(t), c.text);
    }
}

TEST_F(KVSaveDataTest, SummaryNamesTheDifficultyAndTheTime) {
    KVSaveData r(false);
    r.KV_SaveTime = "01:05, 14/03/2025";
    // 7 is not a difficulty with a name of its own and falls back to Normal.
    for (const auto& [difficulty, text] :
         {std::pair{0, "<B>Easy</B>, <I>01:05, 14/03/2025</I>"},
          std::pair{1, "<B>Normal</B>, <I>01:05, 14/03/2025</I>"},
          std::pair{7, "<B>Normal</B>, <I>01:05, 14/03/2025</I>"}}) {
        r.KV_Difficulty = difficulty;
        EXPECT_EQ(r.GetSavebaseInfo(), text);
    }
    r.KV_IronMan = true;
    EXPECT_TRUE(r.IsIronman());
}

TEST_F(KVSaveDataTest, ASaveIsStampedWithTheLocalTime) {
    const KVSaveData r(true);
    EXPECT_TRUE(r.KV_SaveValid);
    ASSERT_TRUE(r.KV_SaveTime.has_value());
    // The time is that of the running clock, so only its shape can be checked: hours 01 to 12,
    // never 00 or 13.
    EXPECT_TRUE(std::regex_match(*r.KV_SaveTime,
                                 std::regex(R"((0[1-9]|1[0-2]):[0-5]\d, [0-3]\d/[01]\d/\d{4})")))
        << *r.KV_SaveTime;
}

TEST_F(KVSaveDataTest, AStoredTurnCountIsBoundedWhenRead) {
    struct Case {
        std::int32_t stored, read;
    };
    for (const Case c :
         {Case{std::numeric_limits<std::int32_t>::min(), 0}, Case{-1, 0}, Case{0, 0}, Case{6, 6},
          Case{1000000, 1000000}, Case{std::numeric_limits<std::int32_t>::max(), 1000000}}) {
        KVSaveData record(false);
        record.B_TurnCounter = c.stored;
        EXPECT_EQ(record.LoadTurnCount(), c.read) << c.stored;
    }
    // The warnings belong to the minimum, -1 and the maximum, the three values that were changed.
    // 1000000 is the upper bound itself and passes without one.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "saved turn counter"), 3);
}
