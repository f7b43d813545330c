#pragma once

#include "platform/Ref.h"

namespace Korvane {

class Unit;

// The carry-over record of one battle unit, held only in DVData's lists.
struct DVDataUnit {
    engine::Ref<Unit> unit;
};

}  // namespace Korvane
