#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The empty sites of the search and destroy contract, both served by one object: no battle,
// and one stash of parts between them, likelier with every search made.
class Quest_SearchNDestroy_Loc3 : public ClassID<Quest_SearchNDestroy_Loc3, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // One search: the stash, or nothing.
    NodePtr Search();

    // Searches made, and whether the stash was found, since the list was built.
    std::int32_t launch = 0;
    bool foundLoot = false;
};

}  // namespace Korvane
