#pragma once

#include "assets/audio/Synth.h"

#include <string>
#include <vector>

namespace Korvane {

// Turns a short written song into a stereo track: a chord per bar, drum, bass and arpeggio
// patterns in sixteenth steps, a melody phrase in eighths, and sections that say which parts
// play. Parts: drums (kick, snare, hats), bass, a pad of the chord, an arpeggio with echo, and
// a lead that plays the melody.
class Composer {
public:
    enum LeadVoice { SoftBell, BrightSaw, HollowSquare };

    struct Section {
        int bars = 4;
        bool drums = false;
        bool fullDrums = false;  // kick and snare, not only hats
        bool bass = false;
        bool pad = true;
        bool arp = false;
        bool lead = false;
    };

    struct Song {
        std::string name;
        float bpm = 100.0f;
        int root = 50;  // MIDI note of the key
        // Chords as semitones above the root, one per bar, repeated through the song.
        std::vector<std::vector<int>> chords;
        std::vector<Section> sections;
        // Sixteen steps a bar: "x" hit; for the bass "x" root, "o" octave, "5" fifth, "-" rest.
        std::string kick, snare, hats, bass;
        // Arpeggio: sixteenths when true, else eighths, up the chord over two octaves.
        bool arpSixteenths = false;
        // Melody in eighths: a number is semitones above the root one octave up, "." holds,
        // "-" rests; "|" is ignored (bar lines for the reader).
        std::string melody;
        LeadVoice lead = SoftBell;
        float padBrightness = 1400.0f;  // the pad's filter cutoff in Hz
    };

    // Length in seconds: the bars plus a tail in which the last notes ring out.
    static float Length(const Song& song);
    // Stereo, interleaved, at Synth::kRate.
    static Synth::Buffer Render(const Song& song);

    static constexpr float kTail = 2.5f;
};

}  // namespace Korvane
