/*
 * Checks the path of a log line to its listeners, to the file in the data folder and, when
 * switched on, to standard error. Most tests log a few lines, then compare what the fixture
 * captured with the file read back from disk. Others cover listeners that log or throw, stack
 * traces, a file that cannot be opened, and the escaping of outside text and control bytes.
 */
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "support/KorvaneTest.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// A component whose first frame throws, as a faulty game behaviour might.
class ThrowingComponent : public Component {
public:
    void OnStart() override { throw std::runtime_error("broken behaviour"); }
};

class LogTest : public KorvaneTest {
protected:
    // Reads from the fixture's dataDir, not from the folder the environment names now, so it still
    // shows the first file after a test has moved the data folder.
    std::string LogFile() const {
        const auto bytes = Files::ReadAll(dataDir / "korvane.log");
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
};

}  // namespace

TEST_F(LogTest, EveryLineReachesHookAndFileWithItsLevel) {
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    Log::Write(LogLevel::Info, "four");
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Info, "one"},
        {LogLevel::Warning, "two"},
        {LogLevel::Error, "three"},
        {LogLevel::Info, "four"},
    };
    // Compares the whole list, so order, levels and the absence of extra lines are all checked.
    EXPECT_EQ(LogLines(), expected);
    EXPECT_EQ(LogFile(), "[info] one\n[warning] two\n[error] three\n[info] four\n");
}

TEST_F(LogTest, EchoToStandardErrorCanBeSwitched) {
    Log::SetEchoToStderr(true);
    ::testing::internal::CaptureStderr();
    Log::Warning("shown");
    Log::SetEchoToStderr(false);
    Log::Info("hidden");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[warning] shown\n");
}

TEST_F(LogTest, ResetReopensTheFileInTheCurrentDataFolder) {
    Log::Info("first folder");
    const std::filesystem::path other = dataDir.parent_path() / "other";
    ::setenv("XDG_DATA_HOME", other.c_str(), 1);
    // The changed variable takes effect for the log through this call, which makes it look up the
    // data folder again. The first file keeps its one line.
    Log::Reset();
    Log::Info("second folder");
    EXPECT_EQ(LogFile(), "[info] first folder\n");
    const auto second = Files::ReadAll(other / "korvane" / "korvane.log");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(std::string(second->begin(), second->end()), "[info] second folder\n");
}

// The listener logs from inside its own call. That inner line reaches the file but not the
// listener, which would otherwise call itself without end.
TEST_F(LogTest, ListenerThatLogsDoesNotHearItself) {
    int calls = 0;
    const auto id = Log::AddListener([&](LogLevel, const std::string& text) {
        ++calls;
        Log::Info("hook saw " + text);
    });
    Log::Warning("outer");
    Log::RemoveListener(id);
    EXPECT_EQ(calls, 1);
    // The outer line comes first, so it is in the file before the listener's own line is.
    EXPECT_EQ(LogFile(), "[warning] outer\n[info] hook saw outer\n");
}

TEST_F(LogTest, EveryListenerHearsTheLineAndAThrowingOneIsReported) {
    std::vector<std::string> heard;
    const auto thrower = Log::AddListener([](LogLevel, const std::string& text) {
        // Throws for "line" only, so that the report of the failure can be delivered in its turn.
        if (text == "line") throw std::runtime_error("overlay broke");
    });
    const auto overlay =
        Log::AddListener([&](LogLevel, const std::string& text) { heard.push_back(text); });
    EXPECT_NO_THROW(Log::Info("line"));
    Log::RemoveListener(thrower);
    Log::RemoveListener(overlay);
    // The report comes after the line that caused it, and the second listener hears both.
    EXPECT_EQ(heard, (std::vector<std::string>{"line", "a log listener failed: overlay broke"}));
    EXPECT_EQ(CountLog(LogLevel::Info, "line"), 1) << "the test's own capture listens as well";
    EXPECT_EQ(CountLog(LogLevel::Error, "overlay broke"), 1);
}

// A caught error names where it escaped from; a line written plainly carries no trace.
TEST_F(LogTest, ListenersHearEachLinesStackTraceEmptyWhenNone) {
    struct Heard {
        LogLevel level;
        std::string text, trace;
    };
    std::vector<Heard> heard;
    // Wrapping the callback in TraceListener picks the form that takes a third argument, the
    // trace.
    const auto id = Log::AddListener(
        Log::TraceListener([&](LogLevel level, const std::string& text, const std::string& trace) {
            heard.push_back({level, text, trace});
        }));
    Log::Warning("plain");
    Log::Write(LogLevel::Error, "with a trace", "at the overlay test");
    Object& o = Object::Create("Thrower");
    o.AddComponent<ThrowingComponent>();
    // OnStart throws in this frame, and the caught error becomes the third line heard.
    Step();
    Log::RemoveListener(id);
    // Stops here if lines are missing, since the checks below index the first three entries.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0].trace, "");
    EXPECT_EQ(heard[1].level, LogLevel::Error);
    EXPECT_EQ(heard[1].trace, "at the overlay test");
    EXPECT_NE(heard[2].text.find("Thrower"), std::string::npos);
    EXPECT_NE(heard[2].trace.find("Thrower"), std::string::npos);
    EXPECT_EQ(LogFile().find("at the overlay test"), std::string::npos) << "the file has the line";
}

TEST_F(LogTest, UnopenableFileOnlyCostsTheFileCopy) {
    // A plain file where the data folder should be.
    std::filesystem::remove_all(dataDir);
    ASSERT_TRUE(Files::WriteAll(dataDir, std::string("in the way")));
    // Makes the log open its file again, now with a plain file where the folder should be.
    Log::Reset();
    Log::Warning("still heard");
    Log::Info("and again");
    // Exactly two lines: both still reach listeners, and the file that cannot be opened adds none
    // of its own.
    ASSERT_EQ(LogLines().size(), 2u);
    EXPECT_EQ(LogLines()[0].second, "still heard");
}

TEST_F(LogTest, OutsideInputIsQuotedEscaped) {
    struct Case {
        std::string in, out;
    };
    // Valid UTF-8 passes unchanged, while a broken sequence is escaped byte by byte: C3 28 becomes
    // \xc3 followed by a plain bracket, because 28 is a valid character by itself. Surrogates and
    // overlong forms count as broken.
    const std::vector<Case> cases = {
        {"plain text", "plain text"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\tnew\nreturn\r\x1b[31m", "tab\\tnew\\nreturn\\r\\x1b[31m"},
        {"\"quoted\" \\ back", "\\\"quoted\\\" \\\\ back"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"\xC3\x28 \xFF \xED\xA0\x80 \xC0\xAF \x7F",
         "\\xc3( \\xff \\xed\\xa0\\x80 \\xc0\\xaf \\x7f"},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::Escape(c.in), c.out) << c.out;
    // The limit is 10 input bytes, so 300 - 10 = 290 are reported as left out.
    EXPECT_EQ(Log::Escape(std::string(300, 'x'), 10), "xxxxxxxxxx... (290 more bytes)");
}

TEST_F(LogTest, NoLineCarriesRawControlBytes) {
    // The length of 29 is given because the text holds a zero byte, where a plain literal would
    // end. Unlike Escape, logging leaves tab and newline as they are.
    Log::Warning(std::string("refused \0 \x1b[2J \x07 end\ttab\nline", 29));
    const std::string expected = "refused \\x00 \\x1b[2J \\x07 end\ttab\nline";
    ASSERT_FALSE(LogLines().empty());
    EXPECT_EQ(LogLines().back().second, expected);
    EXPECT_NE(LogFile().find(expected), std::string::npos);
}
