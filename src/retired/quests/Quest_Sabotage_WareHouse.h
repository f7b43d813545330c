#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The Montague's warehouse with the package: use force, steal it (logistic above 59, two
// supplies) or leave it for now. No choice starts a battle; its battle pages answer the
// continuations 0 and 1 (an attack) and 2 and 3 (the fight after a tripped alarm).
class Quest_Sabotage_WareHouse
    : public RetiredClass<Quest_Sabotage_WareHouse, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_Sabotage_WareHouse(std::int32_t id) : RetiredClass(id) {}

    // Answers with the depot's id, as both turf-war encounters do.
    std::int32_t GetID() override;
    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleCallback(std::int32_t callbackID) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr TacticalApproach();
    static NodePtr BattleWonCovert();
    static NodePtr BattleLostCovert();
    static NodePtr Won();
    static NodePtr Lost();
};

}  // namespace Korvane
