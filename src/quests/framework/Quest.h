#pragma once

#include <memory>
#include <vector>

namespace Korvane {

class Encounter;

// The base of every contract and plot step. A quest owns the location encounters of its steps;
// their index in encList is the id the encounter director keeps for a quest encounter.
class Quest {
public:
    virtual ~Quest() = default;

    std::vector<std::shared_ptr<Encounter>> encList;
};

}  // namespace Korvane
