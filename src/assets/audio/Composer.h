#pragma once

#include "assets/audio/Synth.h"
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

// Turns a written song into music. A song is a list of sections; each section names the chord
// progression, drum groove, bass line and melodies it plays and what sounds in it (pad,
// arpeggio, lead, a second voice), and may move the key. The score is written out bar by bar
// with variations, so that repeats develop: a drum fill ends every four-bar phrase (three kinds
// in turn), the kick and open hats shift in the middle bars, the bass walks into the next chord,
// the arpeggio changes direction per phrase, and each time a melody comes back it is played
// another way (as written, ornamented, with another cadence, or lifted an octave).
//
// The music is made as it plays: a stream renders the bars just ahead of what is read, through
// the echo (arpeggio and lead), one room, a low cut, a lift of the highs and a soft limiter
// that keeps every sample below full scale.
class Composer {
public:
    enum LeadVoice { SoftBell, BrightSaw, HollowSquare, Glass };

    // One bar of drums in sixteen steps: "x" hit, "g" a ghost (soft) snare, for the hats "o"
    // an open hat; "perc" is a shaker.
    struct Groove {
        std::string kick{}, snare{}, hats{}, perc{};
    };

    struct Section {
        int bars = 4;
        int chords = 0;   // the progression
        int groove = -1;  // -1: no drums
        int bass = -1;    // -1: no bass
        bool pad = true;
        int arp = 0;  // 0 none, 1 eighths, 2 sixteenths
        // The melodies of the section's four-bar phrases in turn; none: no lead.
        std::vector<int> melody{};
        int counter = -1;   // a melody the second voice plays against the lead
        int transpose = 0;  // semitones, for a change of key
        bool fills = true;
        bool crash = true;  // a cymbal on the section's first beat (with drums)
    };

    struct Song {
        std::string name{};
        float bpm = 100.0f;
        int root = 50;  // MIDI note of the key
        // Chords as semitones above the root, one per bar, repeated through a section.
        std::vector<std::vector<std::vector<int>>> progressions{};
        std::vector<Section> sections{};
        std::vector<Groove> grooves{};
        // Sixteen steps a bar: "x" root, "o" octave, "5" fifth, "3" the chord's third, "."
        // holds, "-" rests.
        std::vector<std::string> bassLines{};
        // Four bars of eighths each: a number is semitones above the root one octave up, "."
        // holds, "-" rests; "|" is ignored (bar lines for the reader).
        std::vector<std::string> melodies{};
        LeadVoice lead = SoftBell;
        LeadVoice counterVoice = Glass;
        float padBrightness = 2400.0f;  // the pad's filter cutoff in Hz
        float level = 1.0f;             // the master gain
    };

    static int Bars(const Song& song);
    static std::int64_t BarStartFrame(const Song& song, int bar);
    // Length in seconds: the bars plus a tail in which the last notes ring out.
    static float Length(const Song& song);
    static std::int64_t Frames(const Song& song);
    // A fresh stream of the song from its start: stereo, interleaved, at Synth::kRate.
    static std::unique_ptr<engine::AudioStream> Open(const Song& song);
    // The whole song at once (tests and the listening dump).
    static Synth::Buffer Render(const Song& song);
    // A fingerprint of each bar's notes (every part, before the small random play of levels
    // that makes no two strokes alike): equal fingerprints, the same bar.
    static std::vector<std::uint64_t> BarFingerprints(const Song& song);

    static constexpr float kTail = 3.0f;
};

}  // namespace Korvane
