#pragma once

#include "platform/Object.h"

#include <memory>

namespace Korvane {

class CollectibleDB;

// The battle's loot crates: the catalogue asset (each crate's templateID is its catalogue
// position), the effect where a crate appears and the flash where one is taken.
class PickupTemplates {
public:
    static constexpr float kTriggerEffectDuration = 1.5f;

    static std::shared_ptr<CollectibleDB> Catalogue();
    static const engine::Blueprint& SpawnEffect();
    static const engine::Blueprint& TriggerEffect();
};

}  // namespace Korvane
