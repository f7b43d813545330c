#pragma once

#include "platform/Ref.h"

#include <cstdint>
#include <vector>

namespace Korvane {

struct Faction;
class Tile;

// The battle's computer player. For now it holds the candidate actions that the abilities'
// scorers hand it: where the unit moves first, which tiles it may aim at and how much it wants
// the action; the turn routine that draws among them comes with the computer player itself.
class AIManager {
public:
    // The faction manager's calls: a computer faction's turn (it hands the turn on when it is
    // done), the unit counts at game start, and each computer unit lost (its surrender score).
    static void MoveFaction(Faction& faction);
    static void SetStartingUnitCount(std::int32_t p, std::int32_t h);
    static void AddUnitDestroyedLastRound(float score);

    // A tile an action may be aimed at, with its score.
    struct TargetTile {
        explicit TargetTile(Tile* t);

        engine::Ref<Tile> tile;
        float score = 0.0f;
    };

    // One candidate action of a unit.
    struct Action {
        // Action kinds: an ability cast or a weapon attack.
        static constexpr std::int32_t Ability = 0;
        static constexpr std::int32_t Attack = 1;

        // An ability action: move to tile, then cast the unit's ability of that index.
        Action(Tile* tile, std::int32_t abilityIdx);

        std::int32_t type = Ability;
        engine::Ref<Tile> moveTgtTile;
        float score = 0.0f;
        std::int32_t abIdx = 0;
        std::vector<TargetTile> tgtTileList;
    };
};

}  // namespace Korvane
