#pragma once

#include "platform/Object.h"

namespace Korvane {

// Builds the game scene in its creation order: the registries first (items, abilities, mechs
// with their chassis templates, crew portraits and perk icons on the crew manager's object,
// battle environments and effects; every registry icon is drawn before the crew manager is
// made), then the campaign controller with the interface root under its interface object, so
// that a load has set the options and the sponsor before anything prices or paints, then the
// clock, the crew, the roster with the workshop, the palette and the object pool, then the star
// map.
class GameSceneBuilder {
public:
    // Registers the game's resources (models, the battle object, the battle settings) and
    // builds the scene's objects.
    static void Build();
    // The resources alone: every model by name, "BattleObject" and "DB_Dravik/SettingDB".
    static void RegisterResources();

    // The battle root the campaign controller places for every battle: the battle controller,
    // the turn controller, the objectives and the two factions (the player's first).
    static const engine::Blueprint& BattleObject();
};

}  // namespace Korvane
