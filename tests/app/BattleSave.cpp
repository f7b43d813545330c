// Writes the save of a battle waiting on the player's turn, for the real-window scripts that
// measure the game at rest in a battle: a new campaign of a fixed seed, its battle launched and
// played on the headless clock until the player may give an order, saved by the automatic
// save into the current slot, which the menu's Continue then loads. The save and the stored
// settings go where the XDG folders point, as the game's own would.
//   korvane_battle_save SEED
#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "save/KVSave.h"
#include "save/SaveLoad.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"

#include "platform/FileWriter.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessPlatform.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    char* end = nullptr;
    const long seed = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc != 2 || end == argv[1] || *end != '\0') {
        std::fprintf(stderr, "usage: %s SEED\n", argv[0]);
        return 2;
    }
    using namespace Korvane;
    constexpr float kFrame = 0.02f;
    engine::HeadlessPlatform::Install();
    engine::Log::SetEchoToStderr(false);
    engine::Time::SetFixedDeltaTime(kFrame);
    engine::Random::InitState(static_cast<std::int32_t>(seed));

    MainControl::startNewGame = true;
    GameSceneBuilder::Build();
    engine::Headless::Step(kFrame);
    MainControl::SetInBattle();
    MainControl::LaunchBattle(false);
    const bool waiting = engine::Headless::RunUntil(
        [] {
            return MainControl::IsBattleStarted() &&
                   GameControl::GetGamePhase() == _GamePhase::Play &&
                   FactionManager::IsPlayerTurn() && TurnControl::ClearToProceed();
        },
        30.0f, kFrame);
    if (!waiting) {
        std::fprintf(stderr, "the battle never reached the player's turn\n");
        return 1;
    }
    KVSave::Save();
    SaveLoad::Flush();
    const bool saved = KVSave::IsSaveExist(0) && KVSave::GetCurrentSlotID() == 0;
    engine::FileWriter::Stop();
    engine::World::Clear();
    engine::Settings::Save();
    if (!saved) {
        std::fprintf(stderr, "the battle's save was not written\n");
        return 1;
    }
    std::printf("saved a battle on the player's turn in slot 0\n");
    return 0;
}
