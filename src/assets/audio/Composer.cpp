#include "assets/audio/Composer.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

namespace Korvane {

namespace {
using L = Synth::Layer;
using B = Synth::Buffer;
constexpr int kRest = -1000;
constexpr int kHold = -1001;

std::vector<int> ParseMelody(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|") continue;
        if (token == ".")
            out.push_back(kHold);
        else if (token == "-")
            out.push_back(kRest);
        else
            out.push_back(std::stoi(token));
    }
    return out;
}

char StepOf(const std::string& pattern, int step) {
    return step < static_cast<int>(pattern.size()) ? pattern[step] : '-';
}

// How many steps a note struck at `step` lasts: itself and the holds after it.
int HeldSteps(const std::string& pattern, int step) {
    int n = 1;
    while (step + n < 16 && StepOf(pattern, step + n) == '.') ++n;
    return n;
}

void Kick(B& mix, float at) {
    Synth::Add(mix,
               L{.start = at,
                 .length = 0.4f,
                 .gain = 0.9f,
                 .freq = 150.0f,
                 .freqEnd = 47.0f,
                 .sweep = 0.09f,
                 .attack = 0.001f,
                 .decay = 0.38f},
               2);
    Synth::Add(mix,
               L{.wave = Synth::Noise,
                 .start = at,
                 .length = 0.012f,
                 .gain = 0.2f,
                 .attack = 0.0005f,
                 .filter = Synth::HighPass,
                 .cutoff = 3000.0f,
                 .seed = 5},
               2);
}

void Snare(B& mix, float at, std::uint32_t seed) {
    Synth::Add(mix,
               L{.wave = Synth::Noise,
                 .start = at,
                 .length = 0.22f,
                 .gain = 0.45f,
                 .attack = 0.001f,
                 .decay = 0.18f,
                 .filter = Synth::BandPass,
                 .cutoff = 1900.0f,
                 .resonance = 0.8f,
                 .pan = 0.05f,
                 .seed = seed},
               2);
    Synth::Add(mix,
               L{.start = at,
                 .length = 0.14f,
                 .gain = 0.35f,
                 .freq = 200.0f,
                 .freqEnd = 170.0f,
                 .attack = 0.001f,
                 .decay = 0.12f},
               2);
}

void Hat(B& mix, float at, bool open, std::uint32_t seed) {
    Synth::Add(mix,
               L{.wave = Synth::Noise,
                 .start = at,
                 .length = open ? 0.25f : 0.05f,
                 .gain = open ? 0.12f : 0.14f,
                 .attack = 0.0005f,
                 .decay = open ? 0.22f : 0.04f,
                 .filter = Synth::HighPass,
                 .cutoff = 7500.0f,
                 .pan = 0.3f,
                 .seed = seed},
               2);
}

void Bass(B& mix, float at, float length, int note) {
    const float hz = Synth::NoteHz(static_cast<float>(note));
    Synth::Add(mix,
               L{.wave = Synth::Saw,
                 .start = at,
                 .length = length,
                 .gain = 0.3f,
                 .freq = hz,
                 .attack = 0.004f,
                 .decay = length * 4.0f,
                 .release = 0.03f,
                 .filter = Synth::LowPass,
                 .cutoff = 950.0f,
                 .cutoffEnd = 260.0f,
                 .resonance = 1.2f},
               2);
    Synth::Add(mix,
               L{.wave = Synth::Triangle,
                 .start = at,
                 .length = length,
                 .gain = 0.25f,
                 .freq = hz * 0.5f,
                 .attack = 0.004f,
                 .release = 0.03f},
               2);
}

void PadChord(B& mix, float at, float length, const std::vector<int>& notes, float cutoff) {
    const int n = static_cast<int>(notes.size());
    for (int i = 0; i < n; ++i) {
        const float pan = n > 1 ? -0.5f + static_cast<float>(i) / (n - 1) : 0.0f;
        Synth::Add(mix,
                   L{.wave = Synth::Saw,
                     .start = at,
                     .length = length,
                     .gain = 0.12f,
                     .freq = Synth::NoteHz(static_cast<float>(notes[i])),
                     .attack = 0.35f,
                     .release = 0.45f,
                     .unison = 2,
                     .detune = 14.0f,
                     .filter = Synth::LowPass,
                     .cutoff = cutoff,
                     .pan = pan,
                     .seed = static_cast<std::uint32_t>(notes[i])},
                   2);
    }
    Synth::Add(mix,
               L{.start = at,
                 .length = length,
                 .gain = 0.08f,
                 .freq = Synth::NoteHz(static_cast<float>(notes[0] - 12)),
                 .attack = 0.3f,
                 .release = 0.4f},
               2);
}

void Arp(B& bus, float at, float length, int note, float pan) {
    Synth::Add(bus,
               L{.wave = Synth::Square,
                 .start = at,
                 .length = length,
                 .gain = 0.09f,
                 .freq = Synth::NoteHz(static_cast<float>(note)),
                 .attack = 0.003f,
                 .decay = 0.3f,
                 .release = 0.02f,
                 .pulseWidth = 0.3f,
                 .filter = Synth::LowPass,
                 .cutoff = 2800.0f,
                 .pan = pan},
               2);
}

void Lead(B& bus, float at, float length, int note, Composer::LeadVoice voice) {
    const float hz = Synth::NoteHz(static_cast<float>(note));
    switch (voice) {
        case Composer::SoftBell:
            Synth::Add(bus,
                       L{.start = at,
                         .length = length + 0.3f,
                         .gain = 0.2f,
                         .freq = hz,
                         .vibratoHz = 5.0f,
                         .vibratoDepth = 0.004f,
                         .attack = 0.005f,
                         .decay = length * 3.0f + 0.5f,
                         .release = 0.25f,
                         .fmRatio = 2.0f,
                         .fmIndex = 1.3f,
                         .fmDecay = 0.3f,
                         .pan = -0.15f},
                       2);
            Synth::Add(bus,
                       L{.wave = Synth::Triangle,
                         .start = at,
                         .length = length + 0.2f,
                         .gain = 0.07f,
                         .freq = hz * 0.5f,
                         .attack = 0.01f,
                         .release = 0.2f,
                         .pan = 0.15f},
                       2);
            break;
        case Composer::BrightSaw:
            Synth::Add(bus,
                       L{.wave = Synth::Saw,
                         .start = at,
                         .length = length,
                         .gain = 0.14f,
                         .freq = hz,
                         .vibratoHz = 5.5f,
                         .vibratoDepth = 0.006f,
                         .attack = 0.01f,
                         .release = 0.06f,
                         .unison = 2,
                         .detune = 10.0f,
                         .filter = Synth::LowPass,
                         .cutoff = 3600.0f,
                         .cutoffEnd = 1800.0f,
                         .drive = 1.5f,
                         .pan = -0.1f},
                       2);
            break;
        case Composer::HollowSquare:
            Synth::Add(bus,
                       L{.wave = Synth::Square,
                         .start = at,
                         .length = length,
                         .gain = 0.12f,
                         .freq = hz,
                         .vibratoHz = 5.0f,
                         .vibratoDepth = 0.005f,
                         .attack = 0.02f,
                         .release = 0.08f,
                         .filter = Synth::LowPass,
                         .cutoff = 2200.0f,
                         .pan = 0.1f},
                       2);
            break;
    }
}
}  // namespace

float Composer::Length(const Song& song) {
    int bars = 0;
    for (const Section& s : song.sections) bars += s.bars;
    return bars * 4.0f * 60.0f / song.bpm + kTail;
}

Synth::Buffer Composer::Render(const Song& song) {
    const float beat = 60.0f / song.bpm;
    const float step = beat / 4.0f;
    const float bar = beat * 4.0f;
    const float total = Length(song);
    B mix = Synth::Empty(total, 2);
    B echoBus = Synth::Empty(total, 2);
    const std::vector<int> melody = ParseMelody(song.melody);
    const int chordCount = std::max<int>(1, static_cast<int>(song.chords.size()));

    // A part of a bar sounds the same wherever the same chord (and melody bar) comes back, so
    // each is rendered once and then stamped at every bar that plays it.
    std::map<std::string, B> parts;
    auto stamp = [&](B& target, const std::string& key, float at, float length, auto&& render) {
        auto it = parts.find(key);
        if (it == parts.end()) {
            B part = Synth::Empty(length, 2);
            render(part);
            it = parts.emplace(key, std::move(part)).first;
        }
        const std::size_t offset = static_cast<std::size_t>(Synth::Frames(at)) * 2;
        const B& part = it->second;
        const std::size_t n =
            std::min(part.size(), target.size() - std::min(offset, target.size()));
        for (std::size_t i = 0; i < n; ++i) target[offset + i] += part[i];
    };

    int barIndex = 0;
    int melodyPos = 0;
    for (const Section& section : song.sections) {
        for (int b = 0; b < section.bars; ++b, ++barIndex) {
            const float t0 = barIndex * bar;
            const int chordIdx = barIndex % chordCount;
            std::vector<int> notes;
            for (int c : song.chords.empty() ? std::vector<int>{0, 3, 7} : song.chords[chordIdx])
                notes.push_back(song.root + c);
            const std::string chordKey = std::to_string(chordIdx);

            if (section.pad)
                stamp(mix, "pad" + chordKey, t0, bar + 0.6f,
                      [&](B& p) { PadChord(p, 0.0f, bar + 0.5f, notes, song.padBrightness); });
            if (section.drums)
                stamp(mix, section.fullDrums ? "drums" : "hats", t0, bar + 0.5f, [&](B& p) {
                    std::uint32_t seed = 100;
                    for (int s = 0; s < 16; ++s) {
                        const float at = s * step;
                        const char h = StepOf(song.hats, s);
                        if (h == 'x' || h == 'o') Hat(p, at, h == 'o', ++seed);
                        if (!section.fullDrums) continue;
                        if (StepOf(song.kick, s) == 'x') Kick(p, at);
                        if (StepOf(song.snare, s) == 'x') Snare(p, at, ++seed);
                    }
                });
            if (section.bass)
                stamp(mix, "bass" + chordKey, t0, bar + 0.2f, [&](B& p) {
                    for (int s = 0; s < 16; ++s) {
                        const char c = StepOf(song.bass, s);
                        const int base = notes[0] - 12;
                        const int note = c == 'x'   ? base
                                         : c == 'o' ? base + 12
                                         : c == '5' ? base + 7
                                                    : -1;
                        if (note > 0)
                            Bass(p, s * step, HeldSteps(song.bass, s) * step * 0.95f, note);
                    }
                });
            if (section.arp)
                stamp(echoBus, "arp" + chordKey, t0, bar + 0.4f, [&](B& p) {
                    const int size = static_cast<int>(notes.size());
                    for (int s = 0; s < 16; ++s) {
                        if (!song.arpSixteenths && s % 2) continue;
                        const int k = song.arpSixteenths ? s : s / 2;
                        const int note = notes[k % size] + 12 * (1 + (k / size) % 2);
                        Arp(p, s * step, step * (song.arpSixteenths ? 0.9f : 1.8f), note,
                            k % 2 ? 0.4f : -0.4f);
                    }
                });
            if (section.lead && !melody.empty()) {
                const int from = melodyPos % static_cast<int>(melody.size());
                stamp(echoBus, "lead" + std::to_string(from), t0, bar + 0.8f, [&](B& p) {
                    for (int e = 0; e < 8; ++e) {
                        const int token = melody[(from + e) % melody.size()];
                        if (token == kRest || token == kHold) continue;
                        int held = 1;
                        while (e + held < 8 && melody[(from + e + held) % melody.size()] == kHold)
                            ++held;
                        Lead(p, e * 2 * step, held * 2 * step * 0.95f, song.root + 12 + token,
                             song.lead);
                    }
                });
                melodyPos += 8;
            }
        }
    }
    // The arpeggio and lead sit in a dotted-eighth echo; everything shares one room.
    Synth::Echo(echoBus, beat * 0.75f, 0.35f, 0.45f, 2);
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += echoBus[i];
    Synth::Reverb(mix, 0.6f, 0.22f, 2);
    Synth::Finish(mix, 0.16f, 0.9f, 2);
    return mix;
}

}  // namespace Korvane
