#pragma once

#include "platform/audio/AudioClip.h"

#include <string>
#include <vector>

namespace Korvane {

// Every sound effect of the game, each synthesised once, when first needed: the interface and
// campaign cues of the sound service (named after its fields: "hoverButton", "battleKlaxon",
// ...), the fast-forward loop "FastForward", the shot and hit sound of each weapon family
// ("LaserShootAudio", "LaserHitAudio", ...) and the explosions "ExplosionSmall" and
// "ExplosionLarge".
//
// The bank is mixed in one pass: each clip's offset removed, its loudness measured (the loudest
// 400 ms, K-weighted) and set by its kind, with a limiter holding the peaks 1 dB below full
// scale. Every weapon's shot sits at one level, hits a little below it, and interface cues
// (clicks, chimes, jingles) below the weapons.
class SoundBank {
public:
    enum class Kind { Interface, Shot, Hit, Effect };
    struct Entry {
        std::string name;
        float length;  // seconds
        Kind kind = Kind::Interface;
        float loudness = 0.0f;  // the loudest 400 ms after levelling, LUFS
    };

    // Puts every clip in the bank unless there already: each is made the first time it is
    // asked for (its length is known at once).
    static void Build();
    // Makes every clip not made yet, on a few threads: before play that soon needs many.
    static void Prepare();
    // The clip of that name (building the bank first), or none.
    static engine::AudioClipPtr Get(const std::string& name);
    // Every clip's name, length, kind and loudness, in build order (making every clip).
    static const std::vector<Entry>& Catalogue();
};

}  // namespace Korvane
