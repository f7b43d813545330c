#include "assets/FrontEndAssets.h"
#include "assets/GameSceneBuilder.h"
#include "assets/MenuSceneBuilder.h"
#include "assets/presentation/PresentationBlueprints.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "platform/render/Camera.h"
#include "platform/sdl/App.h"
#include "platform/sdl/SdlPlatform.h"

#include <chrono>

namespace {

// The first scene: the sound service and the menu music, which outlive it, and the splash,
// which loads the menu scene.
void BuildSplashScene() {
    engine::Object::Instantiate(Korvane::PresentationBlueprints::SoundService());
    engine::Object::Instantiate(
        Korvane::PresentationBlueprints::Music(Korvane::MusicPlayer::_Mode::Menu));
    engine::Object::Create("SplashCamera").AddComponent<engine::Camera>().backgroundColor = {
        0.035f, 0.045f, 0.075f, 1.0f};
    Korvane::FrontEndAssets::Splash(nullptr);
}

}  // namespace

int main() {
    // A fresh sequence of random draws every run.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    engine::Random::InitState(static_cast<std::int32_t>(now ^ (now >> 32)));

    if (!engine::App::Open({})) return 1;
    engine::SdlPlatform::Install();
    engine::Audio::Init(false);
    Korvane::PresentationBlueprints::PrepareAudio();

    engine::World::RegisterScene("Splash", BuildSplashScene);
    engine::World::RegisterScene("Korvane_MenuScene", Korvane::MenuSceneBuilder::Build);
    engine::World::RegisterScene("Korvane_GameScene", Korvane::GameSceneBuilder::Build);
    engine::World::LoadScene("Splash");
    const int status = engine::App::Run();

    engine::World::Clear();
    engine::Audio::Shutdown();
    engine::Settings::Save();
    engine::SdlPlatform::Shutdown();
    engine::App::Close();
    return status;
}
