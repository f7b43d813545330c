#pragma once

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Every test starts from a fresh program: class-wide state reset, an empty world, fresh
// temporary settings and data folders, a fixed random seed, and the log captured.
class KorvaneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Headless frames (see engine::Headless).
    void Step(float seconds = 1.0f / 60.0f);
    void RunFor(float seconds, float frame = 1.0f / 60.0f);
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds,
                  float frame = 1.0f / 60.0f);

    // Log lines seen since SetUp, and how many of a level contain a text.
    const std::vector<std::pair<engine::LogLevel, std::string>>& LogLines() const { return log_; }
    int CountLog(engine::LogLevel level, const std::string& contains) const;
    // The automatic saves taken since SetUp, of every slot or of one, once the writes under
    // way are done: those written and those a newer save of the slot took over before it.
    int AutoSaves(int slot = -1) const;

    std::filesystem::path settingsDir;
    std::filesystem::path dataDir;

private:
    std::filesystem::path root_;
    std::vector<std::pair<engine::LogLevel, std::string>> log_;
    engine::Log::ListenerId logListener_ = 0;
};
