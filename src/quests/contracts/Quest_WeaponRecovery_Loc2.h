#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The Alliance depot of the weapon recovery contract, where the caches are unloaded.
class Quest_WeaponRecovery_Loc2 : public ClassID<Quest_WeaponRecovery_Loc2, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
