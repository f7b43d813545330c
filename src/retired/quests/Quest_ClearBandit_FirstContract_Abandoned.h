#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The bandit contract's offering base found deserted after a lost fight (encounter 2): the
// base counts as cleared as soon as its page is built.
class Quest_ClearBandit_FirstContract_Abandoned
    : public RetiredClass<Quest_ClearBandit_FirstContract_Abandoned, Encounter,
                          RetiredCount::Unstored> {
public:
    explicit Quest_ClearBandit_FirstContract_Abandoned(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
