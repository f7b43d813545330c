/*
 * Holds the songs as data and hands them out as playable clips. The two form functions fix the
 * order of sections, and the song functions join a form with the chords, grooves, bass lines and
 * melodies its indices point at. Track wraps a song in a streamed clip, and one Tracks object,
 * built at the first request, keeps the clips for the rest of the program. RenderAhead prepares
 * the heads of those clips on a background thread, while Songs returns the plain song data without
 * touching them.
 */
#include "assets/audio/MusicBank.h"

#include "assets/audio/Composer.h"

#include "platform/Application.h"

#include <thread>

namespace Korvane {

namespace {
using Song = Composer::Song;
using Section = Composer::Section;
using Groove = Composer::Groove;

// The calm form (menu and campaign): a pad intro, a light groove, the melody over the full
// groove, a second theme on the other progression, a breakdown, both themes again a tone
// higher with the second voice, and a light close.
std::vector<Section> CalmForm() {
    // The numbers index the lists of whichever song takes the form, so such a song needs at least
    // two progressions, three grooves, two bass lines and three melodies. An eight-bar section
    // with melodies {0, 1} plays 0 in its first four bars and 1 in the next four; {2} alone serves
    // both phrases. Fields left out keep the defaults of Section: no groove or bass means none,
    // and transpose must be repeated in each section that stays in the higher key. The form is 52
    // bars long.
    return {
        {.bars = 4, .chords = 0, .crash = false},
        {.bars = 8, .chords = 0, .groove = 0, .bass = 0, .arp = 1},
        {.bars = 8, .chords = 0, .groove = 1, .bass = 0, .arp = 1, .melody = {0, 1}},
        {.bars = 8, .chords = 1, .groove = 1, .bass = 1, .arp = 2, .melody = {2}},
        {.bars = 4, .chords = 1, .arp = 1, .melody = {1}},
        {.bars = 8,
         .chords = 0,
         .groove = 2,
         .bass = 0,
         .arp = 2,
         .melody = {0, 1},
         .counter = 2,
         .transpose = 2},
        {.bars = 8,
         .chords = 1,
         .groove = 1,
         .bass = 1,
         .arp = 2,
         .melody = {2, 0},
         .transpose = 2},
        {.bars = 4, .chords = 0, .groove = 0, .arp = 1, .transpose = 2, .fills = false},
    };
}

// The battle form: a driving start, the theme, a second theme with the second voice, a
// breakdown and build on a third progression, then everything again a step higher.
std::vector<Section> BattleForm() {
    // This form also uses progression 2, so its songs need three progressions besides the three
    // grooves, two bass lines and three melodies. The fifth section names no groove, bass or
    // melody, which leaves the pad and eighths; the sixth brings in drums, bass and sixteenths on
    // the same chords. Named fields must keep the order in which Section declares them, or the
    // code does not compile. The form is 72 bars long.
    return {
        {.bars = 4, .chords = 0, .groove = 0, .bass = 0, .arp = 2},
        {.bars = 8, .chords = 0, .groove = 1, .bass = 0, .arp = 2},
        {.bars = 8, .chords = 0, .groove = 1, .bass = 0, .arp = 2, .melody = {0, 1}},
        {.bars = 8, .chords = 1, .groove = 2, .bass = 1, .arp = 2, .melody = {2}, .counter = 0},
        {.bars = 4, .chords = 2, .arp = 1, .crash = false},
        {.bars = 4, .chords = 2, .groove = 0, .bass = 1, .arp = 2},
        {.bars = 8,
         .chords = 0,
         .groove = 1,
         .bass = 0,
         .arp = 2,
         .melody = {0, 1},
         .transpose = 2},
        {.bars = 8,
         .chords = 1,
         .groove = 2,
         .bass = 1,
         .arp = 2,
         .melody = {2, 1},
         .counter = 0,
         .transpose = 2},
        {.bars = 8,
         .chords = 2,
         .groove = 1,
         .bass = 0,
         .arp = 2,
         .melody = {1, 0},
         .counter = 2,
         .transpose = 2},
        {.bars = 8, .chords = 0, .groove = 2, .bass = 1, .arp = 2, .melody = {0}, .transpose = 2},
        {.bars = 4, .chords = 0, .groove = 0, .bass = 0, .arp = 1, .transpose = 2, .fills = false},
    };
}

Song MenuSong() {
    // Chords count semitones from root 50, a D: {0, 3, 7} is D, F, A and {-4, 0, 3} is B flat, D,
    // F. Melodies count from an octave higher, so 7 is MIDI note 50 + 12 + 7 = 69. In a melody "-"
    // alone rests, but "-2" is a note, here 60. A melody must fill 32 eighths, and a groove or
    // bass string 16 steps.
    return {.name = "Drift Lanes",
            .bpm = 84.0f,
            .root = 50,
            .progressions = {{{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}},
                             {{-7, -4, 0}, {-2, 2, 5}, {-4, 0, 3}, {-5, -2, 2}}},
            .sections = CalmForm(),
            .grooves = {{.hats = "x...x...x...x...", .perc = "..x...x...x...x."},
                        {.kick = "x.......x.......",
                         .snare = "........x.......",
                         .hats = "x.x.x.x.x.x.x.x.",
                         .perc = "...x.......x...."},
                        {.kick = "x......x..x.....",
                         .snare = "....g...x.....g.",
                         .hats = "x.xxx.x.x.xxx.x.",
                         .perc = "..x...x...x...x."}},
            .bassLines = {"x.......x...5...", "x...5...o...5.3."},
            .melodies = {"7 . . 5 3 . 2 . | 0 . . . - - 2 3 | 5 . 3 . 2 . 0 . | -2 . . . - - - -",
                         "3 . 5 . 7 . 10 . | 12 . . 10 7 . . . | 8 . 7 . 5 . 3 . | 2 . . . - - - -",
                         "12 . . . 10 . 8 . | 7 . . . 5 . . . | 3 . 5 . 7 . 8 . | 7 . . . - - - -"},
            .lead = Composer::SoftBell,
            .counterVoice = Composer::Glass,
            .padBrightness = 2800.0f,
            .level = 0.85f};
}

std::vector<Song> IdleSongs() {
    // These songs all take CalmForm, so they differ in tempo, key, patterns and voices but run
    // through the same 52 bars. Chords and melodies depend on each other: in the first song, bar
    // four of progression 0 is {-5, -1, 2} and melody 0 holds -1 there, the chord's middle note an
    // octave up. With {-5, -2, 2} instead, the two would clash by a semitone.
    return {
        {.name = "Cold Transit",
         .bpm = 92.0f,
         .root = 57,
         .progressions = {{{0, 3, 7}, {5, 8, 12}, {-4, 0, 3}, {-5, -1, 2}},
                          {{-4, 0, 3}, {-2, 2, 5}, {0, 3, 7}, {-7, -4, 0}}},
         .sections = CalmForm(),
         .grooves = {{.kick = "x.........x.....", .hats = "x.x.x.x.x.x.x.x."},
                     {.kick = "x.......x.x.....",
                      .snare = "....x.......x...",
                      .hats = "x.x.x.x.x.x.x.xo",
                      .perc = "..x...x...x...x."},
                     {.kick = "x..x....x.x.....",
                      .snare = "....x..g....x...",
                      .hats = "xxx.xxx.xxx.xxxo",
                      .perc = "x.x.x.x.x.x.x.x."}},
         .bassLines = {"x...x...x.o.x...", "x.5.o...x.5.3..."},
         .melodies =
             {"0 . 3 . 7 . 8 7 | 5 . . . 3 . 2 . | 0 . . 3 2 . 0 . | -1 . . . - - - -",
              "7 . 8 . 10 . 12 . | 10 . . . 8 . 7 . | 5 . 7 . 8 . 5 . | 7 . . . - - - -",
              "15 . . 14 12 . . . | 10 . 12 . 8 . . . | 7 . 8 . 10 . 7 . | 5 . . . - - - -"},
         .lead = Composer::SoftBell,
         .counterVoice = Composer::Glass,
         .padBrightness = 2300.0f,
         .level = 0.85f},
        {.name = "Station Lights",
         .bpm = 100.0f,
         .root = 52,
         .progressions = {{{0, 3, 7}, {-2, 2, 5}, {-4, 0, 3}, {-2, 2, 5}},
                          {{5, 8, 12}, {3, 7, 10}, {-4, 0, 3}, {-5, -1, 2}}},
         .sections = CalmForm(),
         .grooves = {{.kick = "x.......x.......", .hats = "x.xxx.xxx.xxx.x."},
                     {.kick = "x.....x...x.....",
                      .snare = "....x.......x...",
                      .hats = "x.xxx.xxx.xxx.x.",
                      .perc = "...x...x...x...x"},
                     {.kick = "x.....x...x...x.",
                      .snare = "....x..g....x.g.",
                      .hats = "xxxxx.xxxxxxx.xo",
                      .perc = "..x...x...x...x."}},
         .bassLines = {"x..x..x.x..x..o.", "x..5..o.x..3..5."},
         .melodies =
             {"12 . 10 . 7 . . . | 10 . 7 . 5 . 3 . | 3 . 5 . 7 . 10 . | 7 . . . - - - -",
              "7 . . 8 10 . 12 . | 15 . 12 . 10 . . . | 8 . 10 . 12 . 8 . | 10 . . . - - - -",
              "3 . 2 . 0 . 2 . | 3 . 5 . 7 . . . | 8 . 7 . 5 . 3 . | 2 . . . - - - -"},
         .lead = Composer::HollowSquare,
         .counterVoice = Composer::SoftBell,
         .padBrightness = 2600.0f,
         .level = 0.85f},
        {.name = "Long Haul",
         .bpm = 76.0f,
         .root = 54,
         .progressions = {{{0, 3, 7}, {7, 10, 14}, {-4, 0, 3}, {-7, -4, 0}},
                          {{-2, 2, 5}, {3, 7, 10}, {-4, 0, 3}, {-5, -2, 2}}},
         .sections = CalmForm(),
         .grooves = {{.hats = "x...x...x...x.x.", .perc = "..x...x...x...x."},
                     {.kick = "x.........x.....",
                      .snare = "........x.......",
                      .hats = "x...x...x...x.x.",
                      .perc = "..x...x...x...x."},
                     {.kick = "x.....x...x.....",
                      .snare = "....g...x.......",
                      .hats = "x.x.x.x.x.x.x.xo",
                      .perc = "..x...x...xx..x."}},
         .bassLines = {"x.......5.......", "x.......o...5..."},
         .melodies = {"7 . . . 8 . 7 . | 3 . . . . . - - | 0 . 3 . 5 . 7 . | 5 . . . . . - -",
                      "10 . . . 12 . 10 . | 8 . . . 7 . - - | 5 . 7 . 8 . 10 . | 7 . . . . . - -",
                      "3 . 5 . 7 . . . | 8 . 7 . 5 . . . | 3 . 2 . 0 . 2 . | 3 . . . . . - -"},
         .lead = Composer::SoftBell,
         .counterVoice = Composer::Glass,
         .padBrightness = 2000.0f,
         .level = 0.85f},
    };
}

std::vector<Song> BattleSongs() {
    // Both songs fill the third progression that BattleForm asks for: Hex Line holds each of its
    // chords for two bars, while Iron Rain steps up a semitone to {1, 5, 8} and back. In the bass
    // lines "-" silences the note where "." would let it sound on; the first line of Iron Rain
    // rests on step 5, where the snare of its second and third grooves hits. A level of 1.05
    // against 0.85 in the calm songs is about 1.8 dB more gain.
    return {
        {.name = "Hex Line",
         .bpm = 132.0f,
         .root = 52,
         .progressions = {{{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, -1, 2}},
                          {{5, 8, 12}, {3, 7, 10}, {-2, 2, 5}, {0, 3, 7}},
                          {{-4, 0, 3}, {-4, 0, 3}, {-2, 2, 5}, {-2, 2, 5}}},
         .sections = BattleForm(),
         .grooves = {{.kick = "x...x...x...x...", .hats = "x.x.x.x.x.x.x.x."},
                     {.kick = "x...x...x...x...",
                      .snare = "....x.......x...",
                      .hats = "x.xxx.xxx.xxx.xo",
                      .perc = "..x...x...x...x."},
                     {.kick = "x...x..xx...x...",
                      .snare = "....x..g....x.gg",
                      .hats = "xxxxxxxxxxxxxxxo",
                      .perc = "x.x.x.x.x.x.x.x."}},
         .bassLines = {"x.xox.x5x.xox.xo", "x.x.o.x.5.x.o.3."},
         .melodies =
             {"0 . 3 . 7 . 12 . | 10 . 7 . 8 . 7 . | 5 . 7 . 3 . 2 . | -1 . . . 2 . 3 .",
              "12 . 15 . 14 . 12 . | 10 . . . 7 . 8 . | 10 . 12 . 8 . 7 . | 5 . . . 7 . . .",
              "7 . 7 8 10 . 7 . | 12 . 10 . 8 . 7 . | 8 . 8 10 12 . 8 . | 14 . . . 12 . . ."},
         .lead = Composer::BrightSaw,
         .counterVoice = Composer::Glass,
         .padBrightness = 3000.0f,
         .level = 1.05f},
        {.name = "Iron Rain",
         .bpm = 140.0f,
         .root = 48,
         .progressions = {{{0, 3, 7}, {-2, 2, 5}, {-4, 0, 3}, {-2, 2, 5}},
                          {{3, 7, 10}, {-4, 0, 3}, {5, 8, 12}, {-5, -1, 2}},
                          {{0, 3, 7}, {1, 5, 8}, {0, 3, 7}, {-2, 2, 5}}},
         .sections = BattleForm(),
         .grooves = {{.kick = "x.....x...x.....", .hats = "xxxxxxxxxxxxxxxx"},
                     {.kick = "x.....x...x.....",
                      .snare = "....x.......x.x.",
                      .hats = "xxxxxxxxxxxxxxxx",
                      .perc = "..x...x...x...x."},
                     {.kick = "x.x...x...x..x..",
                      .snare = "....x..g....x.x.",
                      .hats = "xxxoxxxxxxxoxxxx",
                      .perc = "x.xxx.xxx.xxx.xx"}},
         .bassLines = {"x.x.-.xo-.x.5.o.", "x.xx-.x.o.x.5.3."},
         .melodies =
             {"12 . . 10 7 . 8 . | 7 . 5 . 3 . . . | 3 . 5 . 7 . 8 . | 7 . . . 11 . . .",
              "0 . 3 . 5 . 7 . | 8 . 7 . 5 . 3 . | 5 . 3 . 2 . 0 . | -1 . . . 2 . . .",
              "15 . 14 . 12 . 10 . | 12 . . . 8 . . . | 10 . 8 . 7 . 5 . | 7 . . . 8 . 10 ."},
         .lead = Composer::HollowSquare,
         .counterVoice = Composer::BrightSaw,
         .padBrightness = 3200.0f,
         .level = 1.05f},
    };
}

// A track is streamed: its first seconds are made ahead (RenderAhead) and kept as 16-bit
// samples, the rest is rendered block by block as it plays.
engine::AudioClipPtr Track(const Song& song) {
    // The lambda holds its own copy of the song, since callers pass temporaries and a stream may
    // be opened long after those are gone. The 2 and Synth::kRate must agree with what
    // Composer::Open delivers, or the clip would play at the wrong speed or with its channels
    // mixed up.
    return engine::AudioClip::Streamed(
        song.name, Composer::Frames(song), 2, Synth::kRate, [song] { return Composer::Open(song); },
        MusicBank::kHeadSeconds);
}

// The constructor fills both lists and nothing here changes them afterwards, so references handed
// out by the accessors hold until the program ends.
struct Tracks {
    engine::AudioClipPtr menu = Track(MenuSong());
    std::vector<engine::AudioClipPtr> idle;
    std::vector<engine::AudioClipPtr> battle;
    // Declared last, so that at program end it is joined before the tracks go.
    std::jthread renderer;

    // Only wraps the songs in clips; the renderer stays empty until RenderAhead starts it.
    Tracks() {
        for (const Song& s : IdleSongs()) idle.push_back(Track(s));
        for (const Song& s : BattleSongs()) battle.push_back(Track(s));
    }
};

// The static is built by whichever caller comes first, and the language guarantees a single
// construction even if several threads arrive together.
Tracks& TheTracks() {
    static Tracks tracks;
    return tracks;
}
}  // namespace

// Builds the songs anew at each call from the same functions that feed the clips, so the data
// matches what is played.
std::vector<Composer::Song> MusicBank::Songs(Mood mood) {
    switch (mood) {
        case Mood::Menu:
            return {MenuSong()};
        case Mood::Idle:
            return IdleSongs();
        case Mood::Battle:
            return BattleSongs();
    }
    // Reached only with a value outside the three moods. As the switch has no default label,
    // compilers can warn when a new mood is not handled.
    return {};
}

engine::AudioClipPtr MusicBank::MenuTrack() {
    return TheTracks().menu;
}

// Hands out the stored list itself, in the order of IdleSongs, so an index here fits the same
// index in Songs(Mood::Idle).
const std::vector<engine::AudioClipPtr>& MusicBank::IdleTracks() {
    return TheTracks().idle;
}

const std::vector<engine::AudioClipPtr>& MusicBank::BattleTracks() {
    return TheTracks().battle;
}

void MusicBank::RenderAhead() {
    Tracks& t = TheTracks();
    // The thread is joined only at program end and stays joinable after its work is done, so a
    // repeated call does nothing. Calls must not overlap, since this test and the assignment below
    // are separate steps.
    if (t.renderer.joinable()) return;
    // The heads are made one after another in this order, so the menu track is ready first and the
    // last battle track has the longest wait.
    std::vector<engine::AudioClipPtr> order{t.menu};
    order.insert(order.end(), t.idle.begin(), t.idle.end());
    order.insert(order.end(), t.battle.begin(), t.battle.end());
    // Rendering is pure computation on the clips' own data; a voice that starts a track whose
    // head is not made yet leaves it to the sound output's feeder.
    t.renderer = std::jthread([order] {
        // The lambda takes no stop token, so a program that ends early still waits in the join
        // until the remaining heads are done.
        for (const auto& clip : order) clip->PrepareHead();
        // Each head was made through a block of floats, freed into this thread's arena.
        engine::Application::ReturnFreedMemory();
    });
}

}  // namespace Korvane
