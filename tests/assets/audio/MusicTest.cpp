/*
 * Checks the game's composed music at three stages: the score, the streamed clip and the finished
 * mix. AllTracks pairs each song with the clip made from it, and the tests hold one against the
 * other. Composer::Render serves as the reference that the stream, the clip's stored head and a
 * reader crossing the head's end must match sample for sample. The last test renders the tracks in
 * parallel, measures and compares their bars, then writes them and the sound catalogue out as WAV
 * files with a table.
 */
#include "support/KorvaneTest.h"

#include "assets/audio/Composer.h"
#include "assets/audio/Loudness.h"
#include "assets/audio/MusicBank.h"
#include "assets/audio/SoundBank.h"
#include "assets/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>

namespace {

using Korvane::Composer;
using Korvane::Loudness;
using Korvane::MusicBank;
using Korvane::Synth;

class MusicTest : public KorvaneTest {};

// One piece as score and as sound. The mood decides which tempo limit applies and which loudness
// group the track joins.
struct Track {
    Composer::Song song;
    MusicBank::Mood mood;
    engine::AudioClipPtr clip;
};

// The order is part of the contract: menu, then idle, then battle, so that with six tracks the two
// battle pieces are at 4 and 5. Songs and clips are matched by index, so each bank list must keep
// the order of its songs.
std::vector<Track> AllTracks() {
    std::vector<Track> out;
    out.push_back({MusicBank::Songs(MusicBank::Mood::Menu)[0], MusicBank::Mood::Menu,
                   MusicBank::MenuTrack()});
    const auto idle = MusicBank::Songs(MusicBank::Mood::Idle);
    for (std::size_t i = 0; i < idle.size(); ++i)
        out.push_back({idle[i], MusicBank::Mood::Idle, MusicBank::IdleTracks()[i]});
    const auto battle = MusicBank::Songs(MusicBank::Mood::Battle);
    for (std::size_t i = 0; i < battle.size(); ++i)
        out.push_back({battle[i], MusicBank::Mood::Battle, MusicBank::BattleTracks()[i]});
    return out;
}

// Turns float samples into 16-bit ones, clamping first so that 1.2 becomes 32767 instead of
// overflowing; 0.5 becomes 16384. The results are compared for equality with the clip's own
// samples, so a change in scale or rounding here breaks those tests.
std::vector<std::int16_t> Pcm(const std::vector<float>& s) {
    std::vector<std::int16_t> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lrint(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

void WriteWav(const engine::AudioClip& clip, const std::filesystem::path& file) {
    const std::vector<std::uint8_t> wav = clip.EncodeWav();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
}

// "Iron Rain" becomes "Iron_Rain.wav", the name the last test looks for on disk.
std::string FileName(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name + ".wav";
}

TEST_F(MusicTest, TracksRunTwoToFourMinutesAndTheMoodsKeepApart) {
    const std::vector<Track> tracks = AllTracks();
    // Asserted, not just expected, because the end of the test indexes tracks 4 and 5.
    ASSERT_EQ(tracks.size(), 6u);
    for (const Track& t : tracks) {
        EXPECT_TRUE(t.clip->IsStreamed()) << t.clip->Name();
        // Name and frame count together show that the clip at this index really belongs to this
        // song.
        EXPECT_EQ(t.clip->Name(), t.song.name);
        EXPECT_EQ(t.clip->Frames(), Composer::Frames(t.song));
        EXPECT_GE(t.clip->Length(), 120.0f) << t.song.name;
        EXPECT_LE(t.clip->Length(), 240.0f) << t.song.name;
        // Battle music drives; menu and campaign music is calm.
        if (t.mood == MusicBank::Mood::Battle)
            EXPECT_GE(t.song.bpm, 128.0f) << t.song.name;
        else
            EXPECT_LE(t.song.bpm, 100.0f) << t.song.name;
    }
    // The battle tracks do not share their chords.
    EXPECT_NE(tracks[4].song.progressions, tracks[5].song.progressions);
}

TEST_F(MusicTest, NoBarOfTheScoreComesThreeTimesInARow) {
    for (const Track& t : AllTracks()) {
        const std::vector<std::uint64_t> bars = Composer::BarFingerprints(t.song);
        ASSERT_EQ(static_cast<int>(bars.size()), Composer::Bars(t.song));
        // Starts at the third bar, the first with two before it. A bar may come twice running (A A
        // B), but A A A fails.
        for (std::size_t b = 2; b < bars.size(); ++b)
            EXPECT_FALSE(bars[b] == bars[b - 1] && bars[b] == bars[b - 2])
                << t.song.name << " bar " << b;
    }
}

TEST_F(MusicTest, AStreamedTrackStartsFromItsHeadAndReadsOnAsOneRender) {
    const Composer::Song song = MusicBank::Songs(MusicBank::Mood::Menu)[0];
    const engine::AudioClipPtr clip = MusicBank::MenuTrack();
    const std::vector<std::int16_t>& head = clip->Head();
    // Samples are interleaved stereo, two to a frame, hence the doubling wherever frames become
    // sample counts or offsets.
    ASSERT_EQ(head.size(), static_cast<std::size_t>(clip->HeadFrames()) * 2);
    EXPECT_EQ(clip->HeadFrames(), std::llround(MusicBank::kHeadSeconds * Synth::kRate));
    // Read in odd-sized blocks, the stream gives what one render gives.
    const std::size_t frames = Synth::kRate * 20;
    std::vector<float> blocks(frames * 2);
    auto stream = Composer::Open(song);
    for (std::size_t done = 0; done < frames;) {
        const int n = stream->Read(blocks.data() + done * 2,
                                   static_cast<int>(std::min<std::size_t>(777, frames - done)));
        // A read that returns nothing would leave done where it is and the loop would never end.
        ASSERT_GT(n, 0);
        done += n;
    }
    const std::vector<float> whole = Composer::Render(song);
    // The step is odd, so the samples checked alternate between the left and right channels.
    for (std::size_t i = 0; i < frames * 2; i += 97) ASSERT_EQ(blocks[i], whole[i]) << i;
    const std::vector<std::int16_t> pcm =
        Pcm(std::vector<float>(whole.begin(), whole.begin() + head.size()));
    EXPECT_EQ(pcm, head);
    // A reader past the head goes on from the same music.
    engine::ClipReader reader(clip, clip->HeadFrames() - 100, false);
    // 400 samples are 200 stereo frames: the last 100 of the head and the first 100 after it, so a
    // gap or jump at the join shows up.
    std::vector<std::int16_t> across(400);
    ASSERT_EQ(reader.Read(across.data(), 200), 200);
    const std::vector<std::int16_t> expect =
        Pcm(std::vector<float>(whole.begin() + (clip->HeadFrames() - 100) * 2,
                               whole.begin() + (clip->HeadFrames() + 100) * 2));
    EXPECT_EQ(across, expect);
}

// Renders every track whole, checks its mix, and writes it (with every levelled clip) as WAV
// under the build folder with a table of its figures, for listening. About 20 s alone in the
// normal build; label "long", so it runs there only.
TEST_F(MusicTest, EveryTrackIsCleanBrightAndDevelopsAndIsDumpedForListening) {
    const std::filesystem::path dir = std::filesystem::path(KORVANE_BUILD_DIR) / "audio-dump";
    std::filesystem::create_directories(dir);
    std::ofstream table(dir / "analysis.txt");
    char line[512];
    std::snprintf(line, sizeof line, "%-24s %-9s %7s %7s %7s %7s %8s %6s %7s %7s %s\n", "name",
                  "kind", "length", "integ", "maxMom", "maxST", "dc", "peak", ">1kHz", ">2kHz",
                  "bars");
    table << line;

    const std::vector<Track> tracks = AllTracks();
    // Each task holds a reference into tracks, which must therefore outlive it. Declared after
    // tracks, these futures are destroyed first, and a future from std::async waits for its task,
    // so even an early return from a failed assertion leaves no task reading a dead track.
    std::vector<std::future<std::vector<float>>> renders;
    for (const Track& t : tracks)
        renders.push_back(std::async(std::launch::async, [&t] { return t.clip->RenderAll(); }));
    // Menu and idle tracks share the calm group; the check after the loop wants the quietest
    // battle track above the loudest calm one.
    std::vector<float> calmLoudness, battleLoudness;
    for (std::size_t k = 0; k < tracks.size(); ++k) {
        const Track& t = tracks[k];
        const std::vector<float> s = renders[k].get();
        ASSERT_EQ(s.size(), static_cast<std::size_t>(t.clip->Frames()) * 2);
        const auto f = Loudness::Measure(s, 2, Synth::kRate);
        const float dc = Loudness::DcOffset(s, 2);
        const float peak = Loudness::Peak(s);
        const float above1k = Loudness::ShareAbove(s, 2, Synth::kRate, 1000.0f);
        const float above2k = Loudness::ShareAbove(s, 2, Synth::kRate, 2000.0f);
        EXPECT_LE(std::fabs(dc), 0.005f) << t.song.name;
        // Staying under 0.95 also means that the clamp in Pcm never alters a sample of the track.
        EXPECT_LT(peak, 0.95f) << t.song.name;
        // Brighter than the old mix (1.5 to 3 % of the power above 1 kHz).
        EXPECT_GE(above1k, 0.08f) << t.song.name;
        EXPECT_GT(f.integrated, -20.0f) << t.song.name;
        EXPECT_LT(f.integrated, -12.0f) << t.song.name;
        (t.mood == MusicBank::Mood::Battle ? battleLoudness : calmLoudness).push_back(f.integrated);

        // Bars as played: none the same sample for sample as the two before it, and none
        // even within -60 dB of both.
        const std::vector<std::int16_t> pcm = Pcm(s);
        int repeats = 0;
        const int bars = Composer::Bars(t.song);
        // Gives the half-open sample range of a bar. Its end is the start of the next bar, so for
        // the last bar BarStartFrame is asked for index Bars(), one past the end.
        auto bar = [&](int b) {
            const std::size_t from =
                static_cast<std::size_t>(Composer::BarStartFrame(t.song, b)) * 2;
            const std::size_t to =
                static_cast<std::size_t>(Composer::BarStartFrame(t.song, b + 1)) * 2;
            return std::make_pair(from, to);
        };
        auto same = [&](int a, int b) {
            const auto [fa, ta] = bar(a);
            const auto [fb, tb] = bar(b);
            // Bars may differ in length, so only the shorter one's span is compared.
            const std::size_t n = std::min(ta - fa, tb - fb);
            double diff = 0.0, energy = 0.0;
            bool exact = true;
            for (std::size_t i = 0; i < n; ++i) {
                exact = exact && pcm[fa + i] == pcm[fb + i];
                const double d = static_cast<double>(s[fa + i]) - s[fb + i];
                diff += d * d;
                energy += static_cast<double>(s[fa + i]) * s[fa + i];
            }
            // A ratio of 1e-6 in power is -60 dB: with an energy of 100, the summed squared
            // difference must stay below 0.0001. Two silent bars have no energy and fail that
            // strict comparison, so it is the exact match that catches them.
            return exact || diff < energy * 1e-6;
        };
        for (int b = 2; b < bars; ++b) {
            const bool triple = same(b, b - 1) && same(b, b - 2);
            // Counted only for the table's last column; the expectation below does the failing.
            repeats += triple;
            EXPECT_FALSE(triple) << t.song.name << " bar " << b;
        }
        std::snprintf(
            line, sizeof line,
            "%-24s %-9s %7.1f %7.1f %7.1f %7.1f %+8.4f %6.3f %7.3f %7.3f %d (%d in a row)\n",
            t.song.name.c_str(),
            t.mood == MusicBank::Mood::Battle ? "battle"
            : t.mood == MusicBank::Mood::Idle ? "idle"
                                              : "menu",
            t.clip->Length(), f.integrated, f.maxMomentary, f.maxShortTerm, dc, peak, above1k,
            above2k, bars, repeats);
        table << line;
        std::cout << line;
        WriteWav(*t.clip, dir / FileName(t.song.name));
    }
    // Battle music is the louder and busier mood.
    EXPECT_GT(*std::min_element(battleLoudness.begin(), battleLoudness.end()),
              *std::max_element(calmLoudness.begin(), calmLoudness.end()));

    // The catalogue clips are measured as one channel and only listed and written out; no limits
    // are set on their figures. Their rows have no bars column.
    for (const auto& e : Korvane::SoundBank::Catalogue()) {
        const engine::AudioClipPtr clip = Korvane::SoundBank::Get(e.name);
        const std::vector<float>& s = clip->Samples();
        const auto f = Loudness::Measure(s, 1, Synth::kRate);
        // Indexed by the numeric value of the kind, so the names must follow the enum's order, and
        // a new kind needs its name here.
        static const char* const kKinds[] = {"interface", "shot", "hit", "effect"};
        std::snprintf(line, sizeof line,
                      "%-24s %-9s %7.2f %7.1f %7.1f %7.1f %+8.4f %6.3f %7.3f %7.3f\n",
                      e.name.c_str(), kKinds[static_cast<int>(e.kind)], clip->Length(),
                      f.integrated, f.maxMomentary, f.maxShortTerm, Loudness::DcOffset(s, 1),
                      Loudness::Peak(s), Loudness::ShareAbove(s, 1, Synth::kRate, 1000.0f),
                      Loudness::ShareAbove(s, 1, Synth::kRate, 2000.0f));
        table << line;
        WriteWav(*clip, dir / FileName(e.name));
    }
    // Closing flushes the remaining rows to disk before the files are looked for.
    table.close();
    EXPECT_TRUE(std::filesystem::exists(dir / "analysis.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Iron_Rain.wav"));
}

}  // namespace
