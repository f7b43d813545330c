#pragma once

namespace Korvane {

// The battle rules that the settings asset (SettingDB) hands to the battle controller
// (GameControl) at every battle's creation. Both hold them under these names; a controller that
// finds the asset takes all of them from it at once. The values here are the controller's own
// defaults; a new asset starts from them but for its flanking bonus.
struct BattleRules {
    bool enableManualUnitDeployment = true;
    bool enableActionAfterAttack = false;
    bool enableCounter = false;
    float counterAPMultiplier = 1.0f;
    float counterDamageMultiplier = 1.0f;
    bool restoreUnitAPOnTurn = true;
    bool useAPForMove = true;
    bool useAPForAttack = true;
    bool attackThroughObstacle = false;
    bool enableFogOfWar = false;
    float peekFactor = 0.4f;
    bool enableCover = false;
    float exposedCritBonus = 0.3f;
    float fullCoverBonus = 0.75f;
    float halfCoverBonus = 0.25f;
    bool enableFlanking = false;
    float flankingAngle = 120.0f;
    float flankingBonus = 0.5f;
};

}  // namespace Korvane
