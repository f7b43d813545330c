#pragma once

#include "platform/Component.h"

namespace Korvane {

class Unit;

// A pickup lying on a tile. Its rewards come with the pickup catalogue; until then a pickup
// that is collected gives nothing.
class Collectible : public engine::Component {
public:
    void Trigger(Unit* /*unit*/) {}
};

}  // namespace Korvane
