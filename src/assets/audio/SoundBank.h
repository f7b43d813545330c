#pragma once

#include "platform/audio/AudioClip.h"

#include <string>
#include <vector>

namespace Korvane {

// Every sound effect of the game, synthesised once at start-up: the interface and campaign cues
// of the sound service (named after its fields: "hoverButton", "battleKlaxon", ...), the
// fast-forward loop "FastForward", the shot and hit sound of each weapon family
// ("LaserShootAudio", "LaserHitAudio", ...) and the explosions "ExplosionSmall" and
// "ExplosionLarge".
class SoundBank {
public:
    struct Entry {
        std::string name;
        float length;  // seconds
    };

    // Builds every clip unless built already.
    static void Build();
    // The clip of that name (building the bank first), or none.
    static engine::AudioClipPtr Get(const std::string& name);
    // Every clip's name and length, in build order.
    static const std::vector<Entry>& Catalogue();
};

}  // namespace Korvane
