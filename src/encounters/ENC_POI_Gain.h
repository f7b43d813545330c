#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// What the finds at a point of interest share: an abandoned place searched by the crew, the
// spot where they found the find and the gain it brings. Each find is one end page; a resource
// is paid when the player moves on from it, an item is in stock while its page shows.
class ENC_POI_Gain : public Encounter {
public:
    // One of five abandoned places (drawn here, with the spot that goes with it) where the crew
    // found some `item`; the text closes with the gain `gain` of `item`, or, with `isItem`,
    // with the item listed below it.
    static std::string GetText(std::int32_t gain, const std::string& item, bool isItem);

protected:
    // The find of `amount` of a resource (a loot kind: credits, parts or supplies), counted as
    // a launch by the caller; paid when the player moves on.
    static NodePtr ResourceFind(std::int32_t kind, std::int32_t amount);
};

}  // namespace Korvane
