#pragma once

#include "encounters/ContentClass.h"
#include "encounters/EChoice.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// An old acquaintance downsizes his crew and hands one member over: the player picks one of
// three candidates of different departments.
class ENC_Rand_Crew_AddNew : public ContentClass<ENC_Rand_Crew_AddNew, Encounter, 67> {
public:
    // The crew types a candidate is made with (the skill it is strong in); not the department
    // numbering of assignments.
    enum class CrewType : std::int32_t {
        Navigation = 0,
        Combat = 1,
        Logistic = 2,
        Engineering = 3
    };

    ENC_Rand_Crew_AddNew() { eRandom = true; }

    // Never with more than 12 crew members; otherwise by the crew's need for more hands.
    bool CheckAvailability() override;
    // Three candidates of three different departments, in random order; no refusal.
    NodePtr GetFirstNode(const std::string& ref_str) override;

    // The choice that hires a candidate made now, of a crew type, its department named in the
    // label.
    static EChoice BuildChoice(CrewType type);
};

}  // namespace Korvane
