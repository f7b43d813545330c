#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Korvane {

// A crew member needs a sum of credits for a personal matter, or resigns.
class ENC_Rand_Crew_Request : public ContentClass<ENC_Rand_Crew_Request, Encounter, 68> {
public:
    ENC_Rand_Crew_Request() { eRandom = true; }

    // From 51 credits, more likely the larger the crew beyond four.
    bool CheckAvailability() override;
    // The request of a random member for 35 to 50 credits: "Yes" helps, "No" lets him go.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The thanks; the sum is paid when the page is closed.
    static NodePtr Help(const std::shared_ptr<KVCrew>& crew, std::int32_t sum);
    // The resignation; the member leaves when the page is closed.
    static NodePtr Refuse(const std::shared_ptr<KVCrew>& crew);
};

}  // namespace Korvane
