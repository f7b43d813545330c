#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The enemy's offer to surrender during a battle. The battle AI builds the node with
// _GetFirstNode and opens it through the director; no registry holds this class. Accepting
// hands the offered amounts to the battle as its resource reward and ends the battle as won.
class ENC_BattleSurrender : public ContentClass<ENC_BattleSurrender, Encounter> {
public:
    // The amounts of the offer last rolled, 0 for a resource not offered.
    static std::int32_t supplies;
    static std::int32_t parts;
    static std::int32_t credits;

    // Built with the id its caller gives it.
    using ContentClass::ContentClass;

    // Rolls a new offer of one or two resources and builds its node; the text is ignored.
    static NodePtr _GetFirstNode(const std::string& ref_str);

    // Counts a launch, then as _GetFirstNode.
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
