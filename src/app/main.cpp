#include "assets/FrontEndAssets.h"
#include "assets/presentation/PresentationBlueprints.h"

#include "platform/Application.h"
#include "platform/FileWriter.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "platform/sdl/App.h"
#include "platform/sdl/SdlPlatform.h"

#include <chrono>
#include <cstdlib>
#include <string>

int main() {
    engine::Application::ShareOneHeap();
    // A fresh sequence of random draws every run, unless KORVANE_SEED names one: a session
    // that must be played again the same way (a scripted test, a fault report) sets it.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::int32_t seed = static_cast<std::int32_t>(now ^ (now >> 32));
    if (const char* fixed = std::getenv("KORVANE_SEED")) {
        char* end = nullptr;
        const long value = std::strtol(fixed, &end, 10);
        if (end != fixed && *end == '\0')
            seed = static_cast<std::int32_t>(value);
        else
            engine::Log::Warning(std::string("KORVANE_SEED is not a whole number: ") + fixed);
    }
    engine::Random::InitState(seed);

    if (!engine::App::Open({})) return 1;
    engine::SdlPlatform::Install();
    engine::Audio::Init(false);
    Korvane::PresentationBlueprints::PrepareAudio();

    // The splash opens the menu scene by itself; every later change goes through the loading
    // screen.
    Korvane::FrontEndAssets::RegisterScenes();
    engine::World::LoadScene("Splash");
    const int status = engine::App::Run();

    // A quit waits for the saves still being written; their outcome is told while the scene
    // still stands.
    engine::FileWriter::Stop();
    engine::World::Clear();
    engine::Audio::Shutdown();
    engine::Settings::Save();
    engine::SdlPlatform::Shutdown();
    engine::App::Close();
    return status;
}
