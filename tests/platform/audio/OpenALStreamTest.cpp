#include "support/KorvaneTest.h"

#include "platform/Object.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace {

// A tone that counts how far it has been read.
struct Tone : engine::AudioStream {
    int Read(float* out, int n) override {
        for (int i = 0; i < n; ++i)
            out[2 * i] = out[2 * i + 1] = 0.1f * std::sin(0.05f * static_cast<float>(at + i));
        at += n;
        return n;
    }
    std::int64_t at = 0;
};

// Streamed playback through OpenAL Soft's silent output, which plays in real time without a
// sound card: the voice starts from the head at once, the feeder renders the rest ahead, the
// position follows the playback, and the voice ends with the clip.
class OpenALStreamTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 0);
        if (!engine::Audio::Init(false)) GTEST_SKIP() << "OpenAL's silent output is not there";
        engine::Object::Create("Ear").AddComponent<engine::AudioListener>();
    }
    void TearDown() override {
        engine::Audio::Shutdown();
        KorvaneTest::TearDown();
    }
};

TEST_F(OpenALStreamTest, AStreamedClipPlaysThroughFromItsHeadOnTwoSourcesAtOnce) {
    const auto clip = engine::AudioClip::Streamed(
        "tone", 44100 * 2, 2, 44100, [] { return std::make_unique<Tone>(); }, 0.3f);
    clip->PrepareHead();
    auto& a = engine::Object::Create("A").AddComponent<engine::AudioSource>();
    auto& b = engine::Object::Create("B").AddComponent<engine::AudioSource>();
    a.SetClip(clip);
    b.SetClip(clip);
    a.Play();
    b.SetTime(1.0f);
    b.Play();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // Well past the 0.3 s head: the rest came from the feeder.
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_GT(a.Time(), 0.4f);
    EXPECT_LT(a.Time(), 1.2f);
    EXPECT_GT(b.Time(), 1.4f);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (a.IsPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FALSE(b.IsPlaying());
    // Stopped and started again, it plays from the start.
    a.Play();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_LT(a.Time(), 0.3f);
    a.Stop();
    EXPECT_FALSE(a.IsPlaying());
}

}  // namespace

namespace {

// Opening the device turns the library's own log off, unless the user set its level.
TEST_F(KorvaneTest, OpeningTheDeviceQuietsTheLibraryLogUnlessTheUserSetIt) {
    const char* before = std::getenv("ALSOFT_LOGLEVEL");
    const std::string saved = before ? before : "";
    setenv("ALSOFT_DRIVERS", "null", 0);
    unsetenv("ALSOFT_LOGLEVEL");
    engine::Audio::Init(false);
    ASSERT_NE(std::getenv("ALSOFT_LOGLEVEL"), nullptr);
    EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "0");
    setenv("ALSOFT_LOGLEVEL", "3", 1);
    engine::Audio::Init(false);
    EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "3");
    engine::Audio::Shutdown();
    if (before)
        setenv("ALSOFT_LOGLEVEL", saved.c_str(), 1);
    else
        unsetenv("ALSOFT_LOGLEVEL");
}

}  // namespace
