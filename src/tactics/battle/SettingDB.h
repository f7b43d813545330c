#pragma once

#include "tactics/battle/BattleRules.h"
#include "tactics/battle/_TurnMode.h"

#include <cstdint>
#include <memory>

namespace Korvane {

// The battle settings asset, stored under the resource path "DB_Dravik/SettingDB" and read at
// every battle's creation; the battle takes its BattleRules and the managers' flags and turn
// scheme. The values below are those of a new asset; the game's own asset is registered by the
// game-scene builder.
class SettingDB : public BattleRules {
public:
    static constexpr const char* kPath = "DB_Dravik/SettingDB";

    SettingDB() { flankingBonus = 1.5f; }

    // The asset at kPath, or none ("no object" in the log).
    static std::shared_ptr<SettingDB> LoadDB();

    bool generateGridOnStart = false;
    bool generateUnitOnStart = false;
    bool generateCollectibleOnStart = false;
    _TurnMode turnMode = _TurnMode::FactionPerTurn;
    _MoveOrder moveOrder = _MoveOrder::Free;
    // Not taken over by the battle.
    float overwatchHitPenalty = 0.2f;
    float overwatchCritPenalty = 0.1f;
    std::int32_t effectiveCoverAngle = 45;
    bool enableActionCam = false;
    float actionCamFreqAttack = 0.25f;
    float actionCamFreqAbility = 0.5f;
    bool savePerk = true;
};

}  // namespace Korvane
