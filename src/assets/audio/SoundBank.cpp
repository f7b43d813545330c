/*
 * Synthesises the game's sound effects from code and hands them out by name. A table of recipes
 * pairs a name and length with a function that adds layers of tone and noise to a buffer; Build
 * turns the table into deferred clips and a catalogue, both held in one static Bank. The samples
 * come later, when a clip's data is wanted: Make runs the recipe, adds reverb, levels the result
 * to a loudness chosen by name, and limits and fades it. Prepare makes the whole set on a few
 * threads, and Catalogue does the same before it measures loudness.
 */
#include "assets/audio/SoundBank.h"

#include "assets/audio/Loudness.h"
#include "assets/audio/Synth.h"

#include "platform/Application.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <thread>

namespace Korvane {

namespace {
using L = Synth::Layer;
using B = Synth::Buffer;

// Building blocks shared by many sounds.
void Thump(B& b, float at, float f0, float f1, float decay, float gain) {
    // Designated initialisers must follow the order in which Layer declares its fields, here and
    // in the recipes below; a field left out keeps Layer's default. The pitch drops from f0 to f1
    // in half the decay: 130 to 60 with a decay of 0.12 falls within 0.06 s, and the layer lasts
    // 0.144 s.
    Synth::Add(b, L{.start = at,
                    .length = decay * 1.2f,
                    .gain = gain,
                    .freq = f0,
                    .freqEnd = f1,
                    .sweep = decay * 0.5f,
                    .attack = 0.001f,
                    .decay = decay});
}

// Filtered noise for clicks, hisses and impacts. The caller gives the seed, so repeated hits
// inside one sound can use different noise. The default attack of 1 ms makes a hard edge; callers
// that want a swell pass a longer one as the last argument.
void Burst(B& b, float at, float length, Synth::FilterKind kind, float cutoff, float cutoffEnd,
           float decay, float gain, std::uint32_t seed, float attack = 0.001f) {
    // Burst has no parameter for drive or tremolo, so recipes that need either on noise add their
    // own Layer in place of calling it.
    Synth::Add(b, L{.wave = Synth::Noise,
                    .start = at,
                    .length = length,
                    .gain = gain,
                    .attack = attack,
                    .decay = decay,
                    .filter = kind,
                    .cutoff = cutoff,
                    .cutoffEnd = cutoffEnd,
                    .resonance = 0.9f,
                    .seed = seed});
}

// Struck metal by frequency modulation. The modulation dies in 0.3 of the decay, so the strike
// starts bright and settles into a plainer tone. A whole ratio such as 2 keeps the overtones in
// tune with the note, for chimes; 1.41 puts them out of tune, for clanks and shards.
void Bell(B& b, float at, float freq, float decay, float gain, float ratio = 3.5f) {
    Synth::Add(b, L{.start = at,
                    .length = decay * 1.1f,
                    .gain = gain,
                    .freq = freq,
                    .attack = 0.001f,
                    .decay = decay,
                    .fmRatio = ratio,
                    .fmIndex = 2.2f,
                    .fmDecay = decay * 0.3f});
}

// A short plain note. The decay is half as long again as the note itself (0.21 s for a note of
// 0.14 s), so the tone is still sounding when it ends, and the 20 ms release keeps that end from
// clicking.
void Blip(B& b, float at, Synth::Wave wave, float freq, float length, float gain,
          float cutoff = 6000.0f) {
    Synth::Add(b, L{.wave = wave,
                    .start = at,
                    .length = length,
                    .gain = gain,
                    .freq = freq,
                    .attack = 0.002f,
                    .decay = length * 1.5f,
                    .release = 0.02f,
                    .pulseWidth = 0.35f,
                    .filter = Synth::LowPass,
                    .cutoff = cutoff});
}

// A brass-like chord stab: detuned saws through a closing low-pass.
void Brass(B& b, float at, float length, std::initializer_list<float> notes, float gain,
           float open = 3200.0f) {
    // One seed per note keeps the detuned voices of a chord from sharing the same start. The count
    // restarts at 11 on each call, so a repeated chord sounds the same both times.
    std::uint32_t seed = 11;
    // The gain is per note, not per chord: the four notes of "encounter" at 0.35 come to a nominal
    // 1.4. Only the balance inside a clip matters here, as Level sets the final loudness. The
    // filter closes to 35 percent of its opening, from 3200 to 1120 by default.
    for (float n : notes) {
        Synth::Add(b, L{.wave = Synth::Saw,
                        .start = at,
                        .length = length,
                        .gain = gain,
                        .freq = Synth::NoteHz(n),
                        .vibratoHz = 5.0f,
                        .vibratoDepth = 0.003f,
                        .attack = 0.03f,
                        .hold = length * 0.4f,
                        .decay = length * 2.0f,
                        .release = 0.12f,
                        .unison = 3,
                        .detune = 14.0f,
                        .filter = Synth::LowPass,
                        .cutoff = open,
                        .cutoffEnd = open * 0.35f,
                        .resonance = 1.1f,
                        .seed = seed++});
    }
}

// A drum tuned to freq: the pitch starts 1.6 times higher and settles, so 65 Hz begins at 104. The
// noise of the stick has a third of the gain and a fixed seed, which makes repeated hits alike, as
// a roll needs.
void Timpani(B& b, float at, float freq, float gain) {
    Thump(b, at, freq * 1.6f, freq, 0.6f, gain);
    Burst(b, at, 0.2f, Synth::LowPass, 900.0f, 300.0f, 0.15f, gain * 0.35f, 7);
}

void Explosion(B& b, float at, float size, std::uint32_t seed) {
    Thump(b, at, 110.0f, 32.0f, 0.5f * size, 1.0f);
    Synth::Add(b, L{.wave = Synth::Noise,
                    .start = at,
                    .length = 0.9f * size,
                    .gain = 0.9f,
                    .attack = 0.003f,
                    .decay = 0.85f * size,
                    .filter = Synth::LowPass,
                    .cutoff = 3500.0f,
                    .cutoffEnd = 180.0f,
                    .resonance = 0.8f,
                    .drive = 2.5f,
                    .seed = seed});
    // Debris: short crackles scattered after the blast.
    for (int i = 0; i < 6; ++i) {
        // The last term shifts a crackle by 0 to 0.052 s, taken from the seed, so that the spacing
        // is uneven yet the same on each run. With size 1.2 and seed 229 the first two fall at
        // 0.06 + 0.052 = 0.112 and 0.06 + 0.108 + 0.013 = 0.181 after the start.
        const float t = at + 0.05f * size + 0.09f * size * i + 0.013f * ((seed + i * 7) % 5);
        // The gain falls from 0.25 to 0.10 over the six crackles. It would drop below zero at the
        // tenth, so a longer loop needs a smaller step. The filter cycles through 1800, 2300 and
        // 2800.
        Burst(b, t, 0.05f, Synth::BandPass, 1800.0f + 500.0f * (i % 3), 0.0f, 0.04f,
              0.25f - 0.03f * i, seed + 31 * i);
    }
}

// A motor whine: a saw gliding from f0 to f1, roughened by a fast shallow vibrato at 40 Hz and
// dulled by the low-pass. A rising or falling pair of pitches tells the ear which way the machine
// moves.
void Servo(B& b, float at, float length, float f0, float f1, float gain) {
    Synth::Add(b, L{.wave = Synth::Saw,
                    .start = at,
                    .length = length,
                    .gain = gain,
                    .freq = f0,
                    .freqEnd = f1,
                    .vibratoHz = 40.0f,
                    .vibratoDepth = 0.01f,
                    .attack = 0.04f,
                    .release = 0.08f,
                    .filter = Synth::LowPass,
                    .cutoff = 1400.0f,
                    .resonance = 1.4f});
}

// One sound as written in the table. Build fills the clip's frame count from the length and Make
// sizes the buffer from it, so the two agree as long as both read this field. The function
// receives that buffer and adds to it.
struct Recipe {
    std::string name;
    float length;
    std::function<void(B&)> make;
    float reverb = 0.0f;  // wet mix of a small room
};

// The sounds. Lengths are part of the catalogue: the sound service's battle start waits on the
// klaxon's length, and the fast-forward cue starts near the end of its clip.
std::vector<Recipe> Recipes() {
    // The table order becomes the catalogue order. Names must be unique, since they key the map of
    // clips, and their spelling matters: KindOf and TargetLoudness choose the mix level from it.
    // The functions capture nothing, so a recipe can run long after the table is gone.
    return {
        // Interface.
        {"hoverButton", 0.07f,
         [](B& b) {
             // Two tones an octave apart, with a 10 ms tick of noise on top that gives the soft
             // tones an edge.
             Synth::Add(b, L{.length = 0.06f, .gain = 0.5f, .freq = 2400.0f, .decay = 0.05f});
             Synth::Add(b, L{.wave = Synth::Triangle,
                             .length = 0.05f,
                             .gain = 0.3f,
                             .freq = 1200.0f,
                             .decay = 0.04f});
             Burst(b, 0.0f, 0.01f, Synth::HighPass, 5000.0f, 0.0f, 0.008f, 0.3f, 3);
         }},
        {"pressButton", 0.12f,
         [](B& b) {
             // The pitch falls from 820 to 560 in the first half of the layer, which reads as a
             // key going down. The tone below starts an octave higher, at 1640, and stays there.
             Synth::Add(b, L{.wave = Synth::Square,
                             .length = 0.1f,
                             .gain = 0.45f,
                             .freq = 820.0f,
                             .freqEnd = 560.0f,
                             .sweep = 0.05f,
                             .decay = 0.08f,
                             .filter = Synth::LowPass,
                             .cutoff = 3000.0f});
             Synth::Add(b, L{.length = 0.06f, .gain = 0.35f, .freq = 1640.0f, .decay = 0.05f});
             Burst(b, 0.0f, 0.02f, Synth::BandPass, 4200.0f, 0.0f, 0.015f, 0.5f, 5);
         }},
        {"newScreen", 0.4f,
         [](B& b) {
             // A whoosh: the noise band climbs from 400 to 4200 while the long attack of 0.12 s,
             // passed in place of the 1 ms default, lets it swell. The tone beneath rises along
             // with it.
             Burst(b, 0.0f, 0.4f, Synth::BandPass, 400.0f, 4200.0f, 0.5f, 0.9f, 9, 0.12f);
             Synth::Add(b, L{.length = 0.35f,
                             .gain = 0.2f,
                             .freq = 300.0f,
                             .freqEnd = 900.0f,
                             .attack = 0.1f,
                             .decay = 0.4f});
         }},
        {"popUpMenu", 0.3f,
         [](B& b) {
             // Two notes a fifth apart, 660 and 990. The bell enters with the second note and
             // doubles it an octave up, at 1980.
             Blip(b, 0.0f, Synth::Triangle, 660.0f, 0.14f, 0.6f);
             Blip(b, 0.08f, Synth::Triangle, 990.0f, 0.2f, 0.6f);
             Bell(b, 0.08f, 1980.0f, 0.2f, 0.15f);
         },
         0.15f},
        {"invalidAction", 0.32f,
         [](B& b) {
             // Two buzzes, the second lower. The test on the start time picks the pitch: 185 for
             // the one at 0, 140 for the one at 0.15.
             for (float at : {0.0f, 0.15f}) {
                 Synth::Add(b, L{.wave = Synth::Square,
                                 .start = at,
                                 .length = 0.13f,
                                 .gain = 0.6f,
                                 .freq = at > 0.0f ? 140.0f : 185.0f,
                                 .attack = 0.003f,
                                 .hold = 0.07f,
                                 .decay = 0.2f,
                                 .release = 0.03f,
                                 .filter = Synth::LowPass,
                                 .cutoff = 1300.0f,
                                 .drive = 2.0f});
             }
         }},
        {"exclaimation_NoAmmo", 0.4f,
         [](B& b) {
             // Three dry clicks at 0, 0.12 and 0.24 s, like a trigger pulled on an empty weapon.
             // The seed moves on with the loop so that the noise differs from click to click.
             for (int i = 0; i < 3; ++i) {
                 const float at = 0.12f * i;
                 Burst(b, at, 0.03f, Synth::BandPass, 2600.0f, 0.0f, 0.02f, 0.8f, 13 + i);
                 Synth::Add(b, L{.start = at,
                                 .length = 0.06f,
                                 .gain = 0.25f,
                                 .freq = 3100.0f,
                                 .decay = 0.05f});
                 Thump(b, at, 260.0f, 160.0f, 0.03f, 0.35f);
             }
         }},
        {"equipItem", 0.4f,
         [](B& b) {
             // Two events: a heavy part set down at 0, then a latch at 0.15, where the noise click
             // and the bell must share one start to be heard as a single piece of metal. The bell
             // rings until 0.392, just inside the clip.
             Thump(b, 0.0f, 130.0f, 60.0f, 0.12f, 0.8f);
             Burst(b, 0.0f, 0.1f, Synth::LowPass, 1600.0f, 0.0f, 0.08f, 0.5f, 17);
             Burst(b, 0.15f, 0.03f, Synth::BandPass, 5200.0f, 0.0f, 0.02f, 0.55f, 19);
             Bell(b, 0.15f, 900.0f, 0.22f, 0.2f, 1.41f);
         }},
        {"swapSquad", 0.5f,
         [](B& b) {
             // The servo runs until 0.35 and the thump lands at 0.34, so the motion ends in the
             // impact with no gap. A change to the servo's length has to move both hits.
             Servo(b, 0.0f, 0.35f, 220.0f, 340.0f, 0.45f);
             Thump(b, 0.34f, 140.0f, 70.0f, 0.1f, 0.7f);
             Burst(b, 0.34f, 0.05f, Synth::BandPass, 3000.0f, 0.0f, 0.04f, 0.4f, 23);
         }},
        {"buildItem", 0.7f,
         [](B& b) {
             // Three hammer blows 0.2 s apart, rising from 420 to 460 and 500. The modulation
             // fades in a quarter of the blow's length, which leaves a clang at the front and a
             // tone behind it.
             for (int i = 0; i < 3; ++i) {
                 const float at = 0.2f * i;
                 Burst(b, at, 0.06f, Synth::BandPass, 1800.0f, 0.0f, 0.05f, 0.6f, 29 + i);
                 Synth::Add(b, L{.start = at,
                                 .length = 0.2f,
                                 .gain = 0.35f,
                                 .freq = 420.0f + 40.0f * i,
                                 .decay = 0.15f,
                                 .fmRatio = 2.76f,
                                 .fmIndex = 3.0f,
                                 .fmDecay = 0.05f});
             }
             // A confirming glide of one octave. It starts at 0.5, while the last blow from 0.4 is
             // still ringing.
             Synth::Add(b, L{.start = 0.5f,
                             .length = 0.2f,
                             .gain = 0.2f,
                             .freq = 1000.0f,
                             .freqEnd = 2000.0f,
                             .decay = 0.25f});
         }},
        {"researchItem", 0.7f,
         [](B& b) {
             // Steps of 4, 3 and 5 semitones: a major triad topped by its octave.
             const float notes[] = {84, 88, 91, 96};
             for (int i = 0; i < 4; ++i)
                 Blip(b, 0.08f * i, Synth::Square, Synth::NoteHz(notes[i]), 0.14f, 0.35f, 4500.0f);
             // The echo is applied to what the buffer holds at this point, so it has to come after
             // the notes.
             Synth::Echo(b, 0.11f, 0.35f, 0.4f);
         }},
        {"crewAssigned", 0.45f,
         [](B& b) {
             // Two chimes a fifth apart (79 to 86). The triangle note doubles the second, which
             // gives the answer more body than the call.
             Bell(b, 0.0f, Synth::NoteHz(79), 0.3f, 0.5f, 2.0f);
             Bell(b, 0.1f, Synth::NoteHz(86), 0.32f, 0.5f, 2.0f);
             Blip(b, 0.1f, Synth::Triangle, Synth::NoteHz(86), 0.3f, 0.3f);
         },
         0.15f},
        {"scrapMech", 1.0f,
         [](B& b) {
             // Three sounds that start nearly together: the thump for weight, the driven noise for
             // tearing metal, and a modulated tone that sags from 310 to 240 as the frame gives
             // way.
             Thump(b, 0.0f, 90.0f, 40.0f, 0.35f, 0.9f);
             Synth::Add(b, L{.wave = Synth::Noise,
                             .length = 0.8f,
                             .gain = 0.7f,
                             .decay = 0.7f,
                             .filter = Synth::LowPass,
                             .cutoff = 900.0f,
                             .cutoffEnd = 200.0f,
                             .drive = 3.0f,
                             .seed = 37});
             Synth::Add(b, L{.start = 0.05f,
                             .length = 0.7f,
                             .gain = 0.3f,
                             .freq = 310.0f,
                             .freqEnd = 240.0f,
                             .decay = 0.6f,
                             .fmRatio = 3.3f,
                             .fmIndex = 5.0f,
                             .fmDecay = 0.3f});
             // Five pieces falling off, from 0.2 s on and 0.13 s apart. The last starts at 0.72
             // and ends at 0.77, which leaves the rest of the clip to the reverb.
             for (int i = 0; i < 5; ++i)
                 Burst(b, 0.2f + 0.13f * i, 0.05f, Synth::BandPass, 2500.0f + 300.0f * i, 0.0f,
                       0.04f, 0.3f, 41 + i);
         },
         0.2f},
        {"onUpgrade", 1.0f,
         [](B& b) {
             // A major arpeggio that runs on past the octave to the third above it.
             const float notes[] = {72, 76, 79, 84, 88};
             for (int i = 0; i < 5; ++i) {
                 // Notes start 0.07 s apart but last 0.5 s, so they pile up into a chord; the last
                 // one ends at 0.78. The bell below adds the octave (12 semitones) to each.
                 Blip(b, 0.07f * i, Synth::Triangle, Synth::NoteHz(notes[i]), 0.5f, 0.4f);
                 Bell(b, 0.07f * i, Synth::NoteHz(notes[i] + 12), 0.4f, 0.12f, 2.0f);
             }
             // A faint shimmer of high noise under the chord, brought in by a 0.2 s attack so that
             // it has no audible start.
             Burst(b, 0.1f, 0.8f, Synth::HighPass, 6000.0f, 0.0f, 0.7f, 0.08f, 47, 0.2f);
         },
         0.3f},
        {"buyItem", 0.45f,
         [](B& b) {
             // A coin-like click and two bells going up a fourth, from 88 to 93. "sellItem" begins
             // at the same upper note and walks down, so the pair can be told apart by direction
             // alone.
             Burst(b, 0.0f, 0.02f, Synth::HighPass, 3000.0f, 0.0f, 0.015f, 0.4f, 53);
             Bell(b, 0.0f, Synth::NoteHz(88), 0.25f, 0.5f);
             Bell(b, 0.07f, Synth::NoteHz(93), 0.35f, 0.55f);
         },
         0.1f},
        {"sellItem", 0.45f,
         [](B& b) {
             // Falls from 93 through 88 to 83, the reverse of buying. The bell at 0.16 falls on
             // the third note and repeats its pitch.
             const float notes[] = {93, 88, 83};
             for (int i = 0; i < 3; ++i)
                 Blip(b, 0.08f * i, Synth::Triangle, Synth::NoteHz(notes[i]), 0.2f, 0.5f);
             Bell(b, 0.16f, Synth::NoteHz(83), 0.25f, 0.2f);
         },
         0.1f},
        {"encounter", 1.3f,
         [](B& b) {
             // A minor chord with the filter opened to 2200 in place of the default 3200, which
             // makes the brass darker than in the fanfares.
             Brass(b, 0.0f, 1.2f, {50, 53, 57, 62}, 0.35f, 2200.0f);
             Thump(b, 0.0f, 70.0f, 45.0f, 0.8f, 0.7f);
             // A thin high tone that creeps in over 0.4 s behind the chord, for unease. It ends at
             // 1.25 s, inside the clip.
             Synth::Add(b, L{.start = 0.15f,
                             .length = 1.1f,
                             .gain = 0.12f,
                             .freq = 1480.0f,
                             .vibratoHz = 6.0f,
                             .vibratoDepth = 0.01f,
                             .attack = 0.4f,
                             .release = 0.4f});
         },
         0.35f},
        {"notification", 0.55f,
         [](B& b) {
             Bell(b, 0.0f, Synth::NoteHz(84), 0.45f, 0.6f, 2.0f);
             Bell(b, 0.05f, Synth::NoteHz(91), 0.4f, 0.3f, 2.0f);
         },
         0.2f},
        {"warning", 0.7f,
         [](B& b) {
             // High, low, high. Each tone lasts 0.16 s of its 0.2 s slot, and the 40 ms of silence
             // between them keeps the three apart.
             const float tones[] = {880.0f, 660.0f, 880.0f};
             for (int i = 0; i < 3; ++i)
                 Synth::Add(b, L{.wave = Synth::Square,
                                 .start = 0.2f * i,
                                 .length = 0.16f,
                                 .gain = 0.45f,
                                 .freq = tones[i],
                                 .attack = 0.004f,
                                 .release = 0.03f,
                                 .filter = Synth::LowPass,
                                 .cutoff = 2600.0f,
                                 .drive = 1.5f});
         }},
        {"battleKlaxon", 2.0f,
         [](B& b) {
             // Two wails of 0.9 s, one second apart. The recipe has to fill the whole two seconds,
             // as the battle start waits on this clip's length.
             for (float at : {0.0f, 1.0f}) {
                 Synth::Add(b, L{.wave = Synth::Saw,
                                 .start = at,
                                 .length = 0.9f,
                                 .gain = 0.5f,
                                 .freq = 300.0f,
                                 .freqEnd = 620.0f,
                                 .sweep = 0.75f,
                                 .attack = 0.03f,
                                 .release = 0.12f,
                                 .unison = 2,
                                 .detune = 20.0f,
                                 .filter = Synth::LowPass,
                                 .cutoff = 2200.0f,
                                 .drive = 2.5f,
                                 .tremoloHz = 28.0f,
                                 .tremoloDepth = 0.25f,
                                 .seed = 61});
                 // The same wail an octave lower: 150 to 310 against 300 to 620. The sweep time
                 // must match the saw's, or the two would drift out of the octave on the way up.
                 Synth::Add(b, L{.wave = Synth::Square,
                                 .start = at,
                                 .length = 0.9f,
                                 .gain = 0.2f,
                                 .freq = 150.0f,
                                 .freqEnd = 310.0f,
                                 .sweep = 0.75f,
                                 .attack = 0.03f,
                                 .release = 0.12f,
                                 .filter = Synth::LowPass,
                                 .cutoff = 1200.0f});
             }
         },
         0.3f},
        {"battle", 2.6f,
         [](B& b) {
             // Two short stabs, a longer chord and a final one, climbing through the roots 48, 51
             // and 53. The last is also brighter, with the filter opened to 3800, and ends at 2.55
             // s of 2.6.
             Brass(b, 0.0f, 0.2f, {48, 55, 60}, 0.4f);
             Brass(b, 0.25f, 0.2f, {48, 55, 60}, 0.4f);
             Brass(b, 0.5f, 1.0f, {51, 58, 63, 67}, 0.4f);
             Brass(b, 1.5f, 1.05f, {53, 60, 65, 69}, 0.45f, 3800.0f);
             // The drums follow the chords: 65, 78 and 87 Hz lie close to the roots of the chords
             // they sound under, and they share the starts 0, 0.25, 0.5 and 1.5. Changing a chord
             // means retuning its drum.
             Timpani(b, 0.0f, 65.0f, 0.8f);
             Timpani(b, 0.25f, 65.0f, 0.7f);
             Timpani(b, 0.5f, 78.0f, 0.9f);
             // A snare roll into the last chord: eight bursts from 1.2 to 1.48 s, growing from
             // 0.12 to 0.33 in gain, so that the hit at 1.5 arrives at the top of the swell.
             for (int i = 0; i < 8; ++i)
                 Burst(b, 1.2f + 0.04f * i, 0.05f, Synth::BandPass, 2200.0f, 0.0f, 0.05f,
                       0.12f + 0.03f * i, 67 + i);
             Timpani(b, 1.5f, 87.0f, 1.0f);
             Bell(b, 1.5f, Synth::NoteHz(89), 0.9f, 0.12f, 2.0f);
         },
         0.4f},
        // Star map and campaign.
        {"onTimerPauseOnEvent", 0.8f,
         [](B& b) {
             // A sonar-like ping. The slight modulation is gone after 0.1 s, so the tail is a
             // nearly pure tone for the echo to repeat.
             Synth::Add(b, L{.length = 0.5f,
                             .gain = 0.6f,
                             .freq = 1250.0f,
                             .decay = 0.4f,
                             .fmRatio = 1.0f,
                             .fmIndex = 0.6f,
                             .fmDecay = 0.1f});
             Synth::Echo(b, 0.17f, 0.4f, 0.5f);
         }},
        {"newSMItem", 0.13f,
         [](B& b) {
             // The pitch jumps from 1760 to 2250 in 40 ms and then holds, which makes a short
             // upward chirp.
             Synth::Add(b, L{.length = 0.1f,
                             .gain = 0.5f,
                             .freq = 1760.0f,
                             .freqEnd = 2250.0f,
                             .sweep = 0.04f,
                             .decay = 0.09f});
             Blip(b, 0.0f, Synth::Triangle, 880.0f, 0.08f, 0.2f);
         }},
        {"newDestination", 0.4f,
         [](B& b) {
             // Two notes up a fourth, 1320 to 1760, with 20 ms of silence between them; the echo
             // is applied once both are in the buffer.
             Blip(b, 0.0f, Synth::Square, 1320.0f, 0.07f, 0.4f, 4000.0f);
             Blip(b, 0.09f, Synth::Square, 1760.0f, 0.1f, 0.4f, 4000.0f);
             Synth::Echo(b, 0.12f, 0.2f, 0.3f);
         }},
        {"onDestination", 0.8f,
         [](B& b) {
             // Steps of 5 and 4 semitones rise to a major chord whose root is the middle note, 84.
             // The soft tone underneath holds note 60, the same root two octaves down.
             const float notes[] = {79, 84, 88};
             for (int i = 0; i < 3; ++i) {
                 Blip(b, 0.1f * i, Synth::Triangle, Synth::NoteHz(notes[i]), 0.45f, 0.4f);
                 Bell(b, 0.1f * i, Synth::NoteHz(notes[i]), 0.5f, 0.15f, 2.0f);
             }
             Synth::Add(b, L{.length = 0.75f,
                             .gain = 0.15f,
                             .freq = Synth::NoteHz(60),
                             .attack = 0.1f,
                             .release = 0.3f});
         },
         0.3f},
        {"contractCompleted", 2.4f,
         [](B& b) {
             // Three rising notes that lead into the held chord. The third ends at 0.40 s, just
             // before the chord, the drum and the high bell enter together at 0.42.
             const float melody[] = {72, 76, 79};
             for (int i = 0; i < 3; ++i) {
                 // Brass takes a list of notes, so a single note of the melody is passed as a
                 // chord of one.
                 Brass(b, 0.13f * i, 0.14f, {melody[i]}, 0.35f);
                 Bell(b, 0.13f * i, Synth::NoteHz(melody[i] + 12), 0.3f, 0.1f, 2.0f);
             }
             // Five notes spread over two octaves, with a filter opening of 4000, make this the
             // fullest chord of the set. It ends at 2.32 s, inside the 2.4 s clip.
             Brass(b, 0.42f, 1.9f, {60, 67, 72, 76, 84}, 0.33f, 4000.0f);
             Timpani(b, 0.42f, 65.0f, 0.9f);
             Bell(b, 0.42f, Synth::NoteHz(96), 1.2f, 0.15f, 2.0f);
         },
         0.4f},
        {"jump", 2.6f,
         [](B& b) {
             // The charge: pitch and filter rise together, the pitch reaching its top at 1.6 s.
             Synth::Add(b, L{.wave = Synth::Saw,
                             .length = 1.7f,
                             .gain = 0.4f,
                             .freq = 80.0f,
                             .freqEnd = 1200.0f,
                             .sweep = 1.6f,
                             .attack = 0.4f,
                             .release = 0.1f,
                             .unison = 3,
                             .detune = 25.0f,
                             .filter = Synth::LowPass,
                             .cutoff = 300.0f,
                             .cutoffEnd = 8000.0f,
                             .resonance = 2.0f,
                             .seed = 71});
             // Noise that swells over 1.2 s under the rising saw. Both layers end at 1.7 s.
             Burst(b, 0.0f, 1.7f, Synth::BandPass, 300.0f, 5000.0f, 0.0f, 0.35f, 73, 1.2f);
             // The release lands at 1.6 s, the moment the saw's sweep ends and while both rising
             // layers still sound. The sweep time and these two starts must be changed together.
             Thump(b, 1.6f, 90.0f, 30.0f, 0.9f, 1.0f);
             Burst(b, 1.6f, 1.0f, Synth::LowPass, 2500.0f, 150.0f, 0.9f, 0.6f, 79);
         },
         0.45f},
        // Battle interface.
        {"newTurn", 0.28f,
         [](B& b) {
             // The rise from 1000 to 1600 is over in 50 ms, and the rest of the tone stays at the
             // top.
             Synth::Add(b, L{.length = 0.22f,
                             .gain = 0.5f,
                             .freq = 1000.0f,
                             .freqEnd = 1600.0f,
                             .sweep = 0.05f,
                             .decay = 0.2f});
             Blip(b, 0.0f, Synth::Triangle, 2000.0f, 0.15f, 0.2f);
         }},
        {"hoverUnit", 0.12f,
         [](B& b) { Blip(b, 0.0f, Synth::Triangle, 1320.0f, 0.1f, 0.5f, 3000.0f); }},
        {"orderIssued", 0.3f,
         [](B& b) {
             // A clipped radio chirp, squeezed into a narrow band around 2000.
             Synth::Add(b, L{.wave = Synth::Square,
                             .length = 0.12f,
                             .gain = 0.4f,
                             .freq = 1500.0f,
                             .freqEnd = 1150.0f,
                             .sweep = 0.05f,
                             .decay = 0.15f,
                             .filter = Synth::BandPass,
                             .cutoff = 2000.0f,
                             .resonance = 1.5f});
             // The click of the channel closing, 40 ms after the chirp has ended at 0.12.
             Burst(b, 0.16f, 0.08f, Synth::BandPass, 2500.0f, 0.0f, 0.06f, 0.35f, 83);
         }},
        {"abilityActivated", 0.7f,
         [](B& b) {
             // A power-up sweep of three octaves, 200 to 1600, with the filter opening as it goes
             // so that it gets brighter as well as higher. The tone added next takes the same 0.3
             // s to climb two octaves.
             Synth::Add(b, L{.wave = Synth::Saw,
                             .length = 0.5f,
                             .gain = 0.45f,
                             .freq = 200.0f,
                             .freqEnd = 1600.0f,
                             .sweep = 0.3f,
                             .decay = 0.6f,
                             .filter = Synth::LowPass,
                             .cutoff = 800.0f,
                             .cutoffEnd = 6000.0f,
                             .resonance = 1.8f});
             Synth::Add(b, L{.length = 0.4f,
                             .gain = 0.3f,
                             .freq = 600.0f,
                             .freqEnd = 2400.0f,
                             .sweep = 0.3f,
                             .decay = 0.4f,
                             .fmRatio = 1.5f,
                             .fmIndex = 3.0f});
             Burst(b, 0.1f, 0.5f, Synth::HighPass, 5000.0f, 0.0f, 0.4f, 0.15f, 89);
         },
         0.2f},
        {"retreat", 1.0f,
         [](B& b) {
             // A slide down two octaves, 880 to 220, with a wide slow wobble. The filter closes as
             // the pitch falls, so the sound seems to move away.
             Synth::Add(b, L{.wave = Synth::Square,
                             .length = 0.95f,
                             .gain = 0.4f,
                             .freq = 880.0f,
                             .freqEnd = 220.0f,
                             .vibratoHz = 8.0f,
                             .vibratoDepth = 0.05f,
                             .attack = 0.01f,
                             .release = 0.2f,
                             .filter = Synth::LowPass,
                             .cutoff = 3000.0f,
                             .cutoffEnd = 900.0f});
             Burst(b, 0.0f, 1.0f, Synth::LowPass, 300.0f, 0.0f, 1.2f, 0.3f, 97, 0.1f);
         }},
        {"unitMoving1", 0.6f,
         [](B& b) {
             // One step of a walking machine: the leg motor, the foot coming down at 0.3 s, then a
             // hiss of hydraulics at 0.38.
             Servo(b, 0.0f, 0.35f, 400.0f, 520.0f, 0.25f);
             Thump(b, 0.3f, 75.0f, 42.0f, 0.25f, 0.9f);
             Burst(b, 0.3f, 0.15f, Synth::LowPass, 700.0f, 0.0f, 0.12f, 0.4f, 101);
             Burst(b, 0.38f, 0.2f, Synth::HighPass, 3500.0f, 0.0f, 0.18f, 0.12f, 103, 0.02f);
         }},
        {"unitMoving2", 0.6f,
         [](B& b) {
             // The other foot. The hiss comes first, the motor runs down in pitch and the footfall
             // is a little later and lower, so that the two clips played in turn do not sound like
             // one repeated.
             Burst(b, 0.0f, 0.15f, Synth::HighPass, 3000.0f, 0.0f, 0.14f, 0.12f, 107, 0.02f);
             Servo(b, 0.05f, 0.3f, 380.0f, 300.0f, 0.25f);
             Thump(b, 0.33f, 68.0f, 38.0f, 0.25f, 0.9f);
             Burst(b, 0.33f, 0.15f, Synth::LowPass, 600.0f, 0.0f, 0.12f, 0.45f, 109);
         }},
        {"gameWon", 3.0f,
         [](B& b) {
             // Four brass notes, one per 0.18 s. The chord, the big drum and the first bell come
             // in at 0.72, which is the fifth beat of the same pulse.
             const float melody[] = {67, 72, 76, 79};
             for (int i = 0; i < 4; ++i) Brass(b, 0.18f * i, 0.17f, {melody[i]}, 0.38f);
             Brass(b, 0.72f, 2.2f, {48, 60, 64, 67, 72}, 0.32f, 4200.0f);
             // A drum roll of ten soft hits, 25 ms apart from 0.45 to 0.675 s, leading into the
             // full hit at 0.72.
             for (int i = 0; i < 10; ++i) Timpani(b, 0.45f + 0.025f * i, 65.0f, 0.15f);
             Timpani(b, 0.72f, 65.0f, 1.0f);
             Bell(b, 0.72f, Synth::NoteHz(91), 1.5f, 0.15f, 2.0f);
             Bell(b, 0.9f, Synth::NoteHz(96), 1.4f, 0.1f, 2.0f);
         },
         0.4f},
        {"gameLost", 3.0f,
         [](B& b) {
             // Two single notes going down and then a low minor chord. The filter opening falls as
             // well, 2200 to 2000 to 1800, so each entry is duller than the one before.
             Brass(b, 0.0f, 0.45f, {69}, 0.35f, 2200.0f);
             Brass(b, 0.5f, 0.45f, {65}, 0.35f, 2000.0f);
             Brass(b, 1.0f, 1.9f, {38, 50, 53, 57}, 0.35f, 1800.0f);
             Thump(b, 1.0f, 60.0f, 35.0f, 1.2f, 0.9f);
             // A quiet high tone that sinks by one semitone, 74 to 73, over the final chord and
             // rubs against it.
             Synth::Add(b, L{.start = 1.1f,
                             .length = 1.8f,
                             .gain = 0.1f,
                             .freq = Synth::NoteHz(74),
                             .freqEnd = Synth::NoteHz(73),
                             .attack = 0.5f,
                             .release = 0.6f});
         },
         0.45f},
        {"shieldHit", 0.45f,
         [](B& b) {
             // Strong modulation that fades in 0.1 s gives a glassy strike with a smoother ring
             // after it.
             Synth::Add(b, L{.length = 0.4f,
                             .gain = 0.5f,
                             .freq = 600.0f,
                             .freqEnd = 450.0f,
                             .decay = 0.35f,
                             .fmRatio = 1.5f,
                             .fmIndex = 4.0f,
                             .fmDecay = 0.1f});
             Burst(b, 0.0f, 0.1f, Synth::BandPass, 3000.0f, 0.0f, 0.09f, 0.5f, 113);
             // Tremolo at 40 Hz and a depth of 0.8 turns a steady tone into the buzz of an energy
             // field.
             Synth::Add(b, L{.length = 0.35f,
                             .gain = 0.2f,
                             .freq = 1200.0f,
                             .decay = 0.3f,
                             .tremoloHz = 40.0f,
                             .tremoloDepth = 0.8f});
         },
         0.15f},
        {"shieldBreak", 1.0f,
         [](B& b) {
             Burst(b, 0.0f, 0.8f, Synth::HighPass, 2000.0f, 0.0f, 0.6f, 0.5f, 127);
             // Pitches in no rising or falling order, 30 ms apart, so that they are heard as
             // shards and not as a tune.
             const float bells[] = {2100.0f, 2900.0f, 3700.0f, 4600.0f, 3300.0f};
             for (int i = 0; i < 5; ++i) Bell(b, 0.03f * i, bells[i], 0.5f, 0.12f, 1.41f);
             // The field losing power: the pitch falls from 1200 to 90 while the filter closes,
             // under the breaking glass.
             Synth::Add(b, L{.wave = Synth::Saw,
                             .length = 0.7f,
                             .gain = 0.35f,
                             .freq = 1200.0f,
                             .freqEnd = 90.0f,
                             .sweep = 0.6f,
                             .decay = 0.7f,
                             .filter = Synth::LowPass,
                             .cutoff = 4000.0f,
                             .cutoffEnd = 400.0f});
             Thump(b, 0.0f, 100.0f, 40.0f, 0.4f, 0.6f);
         },
         0.25f},
        {"shieldRecharge", 1.1f,
         [](B& b) {
             // A slow swell over one octave, 110 to 220, with the filter opening. The 12 Hz
             // tremolo gives it a pulse.
             Synth::Add(b, L{.wave = Synth::Saw,
                             .length = 1.0f,
                             .gain = 0.35f,
                             .freq = 110.0f,
                             .freqEnd = 220.0f,
                             .attack = 0.3f,
                             .release = 0.15f,
                             .unison = 3,
                             .detune = 18.0f,
                             .filter = Synth::LowPass,
                             .cutoff = 400.0f,
                             .cutoffEnd = 3000.0f,
                             .tremoloHz = 12.0f,
                             .tremoloDepth = 0.3f,
                             .seed = 131});
             // Climbs an octave to 1760, the very pitch of the bell that rings at 0.9 s to mark
             // the end of the charge.
             Synth::Add(b, L{.length = 1.0f,
                             .gain = 0.15f,
                             .freq = 880.0f,
                             .freqEnd = 1760.0f,
                             .attack = 0.5f,
                             .release = 0.2f});
             Bell(b, 0.9f, 1760.0f, 0.2f, 0.3f, 2.0f);
         },
         0.2f},
        {"FastForward", 2.0f,
         [](B& b) {
             // The tones run for the full two seconds with no decay set, so there is still sound
             // near the end, where the fast-forward cue starts its playback.
             Synth::Add(b, L{.wave = Synth::Saw,
                             .length = 2.0f,
                             .gain = 0.35f,
                             .freq = 200.0f,
                             .freqEnd = 260.0f,
                             .attack = 0.1f,
                             .release = 0.1f,
                             .unison = 2,
                             .detune = 30.0f,
                             .filter = Synth::LowPass,
                             .cutoff = 2500.0f,
                             .tremoloHz = 16.0f,
                             .tremoloDepth = 0.5f,
                             .seed = 137});
             // An octave above the saw from start to finish: 400 to 520 against 200 to 260.
             Synth::Add(b, L{.wave = Synth::Square,
                             .length = 2.0f,
                             .gain = 0.15f,
                             .freq = 400.0f,
                             .freqEnd = 520.0f,
                             .attack = 0.1f,
                             .release = 0.1f,
                             .filter = Synth::LowPass,
                             .cutoff = 1800.0f});
             Burst(b, 0.0f, 2.0f, Synth::HighPass, 4000.0f, 0.0f, 0.0f, 0.06f, 139, 0.1f);
         }},

        // Weapon families: the shot and the hit.
        {"LaserShootAudio", 0.6f,
         [](B& b) {
             // The zap itself, a steep fall in pitch with the filter closing behind it.
             Synth::Add(b, L{.wave = Synth::Saw,
                             .length = 0.3f,
                             .gain = 0.45f,
                             .freq = 1800.0f,
                             .freqEnd = 400.0f,
                             .sweep = 0.25f,
                             .decay = 0.3f,
                             .filter = Synth::LowPass,
                             .cutoff = 6000.0f,
                             .cutoffEnd = 1500.0f});
             Synth::Add(b, L{.length = 0.25f,
                             .gain = 0.3f,
                             .freq = 3000.0f,
                             .freqEnd = 800.0f,
                             .decay = 0.25f,
                             .fmRatio = 0.5f,
                             .fmIndex = 2.0f});
             // A low hum from 0.05 to 0.55 s that outlasts the zap and keeps the beam present; the
             // 35 Hz tremolo makes it flutter.
             Synth::Add(b, L{.wave = Synth::Square,
                             .start = 0.05f,
                             .length = 0.5f,
                             .gain = 0.2f,
                             .freq = 220.0f,
                             .attack = 0.02f,
                             .decay = 0.6f,
                             .filter = Synth::LowPass,
                             .cutoff = 1500.0f,
                             .tremoloHz = 35.0f,
                             .tremoloDepth = 0.5f});
         },
         0.15f},
        {"LaserHitAudio", 0.5f,
         [](B& b) {
             Burst(b, 0.0f, 0.45f, Synth::BandPass, 3000.0f, 1500.0f, 0.35f, 0.6f, 149);
             Synth::Add(b, L{.length = 0.25f,
                             .gain = 0.4f,
                             .freq = 900.0f,
                             .freqEnd = 300.0f,
                             .decay = 0.2f});
             // Five sparks from 0.05 to 0.33 s, after the sizzle has begun, with a seed each so
             // that they do not sound alike.
             for (int i = 0; i < 5; ++i)
                 Burst(b, 0.05f + 0.07f * i, 0.02f, Synth::HighPass, 4000.0f, 0.0f, 0.015f, 0.3f,
                       151 + i);
         }},
        {"PulseLaserShootAudio", 0.45f,
         [](B& b) {
             // Three shots 0.1 s apart and 0.09 s long; the 10 ms between them is what separates
             // the pulses.
             for (int i = 0; i < 3; ++i)
                 Synth::Add(b, L{.wave = Synth::Square,
                                 .start = 0.1f * i,
                                 .length = 0.09f,
                                 .gain = 0.45f,
                                 .freq = 1400.0f,
                                 .freqEnd = 650.0f,
                                 .decay = 0.1f,
                                 .pulseWidth = 0.3f,
                                 .filter = Synth::LowPass,
                                 .cutoff = 5000.0f});
         },
         0.15f},
        {"PulseLaserHitAudio", 0.4f,
         [](B& b) {
             // Three impacts to match the three pulses of the shot. They follow at 0.08 s and last
             // as long, so one begins as the other ends.
             for (int i = 0; i < 3; ++i) {
                 Burst(b, 0.08f * i, 0.08f, Synth::BandPass, 3500.0f, 0.0f, 0.07f, 0.5f, 157 + i);
                 Synth::Add(b, L{.start = 0.08f * i,
                                 .length = 0.08f,
                                 .gain = 0.3f,
                                 .freq = 700.0f,
                                 .freqEnd = 350.0f,
                                 .decay = 0.07f});
             }
         }},
        {"EMBlasterShootAudio", 0.55f,
         [](B& b) {
             // A high modulation index makes the start harsh and noisy; within 0.15 s it calms to
             // the bare falling tone.
             Synth::Add(b, L{.length = 0.45f,
                             .gain = 0.6f,
                             .freq = 400.0f,
                             .freqEnd = 150.0f,
                             .sweep = 0.3f,
                             .decay = 0.45f,
                             .fmRatio = 1.5f,
                             .fmIndex = 8.0f,
                             .fmDecay = 0.15f});
             Burst(b, 0.0f, 0.12f, Synth::BandPass, 2000.0f, 0.0f, 0.1f, 0.4f, 163);
         },
         0.15f},
        {"EMBlasterHitAudio", 0.55f,
         [](B& b) {
             // Noise chopped 47 times a second at a depth of 0.9 becomes an electric crackle. The
             // layer is written out because it needs the tremolo.
             Synth::Add(b, L{.wave = Synth::Noise,
                             .length = 0.5f,
                             .gain = 0.55f,
                             .decay = 0.45f,
                             .filter = Synth::BandPass,
                             .cutoff = 4000.0f,
                             .resonance = 1.2f,
                             .tremoloHz = 47.0f,
                             .tremoloDepth = 0.9f,
                             .seed = 167});
             // A 60 Hz square wave under the crackle supplies the mains-like buzz.
             Synth::Add(b, L{.wave = Synth::Square,
                             .length = 0.35f,
                             .gain = 0.3f,
                             .freq = 60.0f,
                             .decay = 0.3f,
                             .filter = Synth::LowPass,
                             .cutoff = 900.0f});
         }},
        {"AutoCannonShootAudio", 0.45f,
         [](B& b) {
             // Three parts with one start: the body of the blast, the recoil thump and a 10 ms
             // crack of high noise. Moving one of them would split the shot into separate sounds.
             Burst(b, 0.0f, 0.3f, Synth::LowPass, 3200.0f, 700.0f, 0.16f, 0.9f, 173);
             Thump(b, 0.0f, 130.0f, 50.0f, 0.14f, 0.9f);
             Burst(b, 0.0f, 0.01f, Synth::HighPass, 4000.0f, 0.0f, 0.006f, 0.6f, 179);
         },
         0.2f},
        {"AutoCannonHitAudio", 0.5f,
         [](B& b) {
             // Noise for the impact, a bell with the odd ratio 2.3 for armour plate, and a thump
             // for its mass.
             Burst(b, 0.0f, 0.2f, Synth::BandPass, 1500.0f, 0.0f, 0.12f, 0.7f, 181);
             Bell(b, 0.0f, 1200.0f, 0.2f, 0.25f, 2.3f);
             Thump(b, 0.0f, 110.0f, 60.0f, 0.1f, 0.6f);
         },
         0.15f},
        {"RailGunShootAudio", 0.8f,
         [](B& b) {
             // The charge whistles up two octaves, 800 to 3200, and is over at 0.15 s. The crack,
             // the thump and the ringing rail start at exactly that time, so the four layers must
             // move together.
             Synth::Add(b, L{.length = 0.15f,
                             .gain = 0.3f,
                             .freq = 800.0f,
                             .freqEnd = 3200.0f,
                             .attack = 0.1f,
                             .release = 0.02f});
             Burst(b, 0.15f, 0.15f, Synth::HighPass, 2500.0f, 0.0f, 0.1f, 0.8f, 191);
             Thump(b, 0.15f, 75.0f, 35.0f, 0.5f, 1.0f);
             Synth::Add(b, L{.start = 0.15f,
                             .length = 0.6f,
                             .gain = 0.25f,
                             .freq = 180.0f,
                             .decay = 0.6f,
                             .fmRatio = 1.41f,
                             .fmIndex = 3.0f,
                             .fmDecay = 0.2f});
         },
         0.2f},
        {"RailGunHitAudio", 0.6f,
         [](B& b) {
             // The dull metal bell at ratio 1.41 sits under a wide noise blast; the thump, at 0.48
             // s, lasts longest.
             Burst(b, 0.0f, 0.3f, Synth::LowPass, 4000.0f, 600.0f, 0.25f, 0.8f, 193);
             Thump(b, 0.0f, 90.0f, 40.0f, 0.4f, 1.0f);
             Bell(b, 0.0f, 700.0f, 0.3f, 0.2f, 1.41f);
         },
         0.2f},
        {"ScatterCannonShootAudio", 0.6f,
         [](B& b) {
             // Written as a Layer of its own to get the drive, which thickens the blast.
             Synth::Add(b, L{.wave = Synth::Noise,
                             .length = 0.45f,
                             .gain = 1.0f,
                             .decay = 0.3f,
                             .filter = Synth::LowPass,
                             .cutoff = 2600.0f,
                             .cutoffEnd = 500.0f,
                             .drive = 2.5f,
                             .seed = 197});
             Thump(b, 0.0f, 95.0f, 40.0f, 0.3f, 1.0f);
             // Four ticks 25 ms apart just after the blast, for the load spreading out.
             for (int i = 0; i < 4; ++i)
                 Burst(b, 0.03f + 0.025f * i, 0.02f, Synth::HighPass, 3500.0f, 0.0f, 0.015f, 0.3f,
                       199 + i);
         },
         0.25f},
        {"ScatterCannonHitAudio", 0.6f,
         [](B& b) {
             // Hand-set uneven times, so the pellets patter and do not drum. The list and the loop
             // count below must both be six.
             const float at[] = {0.0f, 0.04f, 0.07f, 0.12f, 0.16f, 0.23f};
             for (int i = 0; i < 6; ++i) {
                 // The band moves up by 250 per pellet, from 1300 to 2550, so no two hits have the
                 // same colour.
                 Burst(b, at[i], 0.08f, Synth::BandPass, 1300.0f + 250.0f * i, 0.0f, 0.07f, 0.5f,
                       211 + i);
                 Thump(b, at[i], 140.0f, 80.0f, 0.06f, 0.3f);
             }
         },
         0.15f},
        {"MissileShootAudio", 0.9f,
         [](B& b) {
             // The missile is thrown clear by a short thump, then the motor takes over: noise
             // whose band rises from 800 to 2600 as it flies off, with a low rumble under it.
             Thump(b, 0.0f, 120.0f, 60.0f, 0.12f, 0.7f);
             Burst(b, 0.0f, 0.85f, Synth::BandPass, 800.0f, 2600.0f, 0.8f, 0.8f, 223, 0.05f);
             Burst(b, 0.02f, 0.8f, Synth::LowPass, 500.0f, 0.0f, 0.8f, 0.5f, 227, 0.03f);
         },
         0.25f},
        {"MissileHitAudio", 1.2f, [](B& b) { Explosion(b, 0.0f, 1.2f, 229); }, 0.3f},
        {"ArtilleryShootAudio", 0.9f,
         [](B& b) {
             // A wind-up that grows over 0.2 s while its pitch climbs from 200 to 1200.
             Synth::Add(b, L{.length = 0.3f,
                             .gain = 0.3f,
                             .freq = 200.0f,
                             .freqEnd = 1200.0f,
                             .attack = 0.2f,
                             .release = 0.02f,
                             .fmRatio = 2.0f,
                             .fmIndex = 2.0f});
             // The discharge starts at 0.28 s, 20 ms before the wind-up ends, so the two join
             // without a gap. The noise and the thump below share this start.
             Synth::Add(b, L{.wave = Synth::Saw,
                             .start = 0.28f,
                             .length = 0.6f,
                             .gain = 0.4f,
                             .freq = 160.0f,
                             .freqEnd = 70.0f,
                             .decay = 0.55f,
                             .unison = 3,
                             .detune = 30.0f,
                             .filter = Synth::LowPass,
                             .cutoff = 2000.0f,
                             .cutoffEnd = 400.0f,
                             .seed = 233});
             Burst(b, 0.28f, 0.3f, Synth::LowPass, 3000.0f, 500.0f, 0.25f, 0.6f, 239);
             Thump(b, 0.28f, 80.0f, 40.0f, 0.4f, 0.9f);
         },
         0.25f},
        {"ArtilleryHitAudio", 1.0f,
         [](B& b) {
             // A blast of size 0.9, whose noise lasts 0.81 s of the one-second clip, with a high
             // hiss and a falling modulated tone that make it sound like energy rather than
             // powder.
             Explosion(b, 0.0f, 0.9f, 241);
             Burst(b, 0.0f, 0.6f, Synth::HighPass, 5000.0f, 0.0f, 0.5f, 0.2f, 251);
             Synth::Add(b, L{.length = 0.5f,
                             .gain = 0.25f,
                             .freq = 500.0f,
                             .freqEnd = 150.0f,
                             .decay = 0.5f,
                             .fmRatio = 1.5f,
                             .fmIndex = 5.0f,
                             .fmDecay = 0.2f});
         },
         0.3f},
        {"IonBlasterShootAudio", 0.6f,
         [](B& b) {
             // Vibrato at 25 Hz on a thin pulse wave gives the falling tone an unstable warble.
             Synth::Add(b, L{.wave = Synth::Square,
                             .length = 0.5f,
                             .gain = 0.4f,
                             .freq = 620.0f,
                             .freqEnd = 190.0f,
                             .sweep = 0.4f,
                             .vibratoHz = 25.0f,
                             .vibratoDepth = 0.04f,
                             .decay = 0.5f,
                             .pulseWidth = 0.2f,
                             .filter = Synth::LowPass,
                             .cutoff = 5000.0f,
                             .cutoffEnd = 1200.0f});
             Synth::Add(b, L{.length = 0.3f,
                             .gain = 0.3f,
                             .freq = 1500.0f,
                             .freqEnd = 700.0f,
                             .decay = 0.3f,
                             .fmRatio = 3.0f,
                             .fmIndex = 4.0f});
             Burst(b, 0.0f, 0.2f, Synth::HighPass, 4500.0f, 0.0f, 0.15f, 0.25f, 257);
         },
         0.15f},
        {"IonBlasterHitAudio", 0.6f,
         [](B& b) {
             // The filter opens from 2800 to 5500 while the noise dies, so the crackle gets
             // sharper as it fades.
             Synth::Add(b, L{.wave = Synth::Noise,
                             .length = 0.55f,
                             .gain = 0.5f,
                             .decay = 0.5f,
                             .filter = Synth::BandPass,
                             .cutoff = 2800.0f,
                             .cutoffEnd = 5500.0f,
                             .resonance = 1.5f,
                             .tremoloHz = 31.0f,
                             .tremoloDepth = 0.8f,
                             .seed = 263});
             Synth::Add(b, L{.wave = Synth::Saw,
                             .length = 0.4f,
                             .gain = 0.3f,
                             .freq = 90.0f,
                             .decay = 0.4f,
                             .filter = Synth::LowPass,
                             .cutoff = 700.0f});
             Thump(b, 0.0f, 120.0f, 60.0f, 0.15f, 0.5f);
         }},
        {"ExplosionSmall", 1.0f, [](B& b) { Explosion(b, 0.0f, 0.9f, 269); }, 0.3f},
        {"ExplosionLarge", 2.0f,
         [](B& b) {
             // Two blasts, the second smaller and 0.22 s later. Different seeds give them
             // different noise and crackle times; the first ends at 1.62 s, which leaves the tail
             // of the clip to the reverb.
             Explosion(b, 0.0f, 1.8f, 271);
             Explosion(b, 0.22f, 1.2f, 277);
         },
         0.4f},
    };
}

// The state shared by the functions below. The catalogue keeps the order of the recipes and the
// map finds a clip by name; Build fills both, with the same names in each.
struct Bank {
    std::map<std::string, engine::AudioClipPtr> clips;
    std::vector<SoundBank::Entry> catalogue;
    bool made = false;      // every clip (MakeAll)
    bool measured = false;  // the catalogue's loudness figures
};

// The one Bank, built on first use, so that a request from another file's static initialisation
// finds it ready.
Bank& TheBank() {
    static Bank bank;
    return bank;
}

// Sorts a sound by its name alone, case included. The endings are tested first: "MissileHitAudio"
// is a Hit, while "shieldHit" lacks the full ending and becomes an Effect by its prefix. A name
// that fits no pattern counts as Interface.
SoundBank::Kind KindOf(const std::string& name) {
    auto endsWith = [&](const std::string& tail) {
        // The size test comes first because the subtraction would wrap around for a name shorter
        // than the tail. It also turns away a name that consists of the tail alone.
        return name.size() > tail.size() &&
               name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith("ShootAudio")) return SoundBank::Kind::Shot;
    if (endsWith("HitAudio")) return SoundBank::Kind::Hit;
    if (name.starts_with("Explosion") || name.starts_with("shield")) return SoundBank::Kind::Effect;
    return SoundBank::Kind::Interface;
}

// The level each clip is mixed to: the loudest 400 ms, in LUFS.
float TargetLoudness(const std::string& name, SoundBank::Kind kind) {
    // Shots and hits get one level per family, so the weapons stay balanced with each other. The
    // Interface kind leaves the switch and is settled by exact name.
    switch (kind) {
        case SoundBank::Kind::Shot:
            return -16.0f;
        case SoundBank::Kind::Hit:
            return -17.0f;
        case SoundBank::Kind::Effect:
            return name.starts_with("Explosion") ? -16.0f : -18.0f;
        case SoundBank::Kind::Interface:
            break;
    }
    // Short clicks and ticks, heard many times a minute, sit lowest; fanfares and the
    // klaxon, which mark a moment, just below the weapons.
    static const char* const kTicks[] = {"hoverButton", "pressButton", "newSMItem",
                                         "hoverUnit",   "newTurn",     "orderIssued"};
    static const char* const kFanfares[] = {"battleKlaxon", "battle", "encounter",        "gameWon",
                                            "gameLost",     "jump",   "contractCompleted"};
    // Exact comparison, so "battle" and "battleKlaxon" need an entry each, and a renamed recipe
    // has to be renamed here as well or it falls back to the general level.
    for (const char* t : kTicks)
        if (name == t) return -23.0f;
    for (const char* f : kFanfares)
        if (name == f) return -19.5f;
    // The remaining interface cues sit between the ticks and the fanfares.
    return -21.0f;
}

constexpr float kCeiling = 0.89f;  // -1 dBFS

// Levels a clip to its target: a gain, the limiter for what the gain pushes past the ceiling,
// measured again (limiting lowers the loudness) until it lands within 0.1 LU. Each next gain
// comes from the line through the last two tries, as limiting makes a decibel of gain bring
// less than a decibel of loudness.
float Level(B& buffer, float target) {
    // Kept so that each pass scales the unlimited sound. Scaling the buffer itself would run the
    // limiter over its own output again and again.
    const B dry = buffer;
    // The first point of the line is the untouched clip: a gain of 0 dB and the loudness it came
    // with.
    float lastGain = 0.0f;
    float last = Loudness::MaxMomentary(buffer, 1, Synth::kRate);
    // Practically silent: no gain could bring it to the target, so the buffer is left as it is.
    if (last < -100.0f) return last;
    // The first try assumes a decibel of gain brings a decibel of loudness. A clip at -26 with a
    // target of -16 gets 10 dB, a factor of about 3.16.
    float gainDb = target - last;
    float loudness = last;
    for (int pass = 0; pass < 12; ++pass) {
        gainDb = std::min(gainDb, 30.0f);
        const float gain = std::pow(10.0f, gainDb / 20.0f);
        for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = dry[i] * gain;
        Synth::Limit(buffer, kCeiling);
        loudness = Loudness::MaxMomentary(buffer, 1, Synth::kRate);
        // A pass made at the cap of 30 dB is the last one, even if the clip is still below its
        // target.
        if (std::fabs(loudness - target) < 0.1f || gainDb >= 30.0f) break;
        // If 10 dB took the clip from -26 to -17, the slope is 9 / 10 = 0.9, and the missing 1 dB
        // asks for 1 / 0.9, about 1.1 dB more.
        const float slope = (loudness - last) / (gainDb - lastGain);
        // The clamp keeps the division sound when limiting has flattened the line: a slope near
        // zero or below counts as 0.1, so a step is at most ten times the shortfall, and 12 dB at
        // the most.
        const float step = (target - loudness) / std::clamp(slope, 0.1f, 1.0f);
        lastGain = gainDb;
        last = loudness;
        gainDb += std::clamp(step, -12.0f, 12.0f);
    }
    return loudness;
}

// One clip made and mixed on its own.
B Make(const Recipe& r, SoundBank::Kind kind) {
    // The buffer has the recipe's full length from the start, so layers can be placed at any time
    // inside it.
    B buffer = Synth::Empty(r.length);
    r.make(buffer);
    // Before the levelling, so that the room's tail counts towards the measured loudness. A mix of
    // zero skips the step.
    if (r.reverb > 0.0f) Synth::Reverb(buffer, 0.4f, r.reverb);
    // An offset would be scaled up with the sound and use up headroom below the ceiling, so it
    // goes before the gain is chosen.
    Synth::RemoveDc(buffer);
    Level(buffer, TargetLoudness(r.name, kind));
    // The limiter's moving gain can leave a trace of offset behind; taking it out moves the
    // peaks by as much, which the limiter then holds again.
    Synth::CentreMean(buffer);
    Synth::Limit(buffer, kCeiling);
    // Last, so that no gain or limiting alters the end of the clip after it has been faded.
    Synth::FadeEnd(buffer);
    return buffer;
}

// Makes every clip not made yet, the work shared among a few threads.
void MakeAll() {
    // Build must have run: with an empty catalogue this would mark the bank as made without making
    // a clip. Both callers see to it.
    Bank& bank = TheBank();
    if (bank.made) return;
    bank.made = true;
    std::vector<const engine::AudioClip*> clips;
    // Plain pointers are enough, as the bank keeps the clips alive. A name missing from the map
    // would throw here, not add an empty clip.
    for (const SoundBank::Entry& e : bank.catalogue) clips.push_back(bank.clips.at(e.name).get());
    // Takes every step-th clip from first on: with four threads, thread 1 makes clips 1, 5, 9 and
    // so on. No clip falls to two threads, and long and short sounds are spread between them.
    auto make = [&](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < clips.size(); i += step) clips[i]->Pcm();
    };
    // The thread count may be reported as 0 when it is unknown; the clamp makes that 1, and the
    // calling thread then does the work alone.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    {
        // The inner block matters: a jthread joins when destroyed, so the closing brace waits for
        // the workers. They use the local list by reference, and memory is given back only once
        // they are done.
        std::vector<std::jthread> workers;
        for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(make, t, threads);
        // The calling thread takes share 0, which is why the workers are numbered from 1.
        make(0, threads);
    }
    // The makers' working buffers stay with their threads' arenas otherwise.
    engine::Application::ReturnFreedMemory();
}
}  // namespace

void SoundBank::Build() {
    Bank& bank = TheBank();
    // A filled catalogue is the sign that the bank is built, so the other entry points can call
    // Build freely.
    if (!bank.catalogue.empty()) return;
    // A clip is made the first time it is asked for (a menu plays only the interface's cues),
    // or with the rest by Prepare; its length is known at once.
    for (Recipe& r : Recipes()) {
        // Copied because the recipe is moved into the clip's function below, which leaves its own
        // name unspecified.
        const std::string name = r.name;
        const Kind kind = KindOf(name);
        const std::int64_t frames = Synth::Frames(r.length);
        // Loudness stays 0 until Catalogue measures it.
        bank.catalogue.push_back(Entry{name, r.length, kind, 0.0f});
        // The clip owns its recipe through the captured copy, so the table can go once the loop
        // ends. The frame count given here comes from the same length that Make uses for its
        // buffer.
        bank.clips[name] = engine::AudioClip::Deferred(
            name, frames, 1, Synth::kRate,
            [recipe = std::move(r), kind] { return Make(recipe, kind); });
    }
}

void SoundBank::Prepare() {
    Build();
    MakeAll();
}

// Finds a clip by its exact name and gives null for an unknown one, so callers must check. It does
// not start the making of the other clips.
engine::AudioClipPtr SoundBank::Get(const std::string& name) {
    Build();
    const auto& clips = TheBank().clips;
    const auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

// The first call is the costly one: it makes the clips still missing and measures the whole set.
// Later calls return the same vector, so the reference stays good.
const std::vector<SoundBank::Entry>& SoundBank::Catalogue() {
    Build();
    Bank& bank = TheBank();
    if (!bank.measured) {
        MakeAll();
        // Measured on the finished samples and not taken from Level, since the centring, the
        // second limiting and the fade come after Level has returned its figure.
        for (Entry& e : bank.catalogue)
            e.loudness = Loudness::MaxMomentary(bank.clips.at(e.name)->Samples(), 1, Synth::kRate);
        bank.measured = true;
    }
    return bank.catalogue;
}

}  // namespace Korvane
