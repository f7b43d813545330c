#include "support/KorvaneTest.h"

#include "assets/audio/Loudness.h"
#include "assets/audio/SoundBank.h"
#include "assets/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Korvane::Loudness;
using Korvane::SoundBank;
using Korvane::Synth;

class SoundLevelsTest : public KorvaneTest {};

// The loudest 400 ms of each clip, measured afresh from its samples.
float Level(const std::string& name) {
    return Loudness::Measure(SoundBank::Get(name)->Samples(), 1, Synth::kRate).maxMomentary;
}

TEST_F(SoundLevelsTest, EveryWeaponShotSitsWithinThreeDecibelsOfTheOthers) {
    float loudest = -200.0f, quietest = 0.0f;
    std::string loud, quiet;
    int shots = 0;
    for (const auto& e : SoundBank::Catalogue()) {
        if (e.kind != SoundBank::Kind::Shot) continue;
        ++shots;
        const float l = Level(e.name);
        EXPECT_NEAR(l, e.loudness, 0.05f) << e.name;
        if (l > loudest) loudest = l, loud = e.name;
        if (l < quietest) quietest = l, quiet = e.name;
    }
    EXPECT_EQ(shots, 9);  // one per weapon family
    EXPECT_LE(loudest - quietest, 3.0f)
        << loud << " " << loudest << " against " << quiet << " " << quietest;
    // The hits keep to the same rule among themselves.
    float hitHigh = -200.0f, hitLow = 0.0f;
    for (const auto& e : SoundBank::Catalogue()) {
        if (e.kind != SoundBank::Kind::Hit) continue;
        hitHigh = std::max(hitHigh, Level(e.name));
        hitLow = std::min(hitLow, Level(e.name));
    }
    EXPECT_LE(hitHigh - hitLow, 3.0f);
}

TEST_F(SoundLevelsTest, InterfaceCuesSitBelowEveryWeaponShot) {
    float quietestShot = 0.0f;
    for (const auto& e : SoundBank::Catalogue())
        if (e.kind == SoundBank::Kind::Shot) quietestShot = std::min(quietestShot, Level(e.name));
    int cues = 0;
    for (const auto& e : SoundBank::Catalogue()) {
        if (e.kind != SoundBank::Kind::Interface) continue;
        ++cues;
        EXPECT_LT(Level(e.name), quietestShot - 1.0f) << e.name;
    }
    EXPECT_GE(cues, 30);
    // The clicks heard most often are the quietest of all.
    for (const char* tick : {"hoverButton", "pressButton", "hoverUnit"})
        EXPECT_LT(Level(tick), Level("notification")) << tick;
}

TEST_F(SoundLevelsTest, NoClipHasAnOffsetOrReachesFullScale) {
    for (const auto& e : SoundBank::Catalogue()) {
        const std::vector<float>& s = SoundBank::Get(e.name)->Samples();
        EXPECT_LE(std::fabs(Loudness::DcOffset(s, 1)), 0.005f) << e.name;
        // At most -1 dBFS, well below the 16-bit limit.
        EXPECT_LE(Loudness::Peak(s), 0.9f) << e.name;
        // Still a sound, not levelled into silence.
        EXPECT_GT(Loudness::Peak(s), 0.05f) << e.name;
        // It ends on silence: a stolen source does not click.
        EXPECT_EQ(s.back(), 0.0f) << e.name;
    }
}

// The meter itself, against the figures a K-weighted meter gives by definition: a 997 Hz sine
// at full scale in one channel reads -3.01 LUFS; 20 dB down reads 20 LU less; the high shelf
// lifts a 5 kHz tone by about 3.3 dB against 1 kHz (+4 dB against +0.7); a gated quiet tail does
// not pull the integrated figure down.
TEST_F(SoundLevelsTest, TheMeterReadsKnownSignalsAsAK_WeightedMeterDoes) {
    auto tone = [](float hz, float amplitude, float seconds) {
        std::vector<float> s(static_cast<std::size_t>(seconds * Synth::kRate));
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * i / Synth::kRate);
        return s;
    };
    const auto full = Loudness::Measure(tone(997.0f, 1.0f, 5.0f), 1, Synth::kRate);
    EXPECT_NEAR(full.integrated, -3.01f, 0.1f);
    EXPECT_NEAR(full.maxMomentary, -3.01f, 0.1f);
    EXPECT_NEAR(full.maxShortTerm, -3.01f, 0.1f);
    const auto quiet = Loudness::Measure(tone(997.0f, 0.1f, 5.0f), 1, Synth::kRate);
    EXPECT_NEAR(quiet.integrated, -23.01f, 0.1f);
    const float high = Loudness::Measure(tone(5000.0f, 0.5f, 2.0f), 1, Synth::kRate).integrated;
    const float mid = Loudness::Measure(tone(1000.0f, 0.5f, 2.0f), 1, Synth::kRate).integrated;
    EXPECT_NEAR(high - mid, 3.3f, 0.3f);
    std::vector<float> withTail = tone(997.0f, 0.5f, 4.0f);
    withTail.resize(withTail.size() + 10 * Synth::kRate, 0.0f);  // 10 s of near silence
    for (std::size_t i = 4 * Synth::kRate; i < withTail.size(); ++i) withTail[i] = 1e-5f;
    EXPECT_NEAR(Loudness::Measure(withTail, 1, Synth::kRate).integrated,
                Loudness::Measure(tone(997.0f, 0.5f, 4.0f), 1, Synth::kRate).integrated, 0.2f);
    // Stereo sums the channels' power: the same tone in both reads 3 dB louder.
    std::vector<float> mono = tone(997.0f, 0.25f, 3.0f), stereo;
    for (float v : mono) stereo.insert(stereo.end(), {v, v});
    EXPECT_NEAR(Loudness::Measure(stereo, 2, Synth::kRate).integrated -
                    Loudness::Measure(mono, 1, Synth::kRate).integrated,
                3.01f, 0.05f);
}

TEST_F(SoundLevelsTest, TheLimiterHoldsPeaksWithoutClippingAndTheOffsetFilterCentres) {
    // A square wave with a click far above the ceiling, riding on an offset.
    Synth::Buffer b(Synth::kRate / 2);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = 0.3f + ((i / 50) % 2 ? 0.4f : -0.4f);
    b[10000] = 3.0f;
    Synth::RemoveDc(b);
    EXPECT_LE(std::fabs(Loudness::DcOffset(b, 1)), 1e-4f);
    Synth::Limit(b, 0.5f);
    EXPECT_LE(Loudness::Peak(b), 0.5f + 1e-5f);
    // Far from the click the wave keeps its level: the gain came back.
    EXPECT_GT(std::fabs(b[20000]), 0.3f);
}

}  // namespace
