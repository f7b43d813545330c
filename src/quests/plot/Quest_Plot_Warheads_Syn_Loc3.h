#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include "platform/Routine.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The hand-in of the warheads at the Syndicate depot. Ridora's page also starts the Alliance's
// contact: an hour of running clock later it asks for what the company knows of the covert base
// and pays 75 credits for the datapad. The wait is not saved.
class Quest_Plot_Warheads_Syn_Loc3 : public ClassID<Quest_Plot_Warheads_Syn_Loc3, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    static NodePtr NextNode1();

    static engine::Routine AllianceContact();
    static NodePtr Alliance();
    static NodePtr Alliance2();
    static NodePtr Alliance3();
    static NodePtr Alliance4();

    // What the Alliance pays for the datapad.
    static constexpr std::int32_t kDatapadCredits = 75;
};

}  // namespace Korvane
