#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/sdl/App.h"
#include "platform/sdl/SdlPlatform.h"

#include <chrono>

int main() {
    // A fresh sequence of random draws every run.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    engine::Random::InitState(static_cast<std::int32_t>(now ^ (now >> 32)));

    if (!engine::App::Open({})) return 1;
    engine::SdlPlatform::Install();
    engine::World::RegisterScene("Splash", [] {});
    engine::World::LoadScene("Splash");
    const int status = engine::App::Run();
    engine::World::Clear();
    engine::Settings::Save();
    engine::SdlPlatform::Shutdown();
    engine::App::Close();
    return status;
}
