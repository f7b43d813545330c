#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The closing line of a settlement that its pool leaves empty, and of every settlement
// investigated again. It keeps no launch count: the base keeps none, so its weight never grows.
class ENC_Location : public ClassID<ENC_Location, Encounter, 16> {
public:
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
