#pragma once

#include "quests/framework/Quest.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The counter reconnaissance contract.
class Quest_CounterRecon : public Quest {
public:
    // Registry index and offer count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit Quest_CounterRecon(std::int32_t idx);

    std::int32_t GetID() override;
    std::int32_t GetCount() override;
    void SetCount(std::int32_t val) override;
    std::string GetName() override;
    // Offered only while never offered before and while the company's side allows it.
    bool IsAvailable() override;
};

}  // namespace Korvane
