#pragma once

#include "tactics/units/Effect.h"

#include "platform/Component.h"
#include "platform/Object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Korvane {

class Unit;

// A loot crate lying on a tile. A player unit that ends its move on it (or the end-of-battle
// collection) gains credits, parts or supplies for the company; a computer-controlled unit only
// removes it. Its catalogue position and tile index are what a saved battle keeps of it.
class Collectible : public engine::Component {
public:
    std::int32_t templateID = -1;  // the catalogue position once it is on the grid
    std::shared_ptr<engine::Sprite> icon;
    std::string itemName = "Collectible";
    std::string desp;
    std::int32_t tileIndex = -1;         // the tile it lies on
    Effect effect;                       // a battle does not read it
    engine::Blueprint triggerEffectObj;  // shown where it is taken
    bool destroyTriggerEffect = false;   // put the effect away after triggerEffectDuration
    float triggerEffectDuration = 0.0f;  // seconds

    // The unit takes the pickup (none: the end-of-battle collection, which pays the player);
    // the pickup leaves the manager's list and is destroyed.
    void Trigger(Unit* unit);
};

}  // namespace Korvane
