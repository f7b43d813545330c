#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// An augmentation company offers to enhance a crew member: two different skills rise by 5.
class ENC_Rand_CrewModified : public ContentClass<ENC_Rand_CrewModified, Encounter, 66> {
public:
    // The skills the enhancement raises, in the order it draws them.
    enum class Skill : std::int32_t { Navigation = 0, Logistic = 1, Engineering = 2, Combat = 3 };

    ENC_Rand_CrewModified() { eRandom = true; }

    // Only with a crew member to work on.
    bool CheckAvailability() override;
    // The offer for 30 credits, "Yes" or "No".
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Pays and enhances a random member at once; the result page.
    static NodePtr Accept();

    // The word of a skill in the result page.
    static std::string SkillWord(Skill skill);
};

}  // namespace Korvane
