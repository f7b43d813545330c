#pragma once

// A fresh program in the same process, as between two runs of the game: stored settings saved
// first and kept with the slot files, class-wide state reset, the world empty, the headless
// platform, quiet logs, a fixed step and a seeded generator. The reset takes every log listener
// with it.

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/headless/HeadlessPlatform.h"

#include <cstdint>

namespace Korvane::testing {

inline void FreshProgram(std::uint32_t seed, float frame) {
    engine::Settings::Save();
    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::HeadlessPlatform::Install();
    engine::Log::SetEchoToStderr(false);
    engine::Time::SetFixedDeltaTime(frame);
    engine::Random::InitState(static_cast<std::int32_t>(seed));
}

}  // namespace Korvane::testing
