#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// The side the company joined sends one of its own to the crew. The quest director opens it
// itself some hours after the company signs up, never through the registry.
class ENC_NewCrew_Faction : public ContentClass<ENC_NewCrew_Faction, Encounter> {
public:
    // Built with the id its caller gives it.
    explicit ENC_NewCrew_Faction(std::int32_t id) : ContentClass(id) { eRandom = true; }

    // The message naming the side; continuing it adds one random crew member with a perk.
    using Encounter::GetFirstNode;
    static NodePtr GetFirstNode();
    static NodePtr GainCrew();
};

}  // namespace Korvane
