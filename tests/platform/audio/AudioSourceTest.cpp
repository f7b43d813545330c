/*
 * Checks an audio source through play, reverse pitch, looping, gain and deactivation, with a
 * listener and a source made afresh for each test. Started sounds are read back from
 * Audio::History, and RunFor moves on the time by which playback advances and ends. The last test
 * goes to a real OpenAL device on the null driver instead, and closes it again at its end.
 */
#include "support/KorvaneTest.h"

#include "platform/Object.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

#include <cstdlib>

namespace {

// The clip is mono at a constant level; at the default rate of 1000, 1.0 s becomes 1000 samples.
engine::AudioClipPtr Clip(const char* name, float seconds, int rate = 1000) {
    return engine::AudioClip::FromSamples(name, std::vector<float>(seconds * rate, 0.25f), 1, rate);
}

class AudioSourceTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        // Gain is zero without an enabled listener, so one exists before any test plays.
        engine::Object& ear = engine::Object::Create("Ear");
        listener = &ear.AddComponent<engine::AudioListener>();
        source = &engine::Object::Create("Speaker").AddComponent<engine::AudioSource>();
    }
    engine::AudioListener* listener = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRunsForTheClipLengthOnTheRecorderClock) {
    source->SetClip(Clip("beep", 1.0f));
    source->Play();
    ASSERT_EQ(engine::Audio::History().size(), 1u);
    EXPECT_EQ(engine::Audio::History().back().clip, "beep");
    EXPECT_EQ(engine::Audio::History().back().source, "Speaker");
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.5f);
    EXPECT_NEAR(source->Time(), 0.5f, 0.02f);
    EXPECT_TRUE(source->IsPlaying());
    // 0.5 s and 0.6 s add up to 1.1 s, past the end of the 1.0 s clip.
    RunFor(0.6f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, NegativePitchPlaysBackwardsFromTheEndOrTheSetTime) {
    source->SetClip(Clip("whirr", 2.0f));
    source->SetPitch(-1.0f);
    source->Play();
    // With no time set, reverse playback starts at the clip's end, 2.0 s, and reaches 1.5 s after
    // half a second.
    EXPECT_FLOAT_EQ(engine::Audio::History().back().offset, 2.0f);
    RunFor(0.5f);
    EXPECT_NEAR(source->Time(), 1.5f, 0.02f);

    // Backwards from 0.4 s, 0.3 s of playing leaves 0.1 s; the next 0.2 s crosses the start and
    // ends the sound.
    source->SetTime(0.4f);
    source->Play();
    EXPECT_FLOAT_EQ(engine::Audio::History().back().offset, 0.4f);
    RunFor(0.3f);
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.2f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndStopEndsIt) {
    source->SetClip(Clip("hum", 0.2f));
    source->SetLoop(true);
    source->Play();
    // Five times the clip's length, so it must have wrapped.
    RunFor(1.0f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, GainFollowsMasterVolumeUnlessIgnoredAndNeedsAListener) {
    source->SetVolume(0.8f);
    // The master volume is static, not a property of this listener: 0.8 * 0.5 gives 0.4.
    engine::AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(source->EffectiveGain(), 0.4f);
    source->SetIgnoreListenerVolume(true);
    EXPECT_FLOAT_EQ(source->EffectiveGain(), 0.8f);
    listener->SetEnabled(false);
    EXPECT_FLOAT_EQ(source->EffectiveGain(), 0.0f);
    listener->SetEnabled(true);
    EXPECT_FLOAT_EQ(source->EffectiveGain(), 0.8f);
    // Volumes above 1 are clamped when set.
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSoundAndNoClipPlaysNothing) {
    source->Play();
    EXPECT_TRUE(engine::Audio::History().empty());
    source->SetClip(Clip("beep", 1.0f));
    source->Play();
    source->GetObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

// The real backend, on OpenAL Soft's output-less driver: the same calls reach a device.
TEST_F(AudioSourceTest, OpenALPlaysOnADeviceAndAMissingDeviceMeansSilenceWithOneWarning) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    EXPECT_FALSE(engine::Audio::Init(false, "no such sound card"));
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "No audio device"), 1);
    EXPECT_FALSE(engine::Audio::HasDevice());

    if (!engine::Audio::Init(false)) GTEST_SKIP() << "this OpenAL has no null driver";
    auto clip = engine::AudioClip::FromSamples("tone", std::vector<float>(44100, 0.1f), 1, 44100);
    source->SetClip(clip);
    source->SetTime(0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The device plays in real time, hence the wide tolerance.
    EXPECT_NEAR(source->Time(), 0.5f, 0.25f);
    source->SetPitch(-1.0f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    engine::Audio::Shutdown();
    EXPECT_FALSE(engine::Audio::HasDevice());
}

}  // namespace
