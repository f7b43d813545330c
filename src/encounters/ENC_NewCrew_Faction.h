#pragma once

#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// The side the company joined sends one of its own to the crew. The quest director opens it
// itself some hours after the company signs up, never through the registry.
class ENC_NewCrew_Faction : public Encounter {
public:
    // Registry id and launch count a built object would keep.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_NewCrew_Faction(std::int32_t id);

    std::int32_t GetID() override;
    std::int32_t GetCount() override;
    void SetCount(std::int32_t val) override;

    // The message naming the side; continuing it adds one random crew member with a perk.
    using Encounter::GetFirstNode;
    static NodePtr GetFirstNode();
    static NodePtr GainCrew();
};

}  // namespace Korvane
