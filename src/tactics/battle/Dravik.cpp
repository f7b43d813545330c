/*
 * Defines the battle-wide events and the operations that raise them, along with the animation
 * speed setting. A raise operation passes its argument straight to the matching event and keeps no
 * record of it, so a listener must be registered before the raise. The two destruction operations
 * differ in raising two events, the shared one first. All of this state is static and carries over
 * from battle to battle until a reset empties it.
 */
#include "tactics/battle/Dravik.h"

#include "platform/Reset.h"
#include "platform/input/Input.h"

namespace Korvane {

std::int32_t Dravik::animationSpeed = 0;
Dravik::GameMessageHandler Dravik::onGameMessageE;
Dravik::OverlayTextHandler Dravik::onOverlayTextE;
Dravik::UnitSelectedHandler Dravik::onUnitSelectedE;
Dravik::GameStartHandler Dravik::onGameStartE;
Dravik::GameOverHandler Dravik::onGameOverE;
Dravik::HoverWalkableHandler Dravik::onHoverWalkableTileE;
Dravik::HoverTileHandler Dravik::onHoverTileE;
Dravik::GameInActionHandler Dravik::onGameInActionE;
Dravik::NewTurnHandler Dravik::onNewTurnE;
Dravik::AllUnitOutOfMoveHandler Dravik::onAllUnitOutOfMoveE;
Dravik::UnitDeploymentHandler Dravik::onUnitDeploymentE;
Dravik::UnitDeployedHandler Dravik::onUnitDeployedE;
Dravik::NewUnitHandler Dravik::onNewUnitE;
Dravik::FactionDestroyedHandler Dravik::onFactionDestroyedE;
Dravik::AbilityTargetModeHandler Dravik::onAbilityTargetModeE;
Dravik::AbilityActivatedHandler Dravik::onAbilityActivatedE;
// The unit and faction events share one handler type but are separate objects, so an index raised
// on one does not reach the other's listeners.
Dravik::ABTargetModeHandler Dravik::onUnitABTargetModeE;
Dravik::ABTargetModeHandler Dravik::onFactionABTargetModeE;
Dravik::NewAbilityHandler Dravik::onNewFactionAbilityE;
Dravik::NewAbilityHandler Dravik::onNewUnitAbilityE;
// A listener of onUnitDestroyedE hears of losses on both sides; one that also joins a side's own
// event is called twice for the same unit.
Dravik::UnitDestroyedHandler Dravik::onUnitDestroyedE;
Dravik::UnitDestroyedHandler Dravik::onAIUnitDestroyedE;
Dravik::UnitDestroyedHandler Dravik::onPlayerUnitDestroyedE;

// The events outlive a battle, so a handler left behind would still be called. Each event defined
// above has its Clear here, and a new one needs the same.
KORVANE_REGISTER_RESET(Dravik) {
    Dravik::animationSpeed = 0;
    Dravik::onGameMessageE.Clear();
    Dravik::onOverlayTextE.Clear();
    Dravik::onUnitSelectedE.Clear();
    Dravik::onGameStartE.Clear();
    Dravik::onGameOverE.Clear();
    Dravik::onHoverWalkableTileE.Clear();
    Dravik::onHoverTileE.Clear();
    Dravik::onGameInActionE.Clear();
    Dravik::onNewTurnE.Clear();
    Dravik::onAllUnitOutOfMoveE.Clear();
    Dravik::onUnitDeploymentE.Clear();
    Dravik::onUnitDeployedE.Clear();
    Dravik::onNewUnitE.Clear();
    Dravik::onFactionDestroyedE.Clear();
    Dravik::onAbilityTargetModeE.Clear();
    Dravik::onAbilityActivatedE.Clear();
    Dravik::onUnitABTargetModeE.Clear();
    Dravik::onFactionABTargetModeE.Clear();
    Dravik::onNewFactionAbilityE.Clear();
    Dravik::onNewUnitAbilityE.Clear();
    Dravik::onUnitDestroyedE.Clear();
    Dravik::onAIUnitDestroyedE.Clear();
    Dravik::onPlayerUnitDestroyedE.Clear();
}

void Dravik::OnGameMessage(const std::string& msg) {
    onGameMessageE.Raise(msg);
}
void Dravik::OnOverlayText(const std::string& msg) {
    onOverlayTextE.Raise(msg);
}
void Dravik::OnUnitSelected(Unit* unit) {
    onUnitSelectedE.Raise(unit);
}
void Dravik::OnGameStart() {
    onGameStartE.Raise();
}
void Dravik::OnGameOver(bool battleWon) {
    onGameOverE.Raise(battleWon);
}
void Dravik::OnHoverWalkableTile(Tile* tile) {
    onHoverWalkableTileE.Raise(tile);
}
void Dravik::OnHoverTile(Tile* tile) {
    onHoverTileE.Raise(tile);
}
void Dravik::OnGameInAction(bool flag) {
    onGameInActionE.Raise(flag);
}
void Dravik::OnNewTurn(bool isPlayer) {
    onNewTurnE.Raise(isPlayer);
}
void Dravik::OnAllUnitOutOfMove() {
    onAllUnitOutOfMoveE.Raise();
}
void Dravik::OnUnitDeployment(bool flag) {
    onUnitDeploymentE.Raise(flag);
}
void Dravik::OnUnitDeployed(Unit* unit) {
    onUnitDeployedE.Raise(unit);
}
void Dravik::OnNewUnit(Unit* unit) {
    onNewUnitE.Raise(unit);
}
void Dravik::OnFactionDestroyed(std::int32_t facID) {
    onFactionDestroyedE.Raise(facID);
}
void Dravik::OnAbilityTargetMode(bool flag) {
    onAbilityTargetModeE.Raise(flag);
}
void Dravik::OnAbilityActivated() {
    onAbilityActivatedE.Raise();
}
void Dravik::OnUnitABTargetMode(std::int32_t index) {
    onUnitABTargetModeE.Raise(index);
}
void Dravik::OnFactionABTargetMode(std::int32_t index) {
    onFactionABTargetModeE.Raise(index);
}
void Dravik::OnNewFactionAbility(KVAbility* ability) {
    onNewFactionAbilityE.Raise(ability);
}
void Dravik::OnNewUnitAbility(KVAbility* ability) {
    onNewUnitAbilityE.Raise(ability);
}
// The same pointer goes out twice, so the unit must still be valid after the shared handlers have
// run.
void Dravik::OnAIUnitDestroyed(Unit* unit) {
    onUnitDestroyedE.Raise(unit);
    onAIUnitDestroyedE.Raise(unit);
}
void Dravik::OnPlayerUnitDestroyed(Unit* unit) {
    onUnitDestroyedE.Raise(unit);
    onPlayerUnitDestroyedE.Raise(unit);
}

// The >= also brings an out-of-range value back into the cycle: 5 gives 0, just as 2 does.
void Dravik::NextAnimationSpeed() {
    animationSpeed = animationSpeed >= 2 ? 0 : animationSpeed + 1;
}
// Quick and skip are exact matches, so at most one of them holds; at 0 or an unexpected value both
// are false.
bool Dravik::QuickAnimation() {
    return animationSpeed == 1;
}
bool Dravik::SkipAnimation() {
    return animationSpeed == 2;
}
bool Dravik::EnableConfirmOrder() {
    return true;
}
// The flag is ignored, which keeps EnableConfirmOrder at its constant answer.
void Dravik::SetConfirmOrder(bool /*flag*/) {}

bool Dravik::IsCursorOnUI(int inputID) {
    return engine::Input::IsPointerOverUI(inputID);
}

}  // namespace Korvane
