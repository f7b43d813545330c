#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include "platform/Routine.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The warehouse of the weapon recovery contract, which also owns the interception that
// follows two game hours after the caches are taken (its battle reports with ids 2 and 3).
class Quest_WeaponRecovery_Loc1 : public ClassID<Quest_WeaponRecovery_Loc1, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // 0 and 1: the warehouse's battle; 2 and 3: the interception's.
    NodePtr BattleCallback(std::int32_t callbackID) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The bluff: a quarter of the time the guards run and leave the caches.
    static NodePtr DemandSurrender();
    // Two game hours of running clock, then the interception while the caches are on the way.
    static engine::Routine StartAllianceCounter();
    static NodePtr AllianceCounter();
    static NodePtr BattleWon2();
    static NodePtr BattleLost2();
    // The interception's battle after a failed escape.
    static void DisengageFail();

    // The warehouse's battle and the interception's.
    static NodePtr Fight();
    static NodePtr FightInterception();
    // The caches are aboard: the interception is on its way and the depot marked.
    static void CachesTaken();
};

}  // namespace Korvane
