#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Hands out up to two random items at once; registered, but nothing opens it.
class ENC_TestReward : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_TestReward(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
