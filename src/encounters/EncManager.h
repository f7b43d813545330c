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
    // After a battle: asks the current encounter for the continuation page of the callback id
    // and opens it; true when a page opened. No encounter is registered yet, so none opens.
    static bool BattleCallback(std::int32_t callbackID);
};

}  // namespace Korvane
