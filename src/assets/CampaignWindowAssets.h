#pragma once

namespace engine {
class Transform;
}

namespace Korvane {

// The campaign windows of the game scene under its main canvas: the contract payout summary,
// the jump screen, the contract-objective panel at the right edge and the battle's hover
// preview. The jump's particles fly at the star-map camera, under which they are placed (none
// without a camera).
class CampaignWindowAssets {
public:
    static void Build(engine::Transform& canvas, engine::Transform* starmapCamera);
};

}  // namespace Korvane
