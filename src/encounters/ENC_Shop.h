#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A travelling merchant among the convoys: continuing opens a freshly stocked shop.
class ENC_Shop : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Shop(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
