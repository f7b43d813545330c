#pragma once

#include "tactics/battle/BattleRules.h"
#include "tactics/battle/_GamePhase.h"

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>
#include <string>

namespace Korvane {

class Tile;
class Unit;

// The controller of one battle. At creation it takes the battle settings and initialises the
// battle's managers in a fixed order; on its first frame its start-up routine sets the factions
// up, opens the first turn and tells the campaign that the battle is loaded. It holds the game
// phase and the selected unit, saves when the game selects a unit by itself, and runs the ends
// of turns. When the objectives decide the battle it runs the end-of-battle routine: result
// event, hand-back of the units, rewards, battle report, fade, return to the star map, and
// the destruction of the battle object.
class GameControl : public engine::Component, public BattleRules {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised when a unit's stats changed (none: no unit selected).
    static engine::Event<Unit*> onUnitStatsE;
    // Raised when the selected unit or its abilities changed.
    static engine::Event<> onBattleDisplayE;
    // Raised with a unit picked for a look without selecting it.
    static engine::Event<Unit*> onSubUnitE;
    // Raised when a new unit was selected.
    static engine::Event<bool> onUnitSelectedE;
    // Raised when the battle takes the camera (false) and gives it back to the star map (true).
    static engine::Event<bool> onSMCamTiltE;
    // Raised last when a battle ends, after the campaign took the result.
    static engine::Event<> onBattleEndedE;

    // Class-wide; the selected unit is a handle, empty once its battle is gone.
    static _GamePhase gamePhase;
    static engine::Ref<Unit> selectedUnit;
    static engine::Ref<GameControl> instance;
    static bool battleWon;           // the result of the last battle
    static float baseSurrenderOdds;  // set by the battle's encounter, read by the computer player
    static bool raidingCivilian;     // a raid on civilians; saved, cleared at every battle end

    // Phase and state.
    static _GamePhase GetGamePhase();
    static bool IsGameOver();
    static Unit* GetSelectedUnit();
    static bool GetBattleWon();
    static bool LoadingBattleComplete();

    // Settings as the battle reads them.
    static bool EnableManualUnitDeployment();
    static bool RestoreUnitAPOnTurn();  // true without a controller
    static bool EnableFogOfWar();
    static float GetPeekFactor();  // clamped to 0..0.5
    static bool EnableCover();
    static float GetAttackActionCamFreq();   // 0 while the action camera is off
    static float GetAbilityActionCamFreq();  // 0 while the action camera is off
    static float GetCounterAPMultiplier();   // 0 when attacks take no action points
    static bool EnableActionAfterAttack();
    static bool EnableCounter();
    static float GetCounterDamageMultiplier();
    static bool UseAPForMove();
    static bool UseAPForAttack();
    static bool AttackThroughObstacle();
    static float GetOverwatchHitPenalty();
    static float GetOverwatchCritPenalty();
    static float GetExposedCritBonus();
    static float GetFullCoverBonus();
    static float GetHalfCoverBonus();
    static std::int32_t GetEffectiveCoverAngle();
    static bool EnableFlanking();
    static float GetFlankingAngle();
    static float GetFlankingBonus();

    // Selection. A selection the game makes by itself (not the player's tap) and every
    // reselection save the battle.
    static void SelectUnit(Unit* unit, bool userInitiated);
    static void SelectUnit(Tile* tile, bool userInitiated);
    static bool CanSelectUnit(Unit* unit);
    static void ReselectUnit();
    static void ClearSelectedUnit();

    // Ends the acting faction's turn; ignored while an action is in progress.
    static void EndTurn(bool advTurn);
    // Ends the battle; a second call in the same battle is ignored.
    static void GameOver(bool playerWon);
    static void Surrender();
    static bool HasSurrendered();
    static void SetSurrenderSupplies(std::int32_t val);
    static void SetSurrenderParts(std::int32_t val);
    static void SetSurrenderCredits(std::int32_t val);
    // The player has left the battle report.
    static void ClearPostBattleUI();
    static void DisplayMessage(const std::string& msg);

    void OnCreate() override;
    void OnStart() override;

    // The battle object's values: the rules of BattleRules, which the settings asset replaces,
    // and the controller's own.
    bool useGlobalSetting = true;
    float overwatchHitPenalty = 0.2f;
    float overwatchCritPenalty = 0.1f;
    std::int32_t effectiveCoverAngle = 45;
    bool enableActionCam = false;
    float actionCamFreqAttack = 0.25f;
    float actionCamFreqAbility = 0.5f;

    bool loadingBattleComplete = false;
    bool surrenderAccepted = false;
    std::int32_t surrenderSupplies = 0;
    std::int32_t surrenderParts = 0;
    std::int32_t surrenderCredits = 0;
    bool waitingForUI = false;  // the end-of-battle routine waits for the battle report

private:
    void InitManagers();
    engine::Routine DelayStartGame(float delay);
    engine::Routine _EndTurn(bool advTurn);
    engine::Routine SelfDestruct(bool playerWon, float delay);
    void GenerateRewards(bool playerWon);
};

}  // namespace Korvane
