#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A distress signal that is bait for an ambush: fight at once or try to get away. After the
// battle the hub follows; the trap has no continuation of its own.
class ENC_Distress_Trap : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Distress_Trap(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The ambush battle: strong, with turrets and drones beside the mechs, no surrender.
    static NodePtr Battle();
};

}  // namespace Korvane
