#pragma once

#include "platform/Component.h"

#include <cstdint>

namespace Korvane {

// An object of the star map: a location or a moving object (convoy, fleet, distress signal,
// point of interest, hunter). Its battle environment index is drawn once at set-up.
class SMObject : public engine::Component {
public:
    std::int32_t envIndex = 0;
    bool floatingObject = false;  // a moving object rather than a location
    bool hostile = false;
    bool distressSignal = false;

    // Draws envIndex below the count of space environments for a moving object, of ground
    // environments for a location.
    void SetupEnvIndex();
    bool IsFloatingObject() const { return floatingObject; }

    // The quest encounter waiting at this object (-1 none) and whether its marker is hidden.
    void SetQuest(std::int32_t encID, bool hidden);
    std::int32_t questEncID = -1;
    bool questHidden = false;
};

}  // namespace Korvane
