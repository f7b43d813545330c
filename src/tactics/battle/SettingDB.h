#pragma once

#include "tactics/battle/_TurnMode.h"

#include <cstdint>
#include <memory>

namespace Korvane {

// The battle settings asset, stored under the resource path "DB_Dravik/SettingDB" and read at
// every battle's creation. The values below are those of a new asset; the game's own asset is
// registered by the game-scene builder.
class SettingDB {
public:
    static constexpr const char* kPath = "DB_Dravik/SettingDB";

    // The asset at kPath, or none ("no object" in the log).
    static std::shared_ptr<SettingDB> LoadDB();

    bool generateGridOnStart = false;
    bool generateUnitOnStart = false;
    bool generateCollectibleOnStart = false;
    _TurnMode turnMode = _TurnMode::FactionPerTurn;
    _MoveOrder moveOrder = _MoveOrder::Free;
    bool enableManualUnitDeployment = true;
    bool enableActionAfterAttack = false;
    bool enableCounter = false;
    float counterAPMultiplier = 1.0f;
    float counterDamageMultiplier = 1.0f;
    bool restoreUnitAPOnTurn = true;
    bool useAPForMove = true;
    bool useAPForAttack = true;
    bool attackThroughObstacle = false;
    float overwatchHitPenalty = 0.2f;
    float overwatchCritPenalty = 0.1f;
    bool enableFogOfWar = false;
    float peekFactor = 0.4f;
    bool enableCover = false;
    std::int32_t effectiveCoverAngle = 45;
    float exposedCritBonus = 0.3f;
    float fullCoverBonus = 0.75f;
    float halfCoverBonus = 0.25f;
    bool enableFlanking = false;
    float flankingAngle = 120.0f;
    float flankingBonus = 1.5f;
    bool enableActionCam = false;
    float actionCamFreqAttack = 0.25f;
    float actionCamFreqAbility = 0.5f;
    bool savePerk = true;
};

}  // namespace Korvane
