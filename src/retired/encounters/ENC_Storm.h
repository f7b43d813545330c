#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// An ion storm ahead on the route: ride straight through it and risk supplies, parts or the
// mechs' condition, or take a detour that only costs time. No registry builds it.
class ENC_Storm : public RetiredClass<ENC_Storm, Encounter> {
public:
    explicit ENC_Storm(std::int32_t id) : RetiredClass(id) {}

    // Counts the launch, then asks which way to go.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The ride through: one of eight outcomes, three of them with a loss.
    NodePtr GoThrough();
    NodePtr Detour();

    // The storm's damage to the roster: two to four mechs still in service, each hit at most
    // once, each losing the larger of a draw from 0.1 to 0.25 and its condition less 0.05.
    static void DamageMechs();
};

}  // namespace Korvane
