#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Pirates hold a civilian ship to ransom: intervene (a fight half of the time) or leave. Rescued
// hostages pay credits, parts or supplies.
class ENC_Distress_Hostage : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Distress_Hostage(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
    // The hostages' thanks, rolled when the page is built and paid when the player moves on.
    NodePtr Gratitude();
};

}  // namespace Korvane
