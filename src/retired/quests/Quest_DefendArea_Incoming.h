#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

class SMFloatingObject;

// The area defence's warning (encounter 0, at the colony or by the hourly roll): every opening
// spawns one more attack party near the colony, a hostile fleet that carries the battle and
// heads for the colony at speed 1, always visible.
class Quest_DefendArea_Incoming
    : public RetiredClass<Quest_DefendArea_Incoming, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_DefendArea_Incoming(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;

    // The attack party spawned within 5 of the colony on each axis; none without the colony.
    static SMFloatingObject* SpawnAttackParty();
};

}  // namespace Korvane
