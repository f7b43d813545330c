#pragma once

#include "quests/framework/Quest.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The stolen warhead plot step for a company that joined no side.
class Quest_Plot_Warheads_Syn : public Quest {
public:
    // Registry index and offer count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit Quest_Plot_Warheads_Syn(std::int32_t idx);

    std::int32_t GetID() override;
    std::int32_t GetCount() override;
    void SetCount(std::int32_t val) override;
    std::string GetName() override;
};

}  // namespace Korvane
