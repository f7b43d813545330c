#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/vec4.hpp>

#include <memory>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvane {

class ENode;

// The campaign controller of the game scene. One controller object exists there; at creation it
// registers itself, builds the registries the campaign needs and then starts a new campaign or
// loads the chosen save slot. It holds the difficulty, the option flags and the sponsor, the
// campaign progress and the won-battle counters, runs the hourly step (supply upkeep, end of the
// campaign when supplies run out) and raises the game messages that the message feed shows.
//
// Almost all state is class-wide so that every subsystem and the save code reach it without
// holding the object; progress, the battle counters and the supply counter live on the
// controller and read as zero while no controller exists.
class MainControl : public engine::Component {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised when the clock controls are locked for a battle (false) and freed after it (true).
    static engine::Event<bool> onFFButtonStatusE;
    // Raised when a battle loaded from a save is to be put up.
    static engine::Event<> onBattleE;
    // Raised when a battle ended with no encounter to go on with: the company is back at its base.
    static engine::Event<> onHUBE;
    // Raised with an encounter page to show, half a second after it was launched.
    static engine::Event<std::shared_ptr<ENode>> onEncounterE;
    // Raised once when the campaign is lost: a title and the cause.
    static engine::Event<const std::string&, const std::string&> onGameOverE;

    // Handler of the game-message event: a text and a colour (r, g, b, a from 0 to 1). A colour
    // with alpha 0 asks the feed for its default colour.
    using GameMessageHandler = engine::Event<const std::string&, const glm::vec4&>::Handler;

    // Supplies consumed per game hour by each mech and each crew member.
    static constexpr float upkeepMech = 0.07f;
    static constexpr float upkeepCrew = 0.035f;

    // Class-wide campaign state; lives for the whole program run, across scene loads.
    static bool startNewGame;  // set by the loading screen: new campaign, else load loadSlotIdx
    static std::int32_t loadSlotIdx;
    static bool loadingBattle;  // a battle saved in progress is being rebuilt
    static engine::Event<const std::string&, const glm::vec4&> onGameMessageE;
    static std::int32_t difficulty;  // 0 Easy, 1 Normal
    static bool gameOver;
    static bool ironMan;
    static bool doubleAmmo;
    static bool damageRoulette;
    static bool redfog;
    static bool highStake;
    static bool brandLoyalty;
    static bool longVoyage;
    static bool massDestruction;
    static std::int32_t playerFaction;  // the sponsor, 0 to 2
    static engine::Ref<MainControl> instance;
    static bool inBattle;                    // a battle is being prepared or fought
    static bool battleStarted;               // the battle itself runs
    static std::int32_t battleCallbackID_W;  // encounter callback after a won battle, -1 none
    static std::int32_t battleCallbackID_L;  // encounter callback after a lost battle, -1 none
    static bool enableRandEnc;  // random encounters may be rolled; neither saved nor reset

    // Instance and campaign start.
    static engine::Ref<MainControl> GetInstance();
    static bool IsNewGame();
    // Clears the new-game flag once; saves at once then when tutorials are on.
    static void ClearStartNewGameFlag();
    // Reloads the game scene as a load of the current slot.
    void QuickLoad();

    // Difficulty, options and sponsor: plain reads and writes of the fields above.
    static std::int32_t GetDifficulty();
    static void SetDifficulty(std::int32_t diff);
    static bool OnEasy();
    static bool IronMan();
    static void SetIronMan(bool flag);
    static bool DoubleAmmo();
    static void SetDoubleAmmo(bool flag);
    static bool DamageRoulette();
    static void SetDamageRoulette(bool flag);
    static bool RedFog();
    static void SetRedFog(bool flag);
    static bool HighStake();
    static void SetHighStake(bool flag);
    static bool BrandLoyalty();
    static void SetBrandLoyalty(bool flag);
    static bool LongVoyage();
    static void SetLongVoyage(bool flag);
    static bool MassDestruction();
    static void SetMassDestruction(bool flag);
    static std::int32_t GetPlayerFaction();
    static void SetPlayerFaction(std::int32_t fac);
    // "Nova Industries", "Omega Tech", "Terra Engineering" for sponsors 0 to 2, else empty.
    static std::string GetSponsorName();

    // Progress. Every gain below is its base amount times GetProgressGainMul() at that moment.
    static void GainProgress(float val);
    static void SetProgress(float val);
    static std::int32_t GetProgress();  // rounded down, as saved
    // 1 + progress / 100 rounded down (never below 1); rand adds a uniform -30 to 30 first.
    static std::int32_t GetProgressStage(bool rand);
    static float GetProgressGainMul();
    static void NewDay();
    static void NewMap();
    static void ContractComplete();
    static void EncounterComplete();
    static float GetNewDayProgress();
    static float GetNewMapProgress();
    static float GetContractProgress();
    static float GetEncCompleteProgress();
    static float GetBattleWonProgress();
    static std::int32_t GetCompletedContractCount();

    // Battle counters. The total count and the won count are the same number, saved twice.
    static void BattleWon();
    static std::int32_t GetTotalBattleCount();
    static std::int32_t GetTotalBattleWonCount();
    static void SetTotalBattleCount(std::int32_t value);
    static void SetTotalBattleWonCount(std::int32_t value);
    // Wins since the roster last granted a power core.
    static std::int32_t GetBattleWonCount();
    static void SetBattleWonCount(std::int32_t value);

    // Battle state, set around the battle hand-over and by the loader.
    static void SetPosBattleCallback(std::int32_t won, std::int32_t lost);
    static std::int32_t GetBattleCallbackID_W();
    static std::int32_t GetBattleCallbackID_L();
    // Enters the in-battle state: the clock pauses and the time controls are switched off.
    static void SetInBattle();
    static bool IsInBattle();
    static void ClearInBattle();
    static bool IsBattleStarted();
    static void SetBattleStarted();

    // Battle hand-over. LaunchBattle runs the launch routine (isLoading for a battle rebuilt
    // from a save: no fade at the start, no save at the end). EndBattle gives the campaign back:
    // a win is booked, a loss costs supplies; then game hours pass and the battle's encounter
    // continues, or the hub opens.
    static void LaunchBattle(bool isLoading);
    static void EndBattle(bool battleWon);
    // Opens an encounter page after the encounter cue and half a second.
    static void LaunchEncounter(std::shared_ptr<ENode> node);

    // Clock hooks: every fifth game minute (workshop, repair, training) and every game hour.
    static void NewMinuteQ();
    static void NewHour();
    // Supplies consumed per game hour by the roster and the crew.
    static float GetSupplyUpkeep();
    static float GetUpkeepMech() { return upkeepMech; }
    static float GetUpkeepCrew() { return upkeepCrew; }

    // End of the campaign: once only; cond 0 means the supplies ran out.
    static bool IsGameOver();
    static void GameOver(std::int32_t cond);

    // Raises onGameMessageE; nothing happens without a subscriber.
    static void DisplayMessage(const std::string& msg, const glm::vec4& color = glm::vec4(0.0f));

    // Helpers. GetOption(count) is uniform in [0, count); GetOption(odds) is the weighted pick
    // of the whole game, -1 when the weights sum to 0. _GetOption is that pick for a given draw
    // r from 0 to the total.
    static std::int32_t GetOption(std::int32_t count);
    static std::int32_t GetOption(const std::vector<float>& odds);
    static std::int32_t _GetOption(const std::vector<float>& odds, float r);
    // Runs a routine on the controller's object, so it outlives whoever asked; an empty handle
    // when there is no controller.
    static engine::RoutineHandle RunRoutine(engine::Routine routine);
    static void SetMainDirLight(bool flag);
    // Kept for an old encounter choice; changes nothing.
    static void FastForwardTime(float realTime);

    // Start-up of the campaign.
    void OnCreate() override;
    // Each frame: what became of the saves the writer finished (the player's message on a
    // failure, the current slot after a written one).
    void OnUpdate() override;

    // State of the controller object.
    float progress = 0.0f;
    std::int32_t totalBattleWonCount = 0;
    std::int32_t battleWonCount = 0;
    float supplyCounter = 0.0f;  // upkeep accumulated but not yet charged; below 1 after a step

    // Scene data: the campaign interface root, the battle template, the star map root and the
    // main light.
    engine::Ref<engine::Object> UIObj;
    engine::Blueprint battleObj;
    engine::Ref<engine::Object> starmapObj;
    engine::Ref<engine::Object> mainDirLight;

private:
    void NewCampaign();
    // False when the slot held no campaign; the menu is then loaded instead.
    bool LoadCampaign();
    // When no battle can be built, the player still gets the campaign back, as after a loss.
    void AbandonBattle(const std::string& why);
    engine::Routine _LaunchBattle(bool isLoading);
    engine::Routine LoadBattle();
    engine::Routine LoadBattelLoadUp();
    engine::Routine EndBattleCallback(bool battleWon);
    engine::Routine DelayEnableRandEnc(float value);
    engine::Routine _LaunchEncounter(std::shared_ptr<ENode> node);
};

}  // namespace Korvane
