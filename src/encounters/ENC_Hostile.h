#pragma once

#include <cstdint>
#include <memory>

namespace Korvane {

class ENode;
class SMFloatingObject;

// What the pirate-fleet encounters share: the fleet the encounter in progress is about, its
// faction, and the battle against it.
class ENC_Hostile {
public:
    // The fleet at the director's current-hostile index; none when the index names no fleet of
    // the star map's list (gone, or a damaged save), and then nothing is done to a fleet.
    static SMFloatingObject* Fleet();

    // The faction of the fleet the ship is at: its current floating object, else the fleet at
    // the current-hostile index, else a hostile faction drawn at random.
    static std::int32_t FleetFac();

    // The fleet was beaten: the achievement hook and its defeat. Lost to it: it cannot engage
    // again until its cooldown has run out.
    static void FleetDefeated();
    static void FleetCooldown();

    // The battle against pirates of faction index `fac`, kept as it is: mechs and drones, a
    // building at random, and pirates who never give up a fight they started.
    static std::shared_ptr<ENode> PirateBattle(std::int32_t fac);
};

}  // namespace Korvane
