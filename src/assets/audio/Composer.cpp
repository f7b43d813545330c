/*
 * Turns a song description into stereo sound. Write first expands the sections, grooves, bass
 * lines and melodies into a Score, a list of timed notes for each bar. SongStream then renders a
 * bar when a read first reaches it: the instrument functions turn its notes into synth layers, and
 * these are added to a dry mix or to a send mix that passes through the echo. Read joins the two,
 * runs the room, the filters and the limiter, and drops what has been played, so its state moves
 * only forward. Open hands out such a stream, Render drains one into a buffer, and BarFingerprints
 * hashes the Score without making any sound.
 */
#include "assets/audio/Composer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

namespace Korvane {

namespace {
using L = Synth::Layer;
using B = Synth::Buffer;
// Both markers lie far below any semitone offset a melody would use, and kHold lies below kRest.
// The tests "> kRest" for a real note and "<= kRest" for anything else depend on that order.
constexpr int kRest = -1000;
constexpr int kHold = -1001;
constexpr float kPi = 3.14159265358979f;

// ---- Instruments: each gives the layers of one stroke or note at `at` seconds, to be added
// to a stereo buffer.
using Layers = std::vector<L>;

// The body drops from 160 to 54 Hz, which gives the thump. The click's seed is fixed, so kicks
// differ only in time and gain.
void Kick(Layers& mix, float at, float gain) {
    mix.push_back(L{.start = at,
                    .length = 0.3f,
                    .gain = 0.75f * gain,
                    .freq = 160.0f,
                    .freqEnd = 54.0f,
                    .sweep = 0.07f,
                    .attack = 0.001f,
                    .decay = 0.26f});
    // The beater: a short bright click, what small speakers hear of a kick.
    mix.push_back(L{.wave = Synth::Noise,
                    .start = at,
                    .length = 0.015f,
                    .gain = 0.3f * gain,
                    .attack = 0.0005f,
                    .decay = 0.012f,
                    .filter = Synth::BandPass,
                    .cutoff = 3500.0f,
                    .resonance = 0.7f,
                    .seed = 5});
}

// Two noise bands and a short falling tone make up the drum. The noises sit slightly to opposite
// sides.
void Snare(Layers& mix, float at, float gain, std::uint32_t seed) {
    mix.push_back(L{.wave = Synth::Noise,
                    .start = at,
                    .length = 0.22f,
                    .gain = 0.42f * gain,
                    .attack = 0.001f,
                    .decay = 0.17f,
                    .filter = Synth::BandPass,
                    .cutoff = 2200.0f,
                    .resonance = 0.7f,
                    .pan = 0.05f,
                    .seed = seed});
    // The shifted seed keeps this noise from being the same sequence as the band above.
    mix.push_back(L{.wave = Synth::Noise,
                    .start = at,
                    .length = 0.15f,
                    .gain = 0.22f * gain,
                    .attack = 0.001f,
                    .decay = 0.12f,
                    .filter = Synth::HighPass,
                    .cutoff = 5500.0f,
                    .pan = -0.05f,
                    .seed = seed + 7});
    mix.push_back(L{.start = at,
                    .length = 0.12f,
                    .gain = 0.3f * gain,
                    .freq = 210.0f,
                    .freqEnd = 175.0f,
                    .attack = 0.001f,
                    .decay = 0.1f});
}

void Hat(Layers& mix, float at, bool open, float gain, std::uint32_t seed) {
    mix.push_back(L{.wave = Synth::Noise,
                    .start = at,
                    .length = open ? 0.3f : 0.06f,
                    .gain = (open ? 0.17f : 0.2f) * gain,
                    .attack = 0.0005f,
                    .decay = open ? 0.28f : 0.045f,
                    .filter = Synth::HighPass,
                    .cutoff = 7000.0f,
                    .pan = 0.3f,
                    .seed = seed});
}

// The 12 ms attack makes a soft swish where the hat clicks, and the pan puts it on the other side
// from the hat.
void Shaker(Layers& mix, float at, float gain, std::uint32_t seed) {
    mix.push_back(L{.wave = Synth::Noise,
                    .start = at,
                    .length = 0.07f,
                    .gain = 0.11f * gain,
                    .attack = 0.012f,
                    .decay = 0.05f,
                    .filter = Synth::BandPass,
                    .cutoff = 6500.0f,
                    .resonance = 0.9f,
                    .pan = -0.35f,
                    .seed = seed});
}

// There is no gain parameter, so the per-stroke scatter does not reach the crash; only its seed
// changes. At 2.2 s it outlasts a bar at 120 bpm, one reason the mix must hold more than the
// current bar.
void Crash(Layers& mix, float at, std::uint32_t seed) {
    mix.push_back(L{.wave = Synth::Noise,
                    .start = at,
                    .length = 2.2f,
                    .gain = 0.2f,
                    .attack = 0.001f,
                    .decay = 2.0f,
                    .filter = Synth::HighPass,
                    .cutoff = 4500.0f,
                    .cutoffEnd = 6500.0f,
                    .pan = -0.25f,
                    .seed = seed});
}

// The pitch starts half as high again and falls to `hz`. Pan follows pitch, so a fill travels
// across the stereo field: 220 Hz sits at 0.4 and 130 Hz at -0.05.
void Tom(Layers& mix, float at, float hz, float gain) {
    mix.push_back(L{.start = at,
                    .length = 0.3f,
                    .gain = 0.5f * gain,
                    .freq = hz * 1.5f,
                    .freqEnd = hz,
                    .sweep = 0.05f,
                    .attack = 0.001f,
                    .decay = 0.25f,
                    .pan = (hz - 140.0f) / 200.0f});
}

// The decay grows with the length, so long and short notes fade in the same proportion. The
// closing filter takes the edge off the saw, while the unfiltered triangle keeps the fundamental
// steady.
void Bass(Layers& mix, float at, float length, int note, float gain) {
    const float hz = Synth::NoteHz(static_cast<float>(note));
    mix.push_back(L{.wave = Synth::Saw,
                    .start = at,
                    .length = length,
                    .gain = 0.26f * gain,
                    .freq = hz,
                    .attack = 0.004f,
                    .decay = length * 4.0f,
                    .release = 0.03f,
                    .filter = Synth::LowPass,
                    .cutoff = 1600.0f,
                    .cutoffEnd = 450.0f,
                    .resonance = 1.3f});
    mix.push_back(L{.wave = Synth::Triangle,
                    .start = at,
                    .length = length,
                    .gain = 0.13f * gain,
                    .freq = hz,
                    .attack = 0.004f,
                    .release = 0.03f});
}

// Attack and release are slow, so the caller must give a length that overlaps the next bar or the
// chords would dip between bars. `cutoff` opens by a quarter over the note, for example from 2000
// to 2500 Hz.
void PadNote(Layers& mix, float at, float length, int note, float pan, float cutoff) {
    mix.push_back(L{.wave = Synth::Saw,
                    .start = at,
                    .length = length,
                    .gain = 0.1f,
                    .freq = Synth::NoteHz(static_cast<float>(note)),
                    .attack = 0.35f,
                    .release = 0.45f,
                    .unison = 2,
                    .detune = 14.0f,
                    .filter = Synth::LowPass,
                    .cutoff = cutoff,
                    .cutoffEnd = cutoff * 1.25f,
                    .pan = pan,
                    .seed = static_cast<std::uint32_t>(note)});
    // Air: the note an octave up, soft, for shine.
    mix.push_back(L{.wave = Synth::Triangle,
                    .start = at,
                    .length = length,
                    .gain = 0.035f,
                    .freq = Synth::NoteHz(static_cast<float>(note + 12)),
                    .attack = 0.5f,
                    .release = 0.45f,
                    .tremoloHz = 0.3f,
                    .tremoloDepth = 0.4f,
                    .pan = -pan});
}

// Gain is fixed here, so the note's own gain and the scatter have no effect on arpeggios.
void Arp(Layers& bus, float at, float length, int note, float pan) {
    bus.push_back(L{.wave = Synth::Square,
                    .start = at,
                    .length = length,
                    .gain = 0.075f,
                    .freq = Synth::NoteHz(static_cast<float>(note)),
                    .attack = 0.003f,
                    .decay = 0.3f,
                    .release = 0.02f,
                    .filter = Synth::LowPass,
                    .cutoff = 5200.0f,
                    .pan = pan});
}

// Serves both the lead and the counter voice; the caller scales `gain` to set one behind the
// other. The bell and glass voices lengthen the note so that it rings on under the next one, while
// the saw and square voices keep the written length.
void Lead(Layers& bus, float at, float length, int note, Composer::LeadVoice voice, float gain) {
    const float hz = Synth::NoteHz(static_cast<float>(note));
    switch (voice) {
        case Composer::SoftBell:
            bus.push_back(L{.start = at,
                            .length = length + 0.3f,
                            .gain = 0.2f * gain,
                            .freq = hz,
                            .vibratoHz = 5.0f,
                            .vibratoDepth = 0.004f,
                            .attack = 0.005f,
                            .decay = length * 3.0f + 0.5f,
                            .release = 0.25f,
                            .fmRatio = 2.0f,
                            .fmIndex = 1.8f,
                            .fmDecay = 0.35f,
                            .pan = -0.15f});
            // A quiet triangle an octave up, panned opposite the bell, adds brightness and width.
            bus.push_back(L{.wave = Synth::Triangle,
                            .start = at,
                            .length = length + 0.2f,
                            .gain = 0.06f * gain,
                            .freq = hz * 2.0f,
                            .attack = 0.01f,
                            .release = 0.2f,
                            .pan = 0.15f});
            break;
        case Composer::BrightSaw:
            bus.push_back(L{.wave = Synth::Saw,
                            .start = at,
                            .length = length,
                            .gain = 0.13f * gain,
                            .freq = hz,
                            .vibratoHz = 5.5f,
                            .vibratoDepth = 0.006f,
                            .attack = 0.01f,
                            .release = 0.06f,
                            .unison = 2,
                            .detune = 10.0f,
                            .filter = Synth::LowPass,
                            .cutoff = 5500.0f,
                            .cutoffEnd = 2600.0f,
                            .drive = 1.5f,
                            .pan = -0.1f});
            break;
        case Composer::HollowSquare:
            bus.push_back(L{.wave = Synth::Square,
                            .start = at,
                            .length = length,
                            .gain = 0.11f * gain,
                            .freq = hz,
                            .vibratoHz = 5.0f,
                            .vibratoDepth = 0.005f,
                            .attack = 0.02f,
                            .release = 0.08f,
                            .filter = Synth::LowPass,
                            .cutoff = 3800.0f,
                            .pan = 0.1f});
            break;
        // The modulator ratio of 3.5 is not a whole number, so the overtones fall off the harmonic
        // series and sound glassy, unlike the ratio of 2 in the soft bell.
        case Composer::Glass:
            bus.push_back(L{.start = at,
                            .length = length + 0.4f,
                            .gain = 0.12f * gain,
                            .freq = hz,
                            .attack = 0.002f,
                            .decay = length * 2.0f + 0.6f,
                            .release = 0.3f,
                            .fmRatio = 3.5f,
                            .fmIndex = 2.5f,
                            .fmDecay = 0.2f,
                            .pan = 0.35f});
            break;
    }
}

// ---- The score: every stroke and note of each bar, with its place in the bar.

enum class Part : std::uint8_t {
    // The numeric values go into BarFingerprints, so reordering these or inserting one in the
    // middle changes the fingerprints of bars that have not changed.
    Kick,
    Snare,
    Hat,
    OpenHat,
    Shaker,
    Crash,
    Tom,
    Bass,
    Pad,
    Arp,
    Lead,
    Counter
};

// Write fills these by position, so the order of the fields matters. Drum strokes carry a length
// of 0 because their instruments set their own, and `pan` is used just by pads and arpeggios.
struct Note {
    Part part;
    float at;      // seconds into the bar
    float length;  // seconds
    int pitch;     // MIDI note; for toms the frequency in Hz
    float gain;
    float pan;
};

// Reads one token for each eighth note: a number is semitones from the song's root, "." holds the
// note before it and "-" rests. Bar lines are skipped and do not align anything. "0 . 3 -" gives
// 0, hold, 3, rest. Any other word goes to std::stoi, which throws if it does not start with a
// number.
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
    // Four bars of eight eighths. Short melodies are filled up with rests and long ones cut, so a
    // phrase can index all 32 places without a check.
    out.resize(32, kRest);
    return out;
}

// A pattern shorter than the bar is silent for the remaining steps; it does not repeat. An empty
// pattern therefore mutes its instrument.
char StepOf(const std::string& pattern, int step) {
    return step < static_cast<int>(pattern.size()) ? pattern[step] : '-';
}

// The natural minor scale every song is written in, for the melodic variations.
int ScaleStep(int note, int steps) {
    static constexpr int kScale[] = {0, 2, 3, 5, 7, 8, 10};
    // Floor, not integer division, so that notes below the root land in the octave beneath: -2
    // gives octave -1 and 10 within it.
    const int octave = static_cast<int>(std::floor(note / 12.0));
    const int within = note - octave * 12;
    // Finds the highest scale degree not above the note, so a note outside the scale counts as the
    // degree below it: 4 is treated as 3.
    int degree = 0;
    while (degree < 6 && kScale[degree + 1] <= within) ++degree;
    // Moves by scale degrees and carries whole octaves. Note 0 moved by -2 gives degree -2, which
    // wraps to degree 5 an octave down: -12 + 8 = -4.
    int d = degree + steps;
    int o = octave;
    while (d < 0) {
        d += 7;
        --o;
    }
    while (d > 6) {
        d -= 7;
        ++o;
    }
    return o * 12 + kScale[d];
}

// A melody the way it is played on its n-th return: as written, ornamented (held notes broken
// by a neighbour note), with another cadence (the last bar a third lower), or with its second
// half lifted an octave.
std::vector<int> Variation(std::vector<int> m, int variant) {
    // The cycle repeats after four plays. Each case changes real notes only; adding 12 to kHold,
    // for instance, would give -989, which would then pass for a note.
    switch (variant % 4) {
        case 1:
            // Looks at pairs starting on even eighths, so a note held into the second half of its
            // pair moves up one scale step there: "7 ." becomes "7 8". Holds after that prolong
            // the new note.
            for (std::size_t i = 0; i + 1 < m.size(); i += 2)
                if (m[i] > kRest && m[i + 1] == kHold) m[i + 1] = ScaleStep(m[i], 1);
            break;
        case 2:
            // Index 24 is the first eighth of the fourth bar.
            for (std::size_t i = 24; i < m.size(); ++i)
                if (m[i] > kRest) m[i] = ScaleStep(m[i], -2);
            break;
        case 3:
            // Index 16 is the first eighth of the third bar.
            for (std::size_t i = 16; i < m.size(); ++i)
                if (m[i] > kRest) m[i] += 12;
            break;
        default:
            break;
    }
    return m;
}

// One entry for each bar in playing order across all sections, so an index here is the same bar
// number that BarStartFrame takes.
struct Score {
    std::vector<std::vector<Note>> bars;
};

// Uses no random source: variety comes from counters of bars, phrases, sections and plays, so the
// same song gives the same score each time. SongStream and BarFingerprints both depend on that.
Score Write(const Composer::Song& song) {
    Score score;
    // Four beats of 60 / bpm seconds. At 120 bpm a bar lasts 2 s and each of its sixteen steps
    // 0.125 s.
    const float bar = 240.0f / song.bpm;
    const float step = bar / 16.0f;
    std::vector<std::vector<int>> melodies;
    for (const std::string& m : song.melodies) melodies.push_back(ParseMelody(m));
    std::map<int, int> melodyPlays;  // how often each melody has begun a phrase
    int sectionIndex = 0;
    for (const Composer::Section& s : song.sections) {
        // Without progressions a single minor triad stands in, and an index past the end takes the
        // last one. The conditional yields a temporary vector, which the const reference keeps
        // alive for the whole section.
        const auto& prog = song.progressions.empty()
                               ? std::vector<std::vector<int>>{{0, 3, 7}}
                               : song.progressions[std::clamp<std::size_t>(
                                     s.chords, 0, song.progressions.size() - 1)];
        const int root = song.root + s.transpose;
        // Declared outside the bar loop because they are chosen in the first bar of a phrase and
        // read by the three that follow.
        std::vector<int> leadLine, counterLine;
        for (int b = 0; b < s.bars; ++b) {
            std::vector<Note> notes;
            const int phrase = b / 4;
            const int inPhrase = b % 4;
            // A section that is not a multiple of four bars also closes with a phrase end: with
            // six bars, both the fourth and the sixth count.
            const bool phraseEnd = inPhrase == 3 || b == s.bars - 1;
            std::vector<int> chord;
            for (int c : prog[b % prog.size()]) chord.push_back(root + c);
            // The coming chord is needed for the bass approach note. It is taken from this
            // section's own progression, even in the section's last bar.
            std::vector<int> next;
            for (int c : prog[(b + 1) % prog.size()]) next.push_back(root + c);

            if (s.pad) {
                // Notes spread evenly from -0.5 to 0.5, so three sit at -0.5, 0 and 0.5. A lone
                // note goes to the centre, which also avoids dividing by zero. The extra half
                // second covers the slow attack of the next chord.
                const int n = static_cast<int>(chord.size());
                for (int i = 0; i < n; ++i)
                    notes.push_back({Part::Pad, 0.0f, bar + 0.5f, chord[i], 1.0f,
                                     n > 1 ? -0.5f + static_cast<float>(i) / (n - 1) : 0.0f});
            }

            // A negative groove means a section without drums, and that includes the crash, which
            // is written inside this block.
            if (s.groove >= 0 && !song.grooves.empty()) {
                const Composer::Groove& g =
                    song.grooves[std::min<std::size_t>(s.groove, song.grooves.size() - 1)];
                // Three kinds of fill in turn at the end of each phrase.
                const int fill = s.fills && phraseEnd ? 1 + (phrase + sectionIndex) % 3 : 0;
                for (int st = 0; st < 16; ++st) {
                    const float at = st * step;
                    // The tom fill takes the second half of the bar; the two snare fills take the
                    // last four steps.
                    const bool inFill = fill && st >= (fill == 2 ? 8 : 12);
                    char k = StepOf(g.kick, st);
                    // Small changes keep repeated bars apart: the second bar of a phrase gains a
                    // kick on step 14, and the third bar of every second phrase one on step 10.
                    if (inPhrase == 1 && st == 14 && k != 'x') k = 'x';
                    if (inPhrase == 2 && phrase % 2 == 1 && st == 10) k = 'x';
                    // Only the snare roll silences the kick; the other two fills play over it.
                    if (k == 'x' && !(inFill && fill == 1))
                        notes.push_back({Part::Kick, at, 0.0f, 0, 1.0f, 0.0f});
                    const char sn = StepOf(g.snare, st);
                    // The groove's snare gives way to the fill, which writes its own strokes. A
                    // "g" is a ghost stroke at 0.3 of full gain.
                    if (!inFill && (sn == 'x' || sn == 'g'))
                        notes.push_back({Part::Snare, at, 0.0f, 0, sn == 'x' ? 1.0f : 0.3f, 0.0f});
                    char h = StepOf(g.hats, st);
                    // A closed hat near the end of the phrase's third bar is opened. Hats and
                    // shaker carry on through fills.
                    if (inPhrase == 2 && st == 14 && h == 'x') h = 'o';
                    if (h == 'x' || h == 'o')
                        notes.push_back({h == 'o' ? Part::OpenHat : Part::Hat, at, 0.0f, 0,
                                         st % 4 == 0 ? 1.0f : 0.75f, 0.0f});
                    if (StepOf(g.perc, st) == 'x')
                        notes.push_back({Part::Shaker, at, 0.0f, 0, st % 2 ? 0.7f : 1.0f, 0.0f});
                    // The roll's gains rise from 0.5 through 0.65 and 0.8 to 0.95. The toms fall
                    // on steps 8, 10, 12 and 14 at 220, 190, 160 and 130 Hz, which travel in the
                    // pitch field.
                    if (!inFill) continue;
                    if (fill == 1)  // a snare roll that swells
                        notes.push_back({Part::Snare, at, 0.0f, 0, 0.5f + 0.15f * (st - 12), 0.0f});
                    else if (fill == 2 && st % 2 == 0)  // toms, high to low
                        notes.push_back({Part::Tom, at, 0.0f, 220 - 15 * (st - 8), 1.0f, 0.0f});
                    else if (fill == 3 && (st == 12 || st == 14 || st == 15))
                        notes.push_back({Part::Snare, at, 0.0f, 0, st == 12 ? 1.0f : 0.7f, 0.0f});
                }
                if (b == 0 && s.crash) notes.push_back({Part::Crash, 0.0f, 0.0f, 0, 1.0f, 0.0f});
            }

            if (s.bass >= 0 && !song.bassLines.empty()) {
                const std::string& line =
                    song.bassLines[std::min<std::size_t>(s.bass, song.bassLines.size() - 1)];
                // An octave below the chord's first note, so each chord needs at least one note
                // wherever a bass line plays.
                const int base = chord[0] - 12;
                for (int st = 0; st < 16; ++st) {
                    const char c = StepOf(line, st);
                    // "x" is the root, "o" its octave and "5" its fifth. "3" takes the chord's own
                    // second note, so it follows a major or minor chord, and falls back to a minor
                    // third for a single note. A "." starts nothing; it lengthens the stroke
                    // before it.
                    int note = c == 'x'   ? base
                               : c == 'o' ? base + 12
                               : c == '5' ? base + 7
                               : c == '3' ? chord.size() > 1 ? chord[1] - 12 : base + 3
                                          : kRest;
                    // Walk into the next chord at the end of a phrase.
                    if (phraseEnd && st == 14) note = next[0] - 12 - 1;
                    // Silence after the approach note, which lies a semitone below the next
                    // chord's bass, whatever the pattern has here.
                    if (phraseEnd && st == 15) note = kRest;
                    if (note == kRest) continue;
                    // Counts the dots after the stroke, up to the bar's end. "x.." holds three
                    // steps, and the factor 0.95 leaves a small gap before the next stroke: 0.356
                    // s at 120 bpm.
                    int held = 1;
                    while (st + held < 16 && StepOf(line, st + held) == '.') ++held;
                    notes.push_back({Part::Bass, st * step, held * step * 0.95f, note, 1.0f, 0.0f});
                }
            }

            if (s.arp > 0) {
                const int size = static_cast<int>(chord.size());
                const int dir = (phrase + sectionIndex) % 3;  // up, up and down, down
                // Exactly 2 selects sixteenths; any other positive value gives eighths.
                const bool sixteenths = s.arp == 2;
                for (int st = 0; st < 16; ++st) {
                    if (!sixteenths && st % 2) continue;
                    const int k = sixteenths ? st : st / 2;
                    // One pass climbs the chord through two octaves, six notes for a triad. In the
                    // up and down shape every other pass is mirrored, so the top note sounds twice
                    // at the turn.
                    const int span = size * 2;
                    int idx = k % span;
                    if (dir == 1 && (k / span) % 2) idx = span - 1 - idx;
                    if (dir == 2) idx = span - 1 - idx;
                    // The low bits of the walk choose the chord note and the rest its octave. For
                    // the chord 57, 60, 64, index 4 gives the second note three octaves up: 60 +
                    // 36 = 96.
                    const int note = chord[idx % size] + 12 * (2 + idx / size);
                    notes.push_back({Part::Arp, st * step, step * (sixteenths ? 0.9f : 1.8f), note,
                                     1.0f, k % 2 ? 0.4f : -0.4f});
                }
            }

            if (!s.melody.empty() && !melodies.empty()) {
                if (inPhrase == 0) {
                    // Phrases cycle through the section's list of melodies, and an index outside
                    // the song's melodies is clamped to the nearest one.
                    const int m = std::clamp(s.melody[phrase % s.melody.size()], 0,
                                             static_cast<int>(melodies.size()) - 1);
                    // The count lives across sections, so a melody that returns later in the song
                    // goes on to its next variation instead of starting again.
                    const int plays = melodyPlays[m]++;
                    leadLine = Variation(melodies[m], plays);
                    if (s.counter >= 0) {
                        const int c =
                            std::clamp(s.counter, 0, static_cast<int>(melodies.size()) - 1);
                        // Two variations ahead of the lead, so both voices differ even when they
                        // share a melody. This use does not add to the play count.
                        counterLine = Variation(melodies[c], plays + 2);
                    }
                }
                // Plays one bar of a four-bar line, each token lasting two steps. Holds are
                // followed only to the bar's end, and a hold that opens a bar is silent, so a note
                // that should sound across the bar line must be written again.
                auto play = [&](const std::vector<int>& line, int fromBar, Part part, int octave) {
                    for (int e = 0; e < 8; ++e) {
                        const int token = line[fromBar * 8 + e];
                        if (token <= kRest) continue;
                        int held = 1;
                        while (e + held < 8 && line[fromBar * 8 + e + held] == kHold) ++held;
                        notes.push_back({part, e * 2 * step, held * 2 * step * 0.95f,
                                         root + octave + token, 1.0f, 0.0f});
                    }
                };
                play(leadLine, inPhrase, Part::Lead, 12);
                // The second voice answers two bars behind, an octave up.
                if (s.counter >= 0 && !counterLine.empty())
                    play(counterLine, (inPhrase + 2) % 4, Part::Counter, 24);
            }
            score.bars.push_back(std::move(notes));
        }
        // Shifts the starting fill and arpeggio direction, so that neighbouring sections do not
        // open alike.
        ++sectionIndex;
    }
    return score;
}

// A small deterministic scatter per stroke, so that no two strokes are quite alike.
float Humanise(std::uint32_t bar, std::uint32_t index) {
    // Hashes the bar and stroke numbers with unsigned arithmetic, where wrapping is well defined.
    // Replaying a song therefore gives the same scatter.
    std::uint32_t h = bar * 2654435761u ^ (index + 0x9E3779B9u) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // Maps the low 16 bits to a factor between 0.97 and 1.03.
    return 1.0f + 0.06f * (static_cast<float>(h & 0xFFFF) / 65535.0f - 0.5f);
}

// Second-order filters of the master bus (Audio EQ Cookbook forms).
struct Biquad {
    // The defaults pass the input through unchanged. Coefficients are stored already divided by
    // a0, so Run has no division.
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    // Each channel has its own memory, so one filter serves both sides as long as every sample
    // goes through once and in order.
    float z1[2] = {0.0f, 0.0f}, z2[2] = {0.0f, 0.0f};
    float Run(float x, int c) {
        const float y = b0 * x + z1[c];
        // Must come before the next line, as it needs the old z2.
        z1[c] = b1 * x - a1 * y + z2[c];
        z2[c] = b2 * x - a2 * y;
        return y;
    }
    // The three b coefficients sum to zero, so a constant offset is removed entirely. A `q` of
    // 0.707 gives the flattest response, without a bump at the corner.
    static Biquad HighPass(float hz, float q) {
        const float w = 2.0f * kPi * hz / Synth::kRate;
        const float alpha = std::sin(w) / (2.0f * q);
        const float cw = std::cos(w);
        const float a0 = 1.0f + alpha;
        Biquad f;
        f.b0 = (1.0f + cw) / 2.0f / a0;
        f.b1 = -(1.0f + cw) / a0;
        f.b2 = f.b0;
        f.a1 = -2.0f * cw / a0;
        f.a2 = (1.0f - alpha) / a0;
        return f;
    }
    static Biquad HighShelf(float hz, float gainDb) {
        // The square root of the linear gain, since the shelf reaches a squared: 3 dB gives about
        // 1.19 here and 1.41 for the highs. Low frequencies stay at 1.
        const float a = std::pow(10.0f, gainDb / 40.0f);
        const float w = 2.0f * kPi * hz / Synth::kRate;
        const float cw = std::cos(w);
        const float alpha = std::sin(w) / 2.0f * std::sqrt(2.0f);
        const float sa = 2.0f * std::sqrt(a) * alpha;
        const float a0 = (a + 1.0f) - (a - 1.0f) * cw + sa;
        Biquad f;
        f.b0 = a * ((a + 1.0f) + (a - 1.0f) * cw + sa) / a0;
        f.b1 = -2.0f * a * ((a - 1.0f) + (a + 1.0f) * cw) / a0;
        f.b2 = a * ((a + 1.0f) + (a - 1.0f) * cw - sa) / a0;
        f.a1 = 2.0f * ((a - 1.0f) - (a + 1.0f) * cw) / a0;
        f.a2 = ((a + 1.0f) - (a - 1.0f) * cw - sa) / a0;
        return f;
    }
};

// Leaves levels up to 0.6 alone and bends louder ones towards 0.94. The curve has slope 1 at the
// knee, so there is no corner to hear. An input of 1.0 comes out at about 0.88.
float SoftLimit(float x) {
    constexpr float kKnee = 0.6f;
    constexpr float kCeiling = 0.94f;
    const float m = std::fabs(x);
    if (m <= kKnee) return x;
    const float y = kKnee + (kCeiling - kKnee) * std::tanh((m - kKnee) / (kCeiling - kKnee));
    return x < 0.0f ? -y : y;
}

// Plays one song once from start to end, with no way back; a second pass needs a new stream. The
// whole score is written on construction, but samples are made only as they are read.
class SongStream : public engine::AudioStream {
public:
    explicit SongStream(const Composer::Song& song)
        : song_(song),
          score_(Write(song)),
          total_(Composer::Frames(song)),
          echo_(60.0f / song.bpm * 0.75f, 0.35f, 0.4f, 2),
          room_(0.6f, 0.2f, 2),
          lowCut_(Biquad::HighPass(32.0f, 0.707f)),
          shine_(Biquad::HighShelf(2500.0f, 3.0f)) {
        // Goes one past the last bar, so the final entry is where the music ends and the tail
        // begins.
        for (int b = 0; b <= static_cast<int>(score_.bars.size()); ++b)
            barStart_.push_back(Composer::BarStartFrame(song, b));
    }

    // Fills interleaved stereo and answers the number of frames written, which is less than asked
    // for at the end of the song and then 0.
    int Read(float* out, int frames) override {
        const int n = static_cast<int>(std::min<std::int64_t>(frames, total_ - cursor_));
        if (n <= 0) return 0;
        // Every bar that begins inside this block must be in the mix before it is copied out.
        // Notes do not start before their bar, so later bars cannot add to these frames.
        while (nextBar_ < static_cast<int>(score_.bars.size()) && barStart_[nextBar_] < cursor_ + n)
            RenderBar(nextBar_++);
        const std::size_t from = static_cast<std::size_t>(cursor_ - accStart_) * 2;
        // Needed in the tail and in silent bars, where no note may have made the mix long enough.
        Grow(from + static_cast<std::size_t>(n) * 2);
        // The echo works in place, so it gets a copy and send_ keeps its unprocessed samples.
        sendBlock_.assign(send_.begin() + from, send_.begin() + from + n * 2);
        echo_.Process(sendBlock_.data(), n);
        for (int i = 0; i < n * 2; ++i) out[i] = dry_[from + i] + sendBlock_[i];
        // Runs on the sum, so drums, bass and pads get the room too, although they skip the echo.
        room_.Process(out, n);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 2; ++c) {
                float& v = out[i * 2 + c];
                // The limiter comes last, after the song's level, so that a loud song still stays
                // under its ceiling.
                v = SoftLimit(shine_.Run(lowCut_.Run(v, c), c) * song_.level);
            }
        cursor_ += n;
        // What has been read is let go of, a quarter second at a time.
        const std::int64_t consumed = cursor_ - accStart_;
        // Erasing moves everything behind it, so it waits for a worthwhile amount. Both buffers
        // must lose the same number of samples, as accStart_ serves them both.
        if (consumed > Synth::kRate / 4) {
            dry_.erase(dry_.begin(), dry_.begin() + consumed * 2);
            send_.erase(send_.begin(), send_.begin() + consumed * 2);
            accStart_ = cursor_;
        }
        return n;
    }

private:
    // Only lengthens, and fills with silence, so notes still ringing from earlier bars are kept.
    // Both buffers end up the same length.
    void Grow(std::size_t samples) {
        if (dry_.size() < samples) {
            // A quarter second to spare rather than twice the size: what the mix holds stays
            // a bar and its ringing notes long.
            const std::size_t room = samples + static_cast<std::size_t>(Synth::kRate / 4) * 2;
            if (dry_.capacity() < samples) dry_.reserve(room);
            if (send_.capacity() < samples) send_.reserve(room);
            dry_.resize(samples, 0.0f);
            send_.resize(samples, 0.0f);
        }
    }

    void RenderBar(int index) {
        const std::int64_t start = barStart_[index];
        // Seconds from the start of the buffers, not of the song, keep the float small and its
        // precision fine late in a long song. Never negative, since a bar is rendered before the
        // cursor passes its start.
        const float base = static_cast<float>(start - accStart_) / Synth::kRate;
        const auto bar = static_cast<std::uint32_t>(index);
        std::uint32_t i = 0;
        // Refer to members so that their memory is reused from bar to bar.
        Layers& dry = dryLayers_;
        Layers& send = sendLayers_;
        dry.clear();
        send.clear();
        for (const Note& n : score_.bars[index]) {
            const float at = base + n.at;
            // The stroke number counts every note in the bar, so adding one early in Write changes
            // the scatter and seeds of those after it.
            const float g = n.gain * Humanise(bar, ++i);
            const std::uint32_t seed = bar * 977u + i * 31u + 1u;
            switch (n.part) {
                case Part::Kick:
                    Kick(dry, at, g);
                    break;
                case Part::Snare:
                    Snare(dry, at, g, seed);
                    break;
                case Part::Hat:
                case Part::OpenHat:
                    Hat(dry, at, n.part == Part::OpenHat, g, seed);
                    break;
                case Part::Shaker:
                    Shaker(dry, at, g, seed);
                    break;
                case Part::Crash:
                    Crash(dry, at, seed);
                    break;
                case Part::Tom:
                    Tom(dry, at, static_cast<float>(n.pitch), g);
                    break;
                case Part::Bass:
                    Bass(dry, at, n.length, n.pitch, g);
                    break;
                case Part::Pad:
                    PadNote(dry, at, n.length, n.pitch, n.pan, song_.padBrightness);
                    break;
                case Part::Arp:
                    Arp(send, at, n.length, n.pitch, n.pan);
                    break;
                case Part::Lead:
                    Lead(send, at, n.length, n.pitch, song_.lead, g);
                    break;
                case Part::Counter:
                    Lead(send, at, n.length, n.pitch, song_.counterVoice, 0.7f * g);
                    break;
            }
        }
        // The mix is made as long as this bar's notes ring, then they go in as written.
        std::size_t need = 0;
        for (const Layers* bus : {&dry, &send})
            for (const L& l : *bus)
                need = std::max(
                    need,
                    static_cast<std::size_t>(Synth::Frames(l.start) + Synth::Frames(l.length)) * 2);
        // Sized for the longer of the two buses, so that a bar with notes on just one still leaves
        // both equally long.
        Grow(need);
        for (const L& l : dry) Synth::Add(dry_, l, 2);
        for (const L& l : send) Synth::Add(send_, l, 2);
    }

    Composer::Song song_;
    Score score_;
    std::vector<std::int64_t> barStart_;
    std::int64_t total_;
    // The next frame to hand out; it is never behind accStart_.
    std::int64_t cursor_ = 0;
    std::int64_t accStart_ = 0;  // the frame where dry_ and send_ begin
    int nextBar_ = 0;
    B dry_, send_, sendBlock_;
    Layers dryLayers_, sendLayers_;  // a bar's notes before they go in
    Synth::EchoLine echo_;
    Synth::Room room_;
    Biquad lowCut_, shine_;
};
}  // namespace

// A negative bar count adds nothing, which matches the loop in Write, so both agree on the number
// of bars.
int Composer::Bars(const Song& song) {
    int bars = 0;
    for (const Section& s : song.sections) bars += std::max(s.bars, 0);
    return bars;
}

// Computed from the bar number in double precision instead of adding up rounded bar lengths, so
// rounding does not build up into drift over a long song.
std::int64_t Composer::BarStartFrame(const Song& song, int bar) {
    return std::llround(static_cast<double>(bar) * 240.0 / song.bpm * Synth::kRate);
}

float Composer::Length(const Song& song) {
    return static_cast<float>(Bars(song) * 240.0 / song.bpm + kTail);
}

std::int64_t Composer::Frames(const Song& song) {
    // The tail leaves time for the last notes and echoes to fade; whatever still rings after it is
    // cut.
    return BarStartFrame(song, Bars(song)) + Synth::Frames(kTail);
}

std::unique_ptr<engine::AudioStream> Composer::Open(const Song& song) {
    return std::make_unique<SongStream>(song);
}

Synth::Buffer Composer::Render(const Song& song) {
    B out(static_cast<std::size_t>(Frames(song)) * 2, 0.0f);
    SongStream stream(song);
    std::size_t done = 0;
    while (done < out.size()) {
        // Always asks for a full block. Read limits itself to the frames left, and that is also
        // the room left in `out`, because both sizes come from Frames.
        const int n = stream.Read(out.data() + done, 16384);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n) * 2;
    }
    return out;
}

// Gives one hash for each bar of the written score, so equal bars get equal values and the order
// of notes counts. Pan is not included.
std::vector<std::uint64_t> Composer::BarFingerprints(const Song& song) {
    std::vector<std::uint64_t> out;
    for (const auto& bar : Write(song).bars) {
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](std::uint64_t v) {
            h ^= v;
            h *= 1099511628211ull;
        };
        for (const Note& n : bar) {
            mix(static_cast<std::uint64_t>(n.part));
            // Times are rounded to a tenth of a millisecond and gains to a thousandth, so tiny
            // float differences seldom matter. Times are in seconds, so a change of tempo changes
            // the values.
            mix(static_cast<std::uint64_t>(std::lround(n.at * 1e4f)));
            mix(static_cast<std::uint64_t>(std::lround(n.length * 1e4f)));
            mix(static_cast<std::uint64_t>(n.pitch + 10000));
            mix(static_cast<std::uint64_t>(std::lround(n.gain * 1e3f)));
        }
        out.push_back(h);
    }
    return out;
}

}  // namespace Korvane
