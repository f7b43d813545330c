#pragma once

#include "platform/Object.h"

namespace Korvane {

// Models of effects the battle shows around units.
// - "ShieldBubble": a sphere of radius 0.85 with its own Shield material ("_Color",
//   "_AllPower", "_InnerColorPower") and a SphereCollider of the same size, both on the root.
// - "Sparks": a burst of additive sparks (a particle system on the root that plays once).
// - "Smoke": a slow column of see-through smoke that keeps rising while it plays.
class EffectModels {
public:
    static const engine::Blueprint& ShieldBubble();
    static const engine::Blueprint& Sparks();
    static const engine::Blueprint& Smoke();
};

}  // namespace Korvane
