#pragma once

#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The first delivery's pick-up at hightown (encounter 0, by its place in the list; it keeps no
// id of its own): building its page marks the depot and makes the blockade the pending floating
// encounter; dismissing it turns the quest's stage to 1.
class Quest_Delivery_First_PickUp : public Encounter {
public:
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
