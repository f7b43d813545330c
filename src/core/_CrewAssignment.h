#pragma once

#include <cstdint>
#include <string>

namespace Korvane {

// A crew member's current assignment; the values 1 to 4 also name the department a perk belongs
// to. The numbers are stored in saves. Mission is never assigned; Training marks the one member
// in a training course.
enum class _CrewAssignment : std::int32_t {
    None = 0,
    Navigation = 1,
    Logistic = 2,
    Engineering = 3,
    Combat = 4,
    Mission = 5,
    Training = 6,
};

// The member's name as written ("Navigation"); a value outside the enumeration reads as its
// number.
std::string CrewAssignmentName(_CrewAssignment value);

}  // namespace Korvane
