#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A law-and-order location that scans all clear: it counts as resolved as soon as it opens.
class Quest_ScanAndClearBandit_
    : public RetiredClass<Quest_ScanAndClearBandit_, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_ScanAndClearBandit_(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
