#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A marked location of the rebel sweep with a stash of parts, which drones sometimes guard.
class Quest_RebelSweep_Stash
    : public RetiredClass<Quest_RebelSweep_Stash, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_RebelSweep_Stash(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
    // What the sweep finds.
    static NodePtr Result();
    // The parts taken, or the drones woken.
    static NodePtr TakeParts();
    // 3 x (4 to 7) parts.
    static std::int32_t DrawParts();
};

}  // namespace Korvane
