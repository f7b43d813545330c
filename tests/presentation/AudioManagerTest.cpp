/*
 * Drives the sound service through its static calls and checks what reached the audio sources and
 * the playback history. Service builds a blueprint with synthetic clips of known lengths, the
 * fixture's Make instantiates it, and the tests then read the source lists of the returned manager
 * or the clip names gathered by PlayedClips. Stored settings have to be written before Make, and
 * time passes only where a test runs frames, so cues fired back to back overlap completely.
 */
#include "support/KorvaneTest.h"

#include "presentation/AudioManager.h"

#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace {

using Korvane::AudioManager;

engine::AudioClipPtr Clip(const std::string& name, float seconds) {
    // At 100 mono samples a second, the sample count sets the length: 0.5 seconds makes 50
    // samples, 3 seconds 300.
    return engine::AudioClip::FromSamples(name, std::vector<float>(seconds * 100, 0.5f), 1, 100);
}

// A service as a scene lays it out, with clips of known lengths.
engine::Blueprint Service(float klaxon = 2.0f) {
    // The klaxon length is captured by value because the lambda runs at Instantiate, after Service
    // has returned. The hover clip is left unassigned, which the silent cue test relies on.
    return {"AudioManager", [klaxon](engine::Object& root) {
                root.AddComponent<engine::AudioListener>();
                auto& am = root.AddComponent<AudioManager>();
                am.clipFF = Clip("ff", 3.0f);
                am.invalidAction = Clip("invalid", 1.0f);
                am.popUpMenu = Clip("popup", 1.0f);
                am.unitMoving1 = Clip("move1", 0.5f);
                am.unitMoving2 = Clip("move2", 0.5f);
                am.battleKlaxon = Clip("klaxon", klaxon);
                am.battle = Clip("jingle", 2.0f);
                am.shieldHit = Clip("shield", 1.0f);
            }};
}

class AudioManagerTest : public KorvaneTest {
protected:
    // Instance() is dereferenced straight away, so the service must have registered itself by the
    // time Instantiate returns.
    AudioManager& Make(float klaxon = 2.0f) {
        engine::Object::Instantiate(Service(klaxon));
        return *AudioManager::Instance();
    }
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> out;
        for (const auto& p : engine::Audio::History()) out.push_back(p.clip);
        return out;
    }
};

TEST_F(AudioManagerTest, CreatesItsSourcesWithTheirVolumesAndReadsTheStoredInterfaceVolume) {
    engine::Settings::SetFloat("UIVolume", 0.3f);
    AudioManager& am = Make();
    ASSERT_EQ(am.audioSourceList.size(), 20u);
    ASSERT_EQ(am.uiAudioSourceList.size(), 5u);
    EXPECT_EQ(am.audioSourceList[0]->GetObject().Name(), "AudioSource1");
    EXPECT_EQ(am.audioSourceList[19]->GetObject().Name(), "AudioSource20");
    EXPECT_EQ(am.uiAudioSourceList[4]->GetObject().Name(), "AudioSourceUI5");
    EXPECT_EQ(am.ffSource->GetObject().Name(), "AudioSourceFF");
    EXPECT_FALSE(am.audioSourceList[3]->IgnoreListenerVolume());
    EXPECT_TRUE(am.uiAudioSourceList[2]->IgnoreListenerVolume());
    EXPECT_FLOAT_EQ(am.uiAudioSourceList[2]->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(AudioManager::GetUIVolume(), 0.3f);
    EXPECT_TRUE(am.GetObject().IsPersistent());
}

TEST_F(AudioManagerTest, ADamagedStoredVolumeReadsAsTheDefault) {
    engine::Settings::SetFloat("UIVolume", 7.5f);
    Make();
    EXPECT_FLOAT_EQ(AudioManager::GetUIVolume(), 0.5f);
    // Still one warning after GetUIVolume has been called too.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "UIVolume"), 1);
}

TEST_F(AudioManagerTest, AFullGeneralPoolCutsSourceZero) {
    AudioManager& am = Make();
    // No frame runs in this loop, so none of the ten-second clips can end and all twenty sources
    // stay busy.
    for (int i = 0; i < 20; ++i)
        AudioManager::PlaySound(Clip("long" + std::to_string(i), 10.0f), {1, 2, 3});
    for (const auto& s : am.audioSourceList) EXPECT_TRUE(s->IsPlaying());
    AudioManager::PlaySound(Clip("extra", 10.0f), {4, 5, 6});
    EXPECT_EQ(am.audioSourceList[0]->Clip()->Name(), "extra");
    EXPECT_EQ(am.audioSourceList[0]->GetTransform().Position(), glm::vec3(4, 5, 6));
    EXPECT_EQ(am.audioSourceList[1]->Clip()->Name(), "long1");
    EXPECT_TRUE(am.audioSourceList[19]->IsPlaying());
}

TEST_F(AudioManagerTest, ASixthInterfaceCueRestartsSourceZeroAndAFreedSourceIsTakenFirst) {
    AudioManager& am = Make();
    for (int i = 0; i < 5; ++i) AudioManager::PlayPopUpMenu();
    AudioManager::PlayInvalidAction();
    EXPECT_EQ(am.uiAudioSourceList[0]->Clip()->Name(), "invalid");
    EXPECT_EQ(am.uiAudioSourceList[1]->Clip()->Name(), "popup");

    // Source 2 is now the only idle one. Restarting source 0 or moving on to source 1 would both
    // fail the check below.
    am.uiAudioSourceList[2]->Stop();
    AudioManager::PlayInvalidAction();
    EXPECT_EQ(am.uiAudioSourceList[2]->Clip()->Name(), "invalid");
}

TEST_F(AudioManagerTest, ACueWithoutAClipIsSilentAndNoServiceMeansNoSound) {
    // Called before Make, so the static calls have to cope with there being no instance.
    AudioManager::PlayInvalidAction();
    EXPECT_EQ(AudioManager::GetHoverButtonSound(), nullptr);
    AudioManager& am = Make();
    AudioManager::PlayHoverButton();  // no clip assigned
    EXPECT_TRUE(engine::Audio::History().empty());
    for (const auto& s : am.uiAudioSourceList) EXPECT_EQ(s->Clip(), nullptr);
}

TEST_F(AudioManagerTest, ASecondServiceRemovesItselfAndTheFirstSurvivesSceneLoads) {
    engine::World::RegisterScene("Next", [] { engine::Object::Instantiate(Service()); });
    AudioManager& first = Make();
    AudioManager::SetUIVolume(0.2f);
    engine::World::LoadScene("Next");
    // Frames must run before the count, so that the scene load and the second service's removal
    // have taken effect.
    RunFor(0.2f);
    EXPECT_EQ(AudioManager::Instance(), &first);
    int services = 0;
    for (engine::Object* root : engine::World::RootObjects())
        if (root->Name() == "AudioManager") ++services;
    EXPECT_EQ(services, 1);
    AudioManager::PlayInvalidAction();
    EXPECT_FLOAT_EQ(first.uiAudioSourceList[0]->Volume(), 0.2f);
    EXPECT_TRUE(first.uiAudioSourceList[0]->IsPlaying());
}

TEST_F(AudioManagerTest, MovementCuesAlternate) {
    Make();
    // The third call shows the pair wrapping round to the first clip.
    for (int i = 0; i < 3; ++i) AudioManager::PlayUnitMoving();
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"move1", "move2", "move1"}));
}

TEST_F(AudioManagerTest, TheBattleJingleFollowsHalfASecondBeforeTheKlaxonEnds) {
    struct Case {
        float klaxon;
        float jingleAfter;
    };
    // A 2 second klaxon gives 2.0 - 0.5 = 1.5. For 0.4 the result would be -0.1, so the jingle is
    // expected one 60 Hz frame later instead.
    for (const Case& c : {Case{2.0f, 1.5f}, Case{0.4f, 1.0f / 60.0f}}) {
        // SetUp runs once per test, not per case. History kept from the first case would break the
        // second one's check that only the klaxon has played.
        engine::World::Clear();
        AudioManager::ResetClassWide();
        engine::Audio::ClearHistory();
        Make(c.klaxon);
        AudioManager::PlayBattleStart();
        EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"klaxon"}));
        EXPECT_TRUE(RunUntil([&] { return PlayedClips().size() == 2; }, 5.0f));
        EXPECT_EQ(PlayedClips().back(), "jingle");
        const auto& h = engine::Audio::History();
        // The tolerance is slightly more than one frame at 60 Hz, about 0.0167 seconds.
        EXPECT_NEAR(h[1].realTime - h[0].realTime, c.jingleAfter, 0.02) << c.klaxon;
    }
}

TEST_F(AudioManagerTest, FastForwardIsSilentJustAfterASceneLoadThenPlaysOnAndOff) {
    AudioManager& am = Make();
    AudioManager::PlayFFOnSound();
    EXPECT_TRUE(engine::Audio::History().empty());
    // Long enough to outlast the quiet spell after the load.
    RunFor(1.1f);
    AudioManager::PlayFFOnSound();
    ASSERT_EQ(engine::Audio::History().size(), 1u);
    EXPECT_FLOAT_EQ(engine::Audio::History().back().pitch, 0.75f);
    EXPECT_FLOAT_EQ(engine::Audio::History().back().offset, 0.0f);
    AudioManager::PlayFFOffSound();
    // A negative pitch plays the clip backwards, so it starts 2.5 seconds into the 3 second clip
    // rather than at 0.
    EXPECT_FLOAT_EQ(engine::Audio::History().back().pitch, -1.0f);
    EXPECT_FLOAT_EQ(engine::Audio::History().back().offset, 2.5f);
    EXPECT_TRUE(am.ffSource->IsPlaying());
}

TEST_F(AudioManagerTest, InterfaceAndEffectsVolumesAreIndependent) {
    AudioManager& am = Make();
    AudioManager::SetUIVolume(0.0f);
    AudioManager::PlayInvalidAction();
    AudioManager::PlayShieldHit({5, 5, 5});
    EXPECT_FLOAT_EQ(am.uiAudioSourceList[0]->EffectiveGain(), 0.0f);
    EXPECT_FLOAT_EQ(am.audioSourceList[0]->EffectiveGain(), 1.0f);
    // The point given to PlayShieldHit does not place the source, unlike the one given to
    // PlaySound.
    EXPECT_EQ(am.audioSourceList[0]->GetTransform().Position(), glm::vec3(0.0f));

    AudioManager::SetUIVolume(0.6f);
    engine::AudioListener::SetVolume(0.0f);
    EXPECT_FLOAT_EQ(am.uiAudioSourceList[0]->EffectiveGain(), 0.6f);
    EXPECT_FLOAT_EQ(am.audioSourceList[0]->EffectiveGain(), 0.0f);

    // Interface sources ignore the listener's volume, but switching the listener off silences them
    // as well; switching it on restores 0.6.
    AudioManager::TurnOffListener();
    EXPECT_FLOAT_EQ(am.uiAudioSourceList[0]->EffectiveGain(), 0.0f);
    AudioManager::TurnOnListener();
    EXPECT_FLOAT_EQ(am.uiAudioSourceList[0]->EffectiveGain(), 0.6f);
}

}  // namespace
