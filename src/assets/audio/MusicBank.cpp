#include "assets/audio/MusicBank.h"

#include "assets/audio/Composer.h"

#include <thread>

namespace Korvane {

namespace {
using Song = Composer::Song;
using Section = Composer::Section;

// Sections shared by the calm tracks: a pad intro, the groove, the melody over it, and out.
std::vector<Section> CalmForm() {
    return {
        {.bars = 4, .pad = true},
        {.bars = 8, .drums = true, .bass = true, .pad = true, .arp = true},
        {.bars = 8,
         .drums = true,
         .fullDrums = true,
         .bass = true,
         .pad = true,
         .arp = true,
         .lead = true},
        {.bars = 8, .drums = true, .bass = true, .pad = true, .arp = true, .lead = true},
        {.bars = 4, .pad = true, .arp = true},
    };
}

// The battle form: a short build, the full groove, the melody, a breakdown and the return.
std::vector<Section> BattleForm() {
    return {
        {.bars = 4, .drums = true, .bass = true, .pad = true, .arp = true},
        {.bars = 8, .drums = true, .fullDrums = true, .bass = true, .pad = true, .arp = true},
        {.bars = 8,
         .drums = true,
         .fullDrums = true,
         .bass = true,
         .pad = true,
         .arp = true,
         .lead = true},
        {.bars = 4, .pad = true, .arp = true},
        {.bars = 8,
         .drums = true,
         .fullDrums = true,
         .bass = true,
         .pad = true,
         .arp = true,
         .lead = true},
    };
}

Song MenuSong() {
    return {.name = "Drift Lanes",
            .bpm = 84.0f,
            .root = 50,
            .chords = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}},
            .sections = CalmForm(),
            .kick = "x.......x.......",
            .snare = "........x.......",
            .hats = "x.x.x.x.x.x.x.x.",
            .bass = "x.......x...5...",
            .melody = "7 . . 5 3 . 2 . | 0 . . . - - 2 3 | 5 . 3 . 2 . 0 . | -2 . . . - - - -",
            .lead = Composer::SoftBell,
            .padBrightness = 1300.0f};
}

std::vector<Song> IdleSongs() {
    return {
        {.name = "Cold Transit",
         .bpm = 92.0f,
         .root = 57,
         .chords = {{0, 3, 7}, {5, 8, 12}, {-4, 0, 3}, {-5, -1, 2}},
         .sections = CalmForm(),
         .kick = "x.......x.x.....",
         .snare = "....x.......x...",
         .hats = "x.x.x.x.x.x.x.xo",
         .bass = "x...x...x.o.x...",
         .melody = "0 . 3 . 7 . 8 7 | 5 . . . 3 . 2 . | 0 . . 3 2 . 0 . | -1 . . . - - - -",
         .lead = Composer::SoftBell,
         .padBrightness = 1200.0f},
        {.name = "Station Lights",
         .bpm = 100.0f,
         .root = 52,
         .chords = {{0, 3, 7}, {-2, 2, 5}, {-4, 0, 3}, {-2, 2, 5}},
         .sections = CalmForm(),
         .kick = "x.....x...x.....",
         .snare = "....x.......x...",
         .hats = "x.xxx.xxx.xxx.x.",
         .bass = "x..x..x.x..x..o.",
         .arpSixteenths = true,
         .melody = "12 . 10 . 7 . . . | 10 . 7 . 5 . 3 . | 3 . 5 . 7 . 10 . | 7 . . . - - - -",
         .lead = Composer::HollowSquare,
         .padBrightness = 1600.0f},
        {.name = "Long Haul",
         .bpm = 76.0f,
         .root = 54,
         .chords = {{0, 3, 7}, {7, 10, 14}, {-4, 0, 3}, {-7, -4, 0}},
         .sections = CalmForm(),
         .kick = "x.........x.....",
         .snare = "........x.......",
         .hats = "x...x...x...x.x.",
         .bass = "x.......5.......",
         .melody = "7 . . . 8 . 7 . | 3 . . . . . - - | 0 . 3 . 5 . 7 . | 5 . . . . . - -",
         .lead = Composer::SoftBell,
         .padBrightness = 1000.0f},
    };
}

std::vector<Song> BattleSongs() {
    return {
        {.name = "Hex Line",
         .bpm = 132.0f,
         .root = 52,
         .chords = {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, -1, 2}},
         .sections = BattleForm(),
         .kick = "x...x...x...x...",
         .snare = "....x.......x...",
         .hats = "x.xxx.xxx.xxx.xo",
         .bass = "x.xox.x5x.xox.xo",
         .arpSixteenths = true,
         .melody = "0 . 3 . 7 . 12 . | 10 . 7 . 8 . 7 . | 5 . 7 . 3 . 2 . | -1 . . . 2 . 3 .",
         .lead = Composer::BrightSaw,
         .padBrightness = 1800.0f},
        {.name = "Iron Rain",
         .bpm = 140.0f,
         .root = 48,
         .chords = {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, -1, 2}},
         .sections = BattleForm(),
         .kick = "x.....x...x.....",
         .snare = "....x.......x.x.",
         .hats = "xxxxxxxxxxxxxxxx",
         .bass = "x.x.-.xo-.x.5.o.",
         .melody = "12 . . 10 7 . 8 . | 7 . 5 . 3 . . . | 3 . 5 . 7 . 8 . | 7 . . . 11 . . .",
         .lead = Composer::HollowSquare,
         .padBrightness = 2000.0f},
    };
}

engine::AudioClipPtr Track(const Song& song) {
    const float length = Composer::Length(song);
    return engine::AudioClip::Deferred(song.name, Synth::Frames(length), 2, Synth::kRate,
                                       [song] { return Composer::Render(song); });
}

struct Tracks {
    engine::AudioClipPtr menu = Track(MenuSong());
    std::vector<engine::AudioClipPtr> idle;
    std::vector<engine::AudioClipPtr> battle;
    // Declared last, so that at program end it is joined before the tracks go.
    std::jthread renderer;

    Tracks() {
        for (const Song& s : IdleSongs()) idle.push_back(Track(s));
        for (const Song& s : BattleSongs()) battle.push_back(Track(s));
    }
};

Tracks& TheTracks() {
    static Tracks tracks;
    return tracks;
}
}  // namespace

engine::AudioClipPtr MusicBank::MenuTrack() {
    return TheTracks().menu;
}

const std::vector<engine::AudioClipPtr>& MusicBank::IdleTracks() {
    return TheTracks().idle;
}

const std::vector<engine::AudioClipPtr>& MusicBank::BattleTracks() {
    return TheTracks().battle;
}

void MusicBank::RenderAhead() {
    Tracks& t = TheTracks();
    if (t.renderer.joinable()) return;
    std::vector<engine::AudioClipPtr> order{t.menu};
    order.insert(order.end(), t.idle.begin(), t.idle.end());
    order.insert(order.end(), t.battle.begin(), t.battle.end());
    // Rendering is pure computation on the clips' own data; a clip that the game asks for
    // while it is being rendered waits for it.
    t.renderer = std::jthread([order] {
        for (const auto& clip : order) clip->Samples();
    });
}

}  // namespace Korvane
