/*
 * Gives each test its own pair of settings and data folders, reached through the XDG environment
 * variables, and a log listener that gathers every line into log_. The stepping methods hand over
 * to the headless driver, while the counting methods search log_, so they see only what was logged
 * after SetUp added the listener. TearDown stops the file writer before the folders are deleted.
 */
#include "support/KorvaneTest.h"

#include "save/SaveLoad.h"

#include "platform/FileWriter.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessPlatform.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>

namespace fs = std::filesystem;

void KorvaneTest::SetUp() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter keeps apart
    // the tests within one program.
    root_ = fs::temp_directory_path() /
            ("korvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root_);
    settingsDir = root_ / "config";
    dataDir = root_ / "data";
    fs::create_directories(settingsDir);
    fs::create_directories(dataDir);
    ::setenv("XDG_CONFIG_HOME", settingsDir.c_str(), 1);
    ::setenv("XDG_DATA_HOME", dataDir.c_str(), 1);
    // The variables hold the parent folders; from here on the members name the "korvane" folder
    // inside each, which is not created here.
    settingsDir /= "korvane";
    dataDir /= "korvane";

    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::HeadlessPlatform::Install();
    engine::Log::SetEchoToStderr(false);
    // Added after ResetAll, which drops every log listener.
    logListener_ =
        engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
            log_.emplace_back(level, text);
        });
    engine::Random::InitState(12345);
}

void KorvaneTest::TearDown() {
    // The test's writes reach its folders before they are removed; no writer outlives it.
    engine::FileWriter::Stop();
    engine::World::Clear();
    engine::Log::RemoveListener(logListener_);
    engine::Log::Reset();
    // Unsaved settings would otherwise be written at program end, into the removed folders.
    engine::Settings::Reload();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void KorvaneTest::Step(float seconds) {
    engine::Headless::Step(seconds);
}

void KorvaneTest::RunFor(float seconds, float frame) {
    engine::Headless::RunFor(seconds, frame);
}

bool KorvaneTest::RunUntil(const std::function<bool()>& condition, float maxSeconds, float frame) {
    return engine::Headless::RunUntil(condition, maxSeconds, frame);
}

// Flush comes first so that the pending writes have logged their outcome. A negative slot leaves
// both search texts open: "save of " then matches every slot's line.
int KorvaneTest::AutoSaves(int slot) const {
    Korvane::SaveLoad::Flush();
    const std::string which = slot < 0 ? "" : std::to_string(slot);
    const std::string file = slot < 0 ? "" : Korvane::SaveLoad::GetFileName(slot) + " ";
    int takenOver = 0;
    for (const auto& [level, text] : log_)
        takenOver += level == engine::LogLevel::Info && text.starts_with("save of " + file) &&
                     text.ends_with(" taken over by a newer save");
    return CountLog(engine::LogLevel::Warning, "Auto Save...   slot-" + which) + takenOver;
}

int KorvaneTest::CountLog(engine::LogLevel level, const std::string& contains) const {
    int n = 0;
    for (const auto& [l, text] : log_)
        if (l == level && text.find(contains) != std::string::npos) ++n;
    return n;
}
