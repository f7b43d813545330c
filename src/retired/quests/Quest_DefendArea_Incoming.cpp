/*
 * Announces an attack and, in the page's callback, spawns the fleet that carries it out. The fleet
 * is placed around the colony stored in the quest's locIndex, given the battle encounter and sent
 * towards the colony.
 */
#include "retired/quests/Quest_DefendArea_Incoming.h"

#include "encounters/ENode.h"
#include "retired/quests/Quest_DefendArea.h"
#include "retired/quests/Quest_DefendArea_Battle.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMLocation.h"

#include "platform/Log.h"

namespace Korvane {

Encounter::NodePtr Quest_DefendArea_Incoming::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN("A rebel attacking party has been detected!");
    node->callback = []() -> NodePtr {
        SpawnAttackParty();
        return nullptr;
    };
    return node;
}

SMFloatingObject* Quest_DefendArea_Incoming::SpawnAttackParty() {
    SMLocation* colony = SMControl::GetLocation(Quest_DefendArea::locIndex);
    // Both are needed: the colony gives the position and destination, the generator makes the
    // fleet. Without either, a warning is logged and nothing spawns.
    if (!colony || !SMGenerator::instance) {
        engine::Log::Warning("Defend Area: no colony at location " +
                             std::to_string(Quest_DefendArea::locIndex) +
                             " for the attack party to head for");
        return nullptr;
    }
    // The offset is on the map plane only; height is the colony's. With the colony at x 20, the
    // party starts between x 15 and 25.
    const float x = RandRange(-5.0f, 5.0f);
    const float z = RandRange(-5.0f, 5.0f);
    SMFloatingObject* party = SMGenerator::instance->SpawnHostile(
        colony->GetPos() + glm::vec3(x, 0.0f, z), nullptr, true);
    if (!party) return nullptr;
    // This links the fleet to the fight: meeting it leads to the battle encounter, not to another
    // warning.
    party->SetQuest(Quest_DefendArea_Battle::ID, false);
    // The set-up routine draws the speed anew on the next frame: its range is fixed at 1 too.
    party->speed = 1.0f;
    party->speedMin = 1.0f;
    party->speedMax = 1.0f;
    party->patrol = false;
    party->alwaysVisible = true;
    // The zero offset aims at the colony's own position, not at the shifted spawn point.
    party->SetDestination(colony, glm::vec3(0.0f));
    return party;
}

}  // namespace Korvane
