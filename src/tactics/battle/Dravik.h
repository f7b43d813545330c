#pragma once

#include "platform/Event.h"

#include <cstdint>
#include <string>

namespace Korvane {

class KVAbility;
class Tile;
class Unit;

// The battle's event hub: the parts of a battle tell each other what happened through it
// without holding each other. It also keeps the physics layer numbers of the battle, the
// player's animation speed and the confirm-order option. Everything is class-wide and lives for
// the whole program run, across battles. Listeners add their handler when enabled and remove it
// when disabled; a raise calls the handlers in the order they were added.
class Dravik {
public:
    using GameMessageHandler = engine::Event<const std::string&>;
    using OverlayTextHandler = engine::Event<const std::string&>;
    using UnitSelectedHandler = engine::Event<Unit*>;
    using GameStartHandler = engine::Event<>;
    using GameOverHandler = engine::Event<bool>;
    using HoverWalkableHandler = engine::Event<Tile*>;
    using HoverTileHandler = engine::Event<Tile*>;  // none when the hover is cleared
    using GameInActionHandler = engine::Event<bool>;
    using NewTurnHandler = engine::Event<bool>;  // whether the new turn is the player's
    using AllUnitOutOfMoveHandler = engine::Event<>;
    using UnitDeploymentHandler = engine::Event<bool>;
    using UnitDeployedHandler = engine::Event<Unit*>;
    using NewUnitHandler = engine::Event<Unit*>;
    using FactionDestroyedHandler = engine::Event<std::int32_t>;
    using AbilityTargetModeHandler = engine::Event<bool>;
    using AbilityActivatedHandler = engine::Event<>;
    using ABTargetModeHandler = engine::Event<std::int32_t>;
    using NewAbilityHandler = engine::Event<KVAbility*>;
    using UnitDestroyedHandler = engine::Event<Unit*>;

    // The player's animation speed (0 normal, 1 quick, 2 skip), stored as "AniSpd", and the
    // time scale that moves and attacks run at in quick and skip mode.
    static std::int32_t animationSpeed;
    static constexpr float animationSpeedMul = 2.5f;

    // The events, in the order the battle declares them.
    static GameMessageHandler onGameMessageE;
    static OverlayTextHandler onOverlayTextE;
    static UnitSelectedHandler onUnitSelectedE;
    static GameStartHandler onGameStartE;
    static GameOverHandler onGameOverE;
    static HoverWalkableHandler onHoverWalkableTileE;
    static HoverTileHandler onHoverTileE;
    static GameInActionHandler onGameInActionE;
    static NewTurnHandler onNewTurnE;
    static AllUnitOutOfMoveHandler onAllUnitOutOfMoveE;
    static UnitDeploymentHandler onUnitDeploymentE;
    static UnitDeployedHandler onUnitDeployedE;
    static NewUnitHandler onNewUnitE;
    static FactionDestroyedHandler onFactionDestroyedE;
    static AbilityTargetModeHandler onAbilityTargetModeE;
    static AbilityActivatedHandler onAbilityActivatedE;
    static ABTargetModeHandler onUnitABTargetModeE;
    static ABTargetModeHandler onFactionABTargetModeE;
    static NewAbilityHandler onNewFactionAbilityE;
    static NewAbilityHandler onNewUnitAbilityE;
    static UnitDestroyedHandler onUnitDestroyedE;
    static UnitDestroyedHandler onAIUnitDestroyedE;
    static UnitDestroyedHandler onPlayerUnitDestroyedE;

    // Raise operations, one per event. A destroyed unit reaches the handlers of
    // onUnitDestroyedE first, then those of the computer's or the player's own event.
    static void OnGameMessage(const std::string& msg);
    static void OnOverlayText(const std::string& msg);
    static void OnUnitSelected(Unit* unit);
    static void OnGameStart();
    static void OnGameOver(bool battleWon);
    static void OnHoverWalkableTile(Tile* tile);
    static void OnHoverTile(Tile* tile);
    static void OnGameInAction(bool flag);
    static void OnNewTurn(bool isPlayer);
    static void OnAllUnitOutOfMove();
    static void OnUnitDeployment(bool flag);
    static void OnUnitDeployed(Unit* unit);
    static void OnNewUnit(Unit* unit);
    static void OnFactionDestroyed(std::int32_t facID);
    static void OnAbilityTargetMode(bool flag);
    static void OnAbilityActivated();
    static void OnUnitABTargetMode(std::int32_t index);
    static void OnFactionABTargetMode(std::int32_t index);
    static void OnNewFactionAbility(KVAbility* ability);
    static void OnNewUnitAbility(KVAbility* ability);
    static void OnAIUnitDestroyed(Unit* unit);
    static void OnPlayerUnitDestroyed(Unit* unit);

    // Physics layers of the battle.
    static constexpr int GetLayerUnit() { return 31; }
    static constexpr int GetLayerUnitTarget() { return 30; }
    static constexpr int GetLayerUnitInvisible() { return 29; }
    static constexpr int GetLayerTile() { return 28; }
    static constexpr int GetLayerObstacleHalfCover() { return 27; }
    static constexpr int GetLayerObstacleFullCover() { return 26; }
    static constexpr int GetLayerTerrain() { return 25; }
    static constexpr int LayerUI = 5;

    // Animation speed: 0, 1, 2 and round again.
    static void NextAnimationSpeed();
    static bool QuickAnimation();
    static bool SkipAnimation();
    // Every order takes a second tap on the same tile; the option cannot switch that off.
    static bool EnableConfirmOrder();
    static void SetConfirmOrder(bool flag);

    // Whether the pointer or the touch with that id is over an interface element.
    static bool IsCursorOnUI(int inputID);
};

}  // namespace Korvane
