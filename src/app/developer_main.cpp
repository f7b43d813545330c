// The developer program: the game's engine and content with the developer scenes, opened at
// the scene named on the command line (the weapon effect tester by default).
#include "assets/DeveloperScene.h"
#include "assets/presentation/PresentationBlueprints.h"

#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "platform/sdl/App.h"
#include "platform/sdl/SdlPlatform.h"

#include <string>

int main(int argc, char** argv) {
    engine::Application::ShareOneHeap();
    engine::Random::InitState(0);
    if (!engine::App::Open({})) return 1;
    engine::SdlPlatform::Install();
    engine::Audio::Init(false);
    Korvane::PresentationBlueprints::PrepareAudio();

    Korvane::DeveloperScene::RegisterScenes();
    const std::string scene = argc > 1 ? argv[1] : Korvane::DeveloperScene::kEffects;
    engine::World::LoadScene(scene);
    const int status = engine::App::Run();

    engine::World::Clear();
    engine::Audio::Shutdown();
    engine::Settings::Save();
    engine::SdlPlatform::Shutdown();
    engine::App::Close();
    return status;
}
