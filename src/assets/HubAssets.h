#pragma once

namespace engine {
class Transform;
}

namespace Korvane {

// The hub's screens under the game scene's main canvas, beneath every other screen: the
// hangar overlay (bay 0 with its parts, the power-core bar, the launch button, the two lock
// covers and the launch blocker with its label), the inventory (the first module and the first
// weapon tile in their grids, the information column and the close button), the crew board, the
// tab bar with its five buttons, the crew lists and perk choice (CrewAssets) and, over them,
// the crew tooltip with its four perk lines.
class HubAssets {
public:
    static void Build(engine::Transform& canvas);

    // The words of a wrecked bay, shown where its condition bar would be.
    static const char* const kWreckHint;
};

}  // namespace Korvane
