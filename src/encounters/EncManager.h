#pragma once

#include <cstdint>

namespace Korvane {

// The encounter director: the registry of encounters, their pools and the hourly roll.
class EncManager {
public:
    // Game hours since the last random encounter; starts negative.
    static std::int32_t hourSinceLastEnc;

    // Builds the encounter registry at the campaign controller's creation (empty for now).
    static void Init(bool newGame);
    // A new campaign: the first random encounter is 21 to 30 hours away.
    static void NewGame();
    // The hourly step: counts the hours since the last encounter. No encounter is registered
    // yet, so none is rolled.
    static void NewHour();
};

}  // namespace Korvane
