#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The enemy's offer to surrender during a battle. The battle AI builds the node with
// _GetFirstNode and opens it through the director; no registry holds this class. Accepting
// hands the offered amounts to the battle as its resource reward and ends the battle as won.
class ENC_BattleSurrender : public Encounter {
public:
    static std::int32_t ID;
    static std::int32_t count;
    // The amounts of the offer last rolled, 0 for a resource not offered.
    static std::int32_t supplies;
    static std::int32_t parts;
    static std::int32_t credits;

    explicit ENC_BattleSurrender(std::int32_t id);

    // Rolls a new offer of one or two resources and builds its node; the text is ignored.
    static NodePtr _GetFirstNode(const std::string& ref_str);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;
    // Counts a launch, then as _GetFirstNode.
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
