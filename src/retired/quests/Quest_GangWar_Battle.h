#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A smuggling den of the gang war: attack it (a battle against the pirates' faction) or leave.
// Either battle result counts the den and checks whether the contract is done.
class Quest_GangWar_Battle
    : public RetiredClass<Quest_GangWar_Battle, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_GangWar_Battle(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane
