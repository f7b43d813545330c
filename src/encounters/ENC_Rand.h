#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Korvane {

class KVUnit;

// What the random mishaps share: the mishap on board, the loss it caused, and the chance that
// a mishap is offered when the director asks (lower on Easy).
class ENC_Rand : public Encounter {
public:
    // One of five mishaps, drawn here.
    static std::string GetText();
    // The mishap and the loss of `value` `item` ("15-parts" in the loss colours).
    static std::string GetText_Lost(const std::string& item, std::int32_t value);
    // The mishap and a damaged mech.
    static std::string GetText_Mech();

    // The chance a mishap happens when it may: 0.5 on Easy, 0.75 otherwise.
    static float MishapChance();
    // The end page of a loss of `value` `item`; closing it runs `spend` with the amount.
    static NodePtr LossNode(const std::string& item, std::int32_t value,
                            std::function<void(std::int32_t)> spend);
};

}  // namespace Korvane
