#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Raiders guarding a stolen Federation weapon stockpile: confront them or attack. After a won
// battle the company may keep a few of the weapons.
class Quest_ScanAndClearBandit_Battle3
    : public RetiredClass<Quest_ScanAndClearBandit_Battle3, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_ScanAndClearBandit_Battle3(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr ConfrontThem();
    static NodePtr GetWeapon();
    static NodePtr Conclude();
};

}  // namespace Korvane
