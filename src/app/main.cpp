#include "assets/presentation/PresentationBlueprints.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "platform/sdl/App.h"

#include <chrono>

namespace {

// The first scene: the sound service and the menu music, on the window's clear colour.
void BuildSplashScene() {
    engine::Object::Instantiate(Korvane::PresentationBlueprints::SoundService());
    engine::Object::Instantiate(
        Korvane::PresentationBlueprints::Music(Korvane::MusicPlayer::_Mode::Menu));
}

}  // namespace

int main() {
    // A fresh sequence of random draws every run.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    engine::Random::InitState(static_cast<std::int32_t>(now ^ (now >> 32)));

    if (!engine::App::Open({})) return 1;
    engine::Audio::Init(false);
    Korvane::PresentationBlueprints::PrepareAudio();

    engine::World::RegisterScene("Splash", BuildSplashScene);
    engine::World::LoadScene("Splash");
    const int status = engine::App::Run();

    engine::World::Clear();
    engine::Audio::Shutdown();
    engine::Settings::Save();
    engine::App::Close();
    return status;
}
