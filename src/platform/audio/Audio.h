#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace engine {

// The sound output. Init picks it at start: the headless recorder (tests, or a player who wants
// no sound) or OpenAL on the default device (or the named one). When no device opens, the game
// runs on silently with one warning in the log; nothing else changes for the game.
class Audio {
public:
    // True when sound reaches a device.
    static bool Init(bool headless, const std::string& device = "");
    // Stops every sound and closes the device; the recorder takes over.
    static void Shutdown();
    static bool HasDevice();

    // What the recorder saw played (headless and silent runs), oldest first; it keeps the last
    // few thousand starts.
    struct Played {
        std::string clip;
        std::string source;  // name of the object the source sits on
        float offset = 0.0f;
        float pitch = 1.0f;
        float gain = 1.0f;  // the final gain: source volume x master volume x listener switch
        bool loop = false;
        double realTime = 0.0;
        std::int64_t frame = 0;
    };
    static const std::deque<Played>& History();
    static void ClearHistory();
};

}  // namespace engine
