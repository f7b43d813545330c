#pragma once

#include <cstdint>

namespace Korvane {

// A contract or plot step: what its sector looks like and what it places on it. The counts of
// floating objects may be drawn anew on every call; the star map asks again before each
// placement.
class Quest {
public:
    virtual ~Quest() = default;

    // Floating objects of the sector: convoys 4 to 8, distress signals 1 to 3, pirate fleets
    // 1 to 3, points of interest 3 to 6, each a fresh draw.
    virtual std::int32_t GetCivilianCount();
    virtual std::int32_t GetDistressCount();
    virtual std::int32_t GetHostileCount();
    virtual std::int32_t GetPOICount();
    // The location lattice: columns and rows.
    virtual std::int32_t GetLocCountH() { return 5; }
    virtual std::int32_t GetLocCountV() { return 2; }

    // Starts the quest on a newly generated sector.
    virtual void Launch() {}
    // Rebuilds the quest's encounter list after a saved campaign's sector came back.
    virtual void PopulateEncounterList() {}
    // Whether the quest has been completed, and its check of the goals.
    virtual bool IsCompleted() const { return false; }
    virtual void Verify(std::int32_t /*stage*/) {}
};

}  // namespace Korvane
