#include "support/KorvaneTest.h"

#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cmath>

namespace {

// A stream that counts its frames as samples (frame n reads n / 32768 in both channels) and
// how many streams were opened.
struct Ramp : engine::AudioStream {
    explicit Ramp(std::int64_t frames) : frames(frames) {}
    int Read(float* out, int n) override {
        const int k = static_cast<int>(std::min<std::int64_t>(n, frames - at));
        for (int i = 0; i < k; ++i) out[2 * i] = out[2 * i + 1] = (at + i) / 32768.0f;
        at += k;
        return k;
    }
    std::int64_t frames, at = 0;
};

class ClipReaderTest : public KorvaneTest {
protected:
    engine::AudioClipPtr Make(std::int64_t frames, std::int64_t streamFrames, float head) {
        return engine::AudioClip::Streamed(
            "ramp", frames, 2, 1000,
            [this, streamFrames] {
                ++opened;
                return std::make_unique<Ramp>(streamFrames);
            },
            head);
    }
    std::atomic<int> opened{0};
};

std::int16_t At(std::int64_t frame) {
    return static_cast<std::int16_t>(std::lrint(frame / 32768.0f * 32767.0f));
}

TEST_F(ClipReaderTest, AStreamedClipKeepsOnlyItsHeadAndEveryReaderSharesIt) {
    const engine::AudioClipPtr clip = Make(5000, 5000, 1.5f);
    EXPECT_TRUE(clip->IsStreamed());
    EXPECT_TRUE(clip->Samples().empty());
    EXPECT_FALSE(clip->IsHeadReady());
    clip->PrepareHead();
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(clip->Head().size(), 3000u);
    EXPECT_EQ(clip->Head()[2 * 1499], At(1499));

    // Two readers (two sources playing the track) read the one head; without leave to render
    // they stop where it ends.
    engine::ClipReader a(clip, 0, false), b(clip, 1000, false);
    std::vector<std::int16_t> out(2 * 4000);
    EXPECT_EQ(a.Read(out.data(), 4000, false), 1500);
    EXPECT_EQ(b.Read(out.data(), 4000, false), 500);
    EXPECT_EQ(out[0], At(1000));
    EXPECT_EQ(opened, 1);
    // Past the head each reader renders on from a stream of its own, brought up to its place.
    EXPECT_EQ(a.Read(out.data(), 4000), 3500);
    EXPECT_EQ(out[0], At(1500));
    EXPECT_EQ(out[2 * 3499 + 1], At(4999));
    EXPECT_TRUE(a.AtEnd());
    EXPECT_EQ(a.Read(out.data(), 10), 0);
    EXPECT_EQ(opened, 2);
}

TEST_F(ClipReaderTest, ALoopingReaderWrapsAndAShortStreamEndsInSilence) {
    const engine::AudioClipPtr clip = Make(3000, 2500, 1.0f);
    engine::ClipReader r(clip, 2900, true);
    std::vector<std::int16_t> out(2 * 1200);
    ASSERT_EQ(r.Read(out.data(), 1200), 1200);
    // Frames 2500..2999 were beyond the stream: silence, then the head from frame 0 again.
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2 * 100], At(0));
    EXPECT_EQ(out[2 * 1199], At(1099));
    EXPECT_FALSE(r.AtEnd());
    EXPECT_EQ(r.Position(), 1100);
}

TEST_F(ClipReaderTest, AReaderOverSamplesInMemoryGivesThemAs16Bit) {
    const auto clip = engine::AudioClip::FromSamples("pair", {0.5f, -0.5f, 1.5f, -2.0f}, 2, 1000);
    engine::ClipReader r(clip, 0, false);
    std::int16_t out[4];
    ASSERT_EQ(r.Read(out, 8), 2);
    EXPECT_EQ(out[0], 16384);
    EXPECT_EQ(out[1], -16384);
    EXPECT_EQ(out[2], 32767);
    EXPECT_EQ(out[3], -32767);
    // And the WAV of a streamed clip reads it through in the same way.
    const engine::AudioClipPtr ramp = Make(100, 100, 0.05f);
    const std::vector<std::uint8_t> wav = ramp->EncodeWav();
    ASSERT_EQ(wav.size(), 44u + 100u * 2u * 2u);
    const auto sample = [&](int frame) {
        return static_cast<std::int16_t>(wav[44 + frame * 4] | wav[45 + frame * 4] << 8);
    };
    EXPECT_EQ(sample(10), At(10));
    EXPECT_EQ(sample(99), At(99));
}

}  // namespace
