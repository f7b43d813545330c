/*
 * Gives the name of a crew assignment, which EChoice::Cond uses as the department tag of a choice.
 */
#include "core/_CrewAssignment.h"

namespace Korvane {

std::string CrewAssignmentName(_CrewAssignment value) {
    // With no default case, a compiler that warns about unhandled enumerators can point out a
    // member added without a name here.
    switch (value) {
        case _CrewAssignment::None:
            return "None";
        case _CrewAssignment::Navigation:
            return "Navigation";
        case _CrewAssignment::Logistic:
            return "Logistic";
        case _CrewAssignment::Engineering:
            return "Engineering";
        case _CrewAssignment::Combat:
            return "Combat";
        case _CrewAssignment::Mission:
            return "Mission";
        case _CrewAssignment::Training:
            return "Training";
    }
    // A value from an edited save reads as its number.
    return std::to_string(static_cast<int>(value));
}

}  // namespace Korvane
