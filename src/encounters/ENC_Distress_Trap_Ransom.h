#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A distress signal that lures the ship into a pirate blockade: pay the ransom (70 to 100
// credits, rolled with the first page), fight or try to get away. After the battle the hub
// follows.
class ENC_Distress_Trap_Ransom : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Distress_Trap_Ransom(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
