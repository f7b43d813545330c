#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// A travelling merchant among the convoys: continuing opens a freshly stocked shop.
class ENC_Shop : public ContentClass<ENC_Shop, Encounter, 37> {
public:
    ENC_Shop() { eCivilian = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
