#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// Hands out up to two random items at once; registered, but nothing opens it.
class ENC_TestReward : public ContentClass<ENC_TestReward, Encounter, 70> {
public:
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
