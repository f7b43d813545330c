/*
 * Checks the clips that SoundBank hands out by name against a hand-kept list of names, against the
 * cue fields of the sound service, and against bounds on length and level. The catalogue gives
 * each clip's name and intended length; Get turns a name into the clip, and Synth turns lengths
 * into frame counts and measures the samples. The music tracks come from MusicBank and get their
 * own checks on length and channels. The last test encodes some of both kinds and writes them to
 * disk, so it needs a writable build folder.
 */
#include "support/KorvaneTest.h"

#include "assets/audio/Composer.h"
#include "assets/audio/MusicBank.h"
#include "assets/audio/SoundBank.h"
#include "assets/audio/Synth.h"
#include "assets/presentation/PresentationBlueprints.h"
#include "presentation/AudioManager.h"

#include "platform/audio/AudioSource.h"

#include <filesystem>
#include <fstream>

namespace {

using Korvane::SoundBank;

// Every clip that the sound service, the weapon registry and the battle effects name.
const std::vector<std::string> kNamedClips = {"hoverButton",
                                              "pressButton",
                                              "newScreen",
                                              "popUpMenu",
                                              "invalidAction",
                                              "exclaimation_NoAmmo",
                                              "equipItem",
                                              "swapSquad",
                                              "buildItem",
                                              "researchItem",
                                              "crewAssigned",
                                              "scrapMech",
                                              "onUpgrade",
                                              "buyItem",
                                              "sellItem",
                                              "encounter",
                                              "notification",
                                              "warning",
                                              "battleKlaxon",
                                              "battle",
                                              "onTimerPauseOnEvent",
                                              "newSMItem",
                                              "newDestination",
                                              "onDestination",
                                              "contractCompleted",
                                              "jump",
                                              "newTurn",
                                              "hoverUnit",
                                              "orderIssued",
                                              "abilityActivated",
                                              "retreat",
                                              "unitMoving1",
                                              "unitMoving2",
                                              "gameWon",
                                              "gameLost",
                                              "shieldHit",
                                              "shieldBreak",
                                              "shieldRecharge",
                                              "FastForward",
                                              "LaserShootAudio",
                                              "LaserHitAudio",
                                              "PulseLaserShootAudio",
                                              "PulseLaserHitAudio",
                                              "EMBlasterShootAudio",
                                              "EMBlasterHitAudio",
                                              "AutoCannonShootAudio",
                                              "AutoCannonHitAudio",
                                              "RailGunShootAudio",
                                              "RailGunHitAudio",
                                              "ScatterCannonShootAudio",
                                              "ScatterCannonHitAudio",
                                              "MissileShootAudio",
                                              "MissileHitAudio",
                                              "ArtilleryShootAudio",
                                              "ArtilleryHitAudio",
                                              "IonBlasterShootAudio",
                                              "IonBlasterHitAudio",
                                              "ExplosionSmall",
                                              "ExplosionLarge"};

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class SoundBankTest : public KorvaneTest {};

// A clip's length is known before it is made; Prepare makes every clip, each of that length.
TEST_F(SoundBankTest, EveryClipsLengthIsKnownAtOnceAndPrepareMakesThemAll) {
    // The loop below asks for frames and channels only, never for samples, so it checks what a
    // clip can tell before Prepare is called in this test.
    SoundBank::Build();
    for (const std::string& name : kNamedClips) {
        const engine::AudioClipPtr clip = SoundBank::Get(name);
        // ASSERT rather than EXPECT: it leaves the test at once, and the next two lines
        // dereference the clip.
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->Frames(), 0) << name;
        EXPECT_EQ(clip->Channels(), 1) << name;
    }
    SoundBank::Prepare();
    // Walks the catalogue instead of kNamedClips because the expected length is in the entry.
    for (const auto& entry : SoundBank::Catalogue()) {
        const engine::AudioClipPtr clip = SoundBank::Get(entry.name);
        EXPECT_TRUE(clip->IsRendered()) << entry.name;
        EXPECT_EQ(clip->Frames(), Korvane::Synth::Frames(entry.length)) << entry.name;
        // Sample count equals frame count only because these clips have one channel; with two
        // channels there would be two samples to each frame.
        EXPECT_EQ(clip->Samples().size(), static_cast<std::size_t>(clip->Frames())) << entry.name;
    }
}

TEST_F(SoundBankTest, EveryNamedClipExistsSoundsAndHasItsLength) {
    // With no name repeated, an equal count here and the lookup of each entry below make the two
    // lists the same set. A clip added to one list alone fails the count; a clip renamed in one
    // list alone fails the lookup. Either change has to be made in both places.
    ASSERT_EQ(SoundBank::Catalogue().size(), kNamedClips.size());
    for (const auto& entry : SoundBank::Catalogue()) {
        const engine::AudioClipPtr clip = SoundBank::Get(entry.name);
        ASSERT_NE(clip, nullptr) << entry.name;
        EXPECT_NE(std::find(kNamedClips.begin(), kNamedClips.end(), entry.name), kNamedClips.end())
            << entry.name;
        EXPECT_EQ(clip->Frames(), Korvane::Synth::Frames(entry.length)) << entry.name;
        // Levelled by loudness: a steady tone (the warning) peaks low, still clearly heard.
        EXPECT_GT(Korvane::Synth::Peak(clip->Samples()), 0.1f) << entry.name;
        // Full scale is 1.0, so this bound leaves about 0.45 dB of headroom.
        EXPECT_LE(Korvane::Synth::Peak(clip->Samples()), 0.95f) << entry.name;
        // Peak alone would accept a single stray sample: one sample of 0.5 among 10000 otherwise
        // silent ones has an RMS of 0.005, which fails here.
        EXPECT_GT(Korvane::Synth::Rms(clip->Samples()), 0.02f) << entry.name;
    }
    // An unknown name must give null, not a substitute clip; the null checks on Get in these tests
    // mean something only because of that.
    EXPECT_EQ(SoundBank::Get("no such sound"), nullptr);
}

TEST_F(SoundBankTest, TheSoundServiceGetsEveryCueClip) {
    // The service has to be instantiated first, since the next line dereferences Instance straight
    // away.
    engine::Object::Instantiate(Korvane::PresentationBlueprints::SoundService());
    const Korvane::AudioManager& am = *Korvane::AudioManager::Instance();
    // A cue field added to the service must be added here too, or nothing in this test notices
    // that it is null. After clipFF the order follows the start of kNamedClips.
    const std::vector<engine::AudioClipPtr> cues = {am.clipFF,
                                                    am.hoverButton,
                                                    am.pressButton,
                                                    am.newScreen,
                                                    am.popUpMenu,
                                                    am.invalidAction,
                                                    am.exclaimation_NoAmmo,
                                                    am.equipItem,
                                                    am.swapSquad,
                                                    am.buildItem,
                                                    am.researchItem,
                                                    am.crewAssigned,
                                                    am.scrapMech,
                                                    am.onUpgrade,
                                                    am.buyItem,
                                                    am.sellItem,
                                                    am.encounter,
                                                    am.notification,
                                                    am.warning,
                                                    am.battleKlaxon,
                                                    am.battle,
                                                    am.onTimerPauseOnEvent,
                                                    am.newSMItem,
                                                    am.newDestination,
                                                    am.onDestination,
                                                    am.contractCompleted,
                                                    am.jump,
                                                    am.newTurn,
                                                    am.hoverUnit,
                                                    am.orderIssued,
                                                    am.abilityActivated,
                                                    am.retreat,
                                                    am.unitMoving1,
                                                    am.unitMoving2,
                                                    am.gameWon,
                                                    am.gameLost,
                                                    am.shieldHit,
                                                    am.shieldBreak,
                                                    am.shieldRecharge};
    // A failure prints only the index. Index 0 is clipFF, and any later index i is kNamedClips[i -
    // 1]: 18, for example, is the warning.
    for (std::size_t i = 0; i < cues.size(); ++i) EXPECT_NE(cues[i], nullptr) << i;
    // Holding the clip in a field is not enough for fast forward: its source must already be
    // loaded with that very clip.
    EXPECT_EQ(am.ffSource->Clip(), am.clipFF);
}

TEST_F(SoundBankTest, MusicTracksOutlastTheirHandOver) {
    std::vector<engine::AudioClipPtr> tracks{Korvane::MusicBank::MenuTrack()};
    for (const auto& t : Korvane::MusicBank::IdleTracks()) tracks.push_back(t);
    for (const auto& t : Korvane::MusicBank::BattleTracks()) tracks.push_back(t);
    // The menu track is one of the six, so the idle and battle lists must hold five between them;
    // how they share the five is left open. Adding a track to either list means changing this
    // number.
    EXPECT_EQ(tracks.size(), 6u);
    for (const auto& t : tracks) {
        EXPECT_GT(t->Length(), 45.0f) << t->Name();
        // Music is stereo, whereas the sound bank's clips are mono.
        EXPECT_EQ(t->Channels(), 2) << t->Name();
    }
}

// Writes a few clips and one music track under the build folder for listening.
TEST_F(SoundBankTest, DumpsClipsAndATrackAsWav) {
    const std::filesystem::path dir = std::filesystem::path(KORVANE_BUILD_DIR) / "audio-dump";
    // Does nothing when the folder is already there, so the test can be run again over an earlier
    // dump.
    std::filesystem::create_directories(dir);
    std::vector<engine::AudioClipPtr> dump;
    for (const char* name : {"battleKlaxon", "LaserShootAudio", "ExplosionLarge", "onUpgrade",
                             "unitMoving1", "FastForward"})
        dump.push_back(SoundBank::Get(name));
    // The battle list must not be empty, because back() on an empty vector is undefined. A stereo
    // track next to the mono clips makes the size check below cover both channel counts.
    const engine::AudioClipPtr track = Korvane::MusicBank::BattleTracks().back();
    dump.push_back(track);
    for (const auto& clip : dump) {
        std::string file = clip->Name() + ".wav";
        // Clip names may contain spaces; the file names get underscores instead.
        std::replace(file.begin(), file.end(), ' ', '_');
        const std::vector<std::uint8_t> wav = clip->EncodeWav();
        // A 44-byte header, then two bytes for each channel of each frame: 1000 stereo frames give
        // 44 + 1000 * 2 * 2 = 4044 bytes. ASSERT stops here on a wrong size, so the four-byte read
        // below cannot run past the end.
        ASSERT_EQ(wav.size(), 44u + clip->Frames() * clip->Channels() * 2u) << clip->Name();
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the check that follows. Binary mode keeps newline translation
        // away from the sample bytes, and opening the file replaces an earlier dump.
        std::ofstream(dir / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()),
                   static_cast<std::streamsize>(wav.size()));
        EXPECT_TRUE(std::filesystem::exists(dir / file));
    }
    // The rendered track is music, not silence: loud enough, and its last bars ring out.
    const std::vector<float> samples = track->RenderAll();
    // A higher floor than the 0.02 asked of the short clips, taken over all the samples that
    // RenderAll returns.
    EXPECT_GT(Korvane::Synth::Rms(samples), 0.05f);
    EXPECT_LE(Korvane::Synth::Peak(samples), 0.95f);
}

}  // namespace
