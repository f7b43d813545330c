/*
 * Plays short synthetic tracks through a MusicPlayer and checks which of its three sources sounds,
 * with what clip and how loud. Make spawns a configured player and steps it until the start-up
 * track runs; the tests then request modes through the static calls and let time pass. A new track
 * goes to the next source in turn while the old one fades on its own, so a position in Playing's
 * result tells which hand-over has happened. The static calls act on the current player, and one
 * test makes them before there is one.
 */
#include "support/KorvaneTest.h"

#include "presentation/MusicPlayer.h"

#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace {

using Korvane::MusicPlayer;
using Mode = MusicPlayer::_Mode;

engine::AudioClipPtr Track(const std::string& name, float seconds) {
    // One channel at 50 samples a second keeps the clips small: a 20 s track is 1000 samples.
    return engine::AudioClip::FromSamples(name, std::vector<float>(seconds * 50, 0.5f), 1, 50);
}

class MusicPlayerTest : public KorvaneTest {
protected:
    MusicPlayer& Make(Mode start, bool shuffle = false, float idleLength = 30.0f,
                      float battleLength = 30.0f) {
        engine::Object& o = engine::Object::Create("Music");
        o.AddComponent<engine::AudioListener>();
        engine::Blueprint bp{"MusicPlayer", [=](engine::Object& root) {
                                 auto& mp = root.AddComponent<MusicPlayer>();
                                 // The mode and the tracks are set while the object is being
                                 // built, because the first frame already picks the start-up track
                                 // from them.
                                 mp.mode = start;
                                 mp.shuffle = shuffle;
                                 mp.music_Menu = Track("menu", 20.0f);
                                 mp.musicList = {Track("idle0", idleLength),
                                                 Track("idle1", idleLength),
                                                 Track("idle2", idleLength)};
                                 mp.musicList_Battle = {Track("battle0", battleLength),
                                                        Track("battle1", battleLength)};
                             }};
        MusicPlayer& mp = *engine::Object::Instantiate(bp).GetComponent<MusicPlayer>();
        // The first frame makes the sources and asks for the start-up track, which starts three
        // frames later.
        Frames(4);
        return mp;
    }
    // What each of the three sources plays, "" when silent.
    static std::vector<std::string> Playing(const MusicPlayer& mp) {
        std::vector<std::string> out;
        for (const auto& s : mp.musicSource)
            out.push_back(s->IsPlaying() && s->Clip() ? s->Clip()->Name() : "");
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
};

TEST_F(MusicPlayerTest, BattleToIdleFadesTheBattleTrackAtOnceAndStartsIdleThreeFramesLater) {
    MusicPlayer& mp = Make(Mode::Idle);
    RunFor(3.0f);
    MusicPlayer::Battle();
    Frames(4);
    RunFor(3.0f);
    ASSERT_EQ(Playing(mp), (std::vector<std::string>{"", "battle0", ""}));
    const float full = mp.musicSource[1]->Volume();
    EXPECT_NEAR(full, 0.5f, 0.01f);

    MusicPlayer::Idle();
    Step();
    Step();
    EXPECT_LT(mp.musicSource[1]->Volume(), full);  // fading from the frame after the request
    EXPECT_EQ(Playing(mp)[2], "");
    Step();
    // The expected names fit one position shared by both lists, advanced and then wrapped to the
    // list in use: idle1 is 1, battle0 is 2 wrapped by two tracks to 0, and the next idle track is
    // 1 again.
    EXPECT_EQ(Playing(mp)[2], "idle1");  // the sequential choice, on the next source
    EXPECT_EQ(mp.mode, Mode::Idle);
    RunFor(2.1f);
    EXPECT_EQ(Playing(mp), (std::vector<std::string>{"", "", "idle1"}));
    EXPECT_NEAR(mp.musicSource[2]->Volume(), 0.5f, 0.01f);
}

TEST_F(MusicPlayerTest, ABattleTrackHandsOverToItselfAndAnIdleTrackToTheNextOne) {
    MusicPlayer& mp = Make(Mode::Idle, false, 8.0f, 8.0f);
    EXPECT_EQ(Playing(mp)[0], "idle1");
    // Four seconds before the end the next idle track takes over, wrapping through the list.
    RunFor(4.2f);
    EXPECT_EQ(Playing(mp)[1], "idle2");
    // An 8 s track hands over 4 s after it starts, so the second hand-over comes about 8 s in, and
    // this run ends at 8.2 s. The next request then wraps round to source 0.
    RunFor(4.0f);
    EXPECT_EQ(Playing(mp)[2], "idle0");

    MusicPlayer::Battle();
    RunFor(0.1f);
    const std::string battle = Playing(mp)[0];
    EXPECT_EQ(battle, "battle1");
    RunFor(4.2f);
    EXPECT_EQ(Playing(mp)[1], battle);
}

TEST_F(MusicPlayerTest, TheMenuTrackPlaysOnIntoTheCampaignUntilItsHandOver) {
    MusicPlayer& mp = Make(Mode::Menu);
    EXPECT_EQ(Playing(mp)[0], "menu");
    MusicPlayer::Idle();
    // The 20 s menu track hands over at 16 s: 15 s is still before that, and the further 1.2 s
    // passes it.
    RunFor(15.0f);
    EXPECT_EQ(Playing(mp)[0], "menu");
    EXPECT_EQ(Playing(mp)[1], "");
    RunFor(1.2f);
    EXPECT_EQ(Playing(mp)[1], "idle1");
}

TEST_F(MusicPlayerTest, AnInterruptedFadeInFadesOutFromTheFullVolume) {
    MusicPlayer& mp = Make(Mode::Idle);
    RunFor(0.5f);
    ASSERT_LT(mp.musicSource[0]->Volume(), 0.2f);
    MusicPlayer::Battle();
    Step();
    // The fade-in had not reached 0.2 a step earlier, so 0.5 here shows that the fade-out starts
    // from the full volume and not from the level reached.
    EXPECT_FLOAT_EQ(mp.musicSource[0]->Volume(), 0.5f);
}

TEST_F(MusicPlayerTest, VolumeReachesEverySourceAndIsZeroWithoutAPlayer) {
    EXPECT_FLOAT_EQ(MusicPlayer::GetVolume(), 0.0f);
    MusicPlayer::SetVolume(0.9f);
    // Stored before Make so that the new player picks it up; reading 0.7 afterwards also shows
    // that the 0.9 set without a player did not carry over.
    engine::Settings::SetFloat("MusicVolume", 0.7f);
    MusicPlayer& mp = Make(Mode::Battle);
    EXPECT_FLOAT_EQ(MusicPlayer::GetVolume(), 0.7f);
    EXPECT_EQ(Playing(mp), (std::vector<std::string>{"", "", ""}));
    MusicPlayer::SetVolume(0.25f);
    for (const auto& s : mp.musicSource) {
        EXPECT_FLOAT_EQ(s->Volume(), 0.25f);
        EXPECT_TRUE(s->IgnoreListenerVolume());
    }
}

TEST_F(MusicPlayerTest, AModeWithNoTracksStaysSilent) {
    engine::Blueprint bp{"MusicPlayer", [](engine::Object& root) {
                             root.AddComponent<MusicPlayer>().mode = Mode::Idle;
                         }};
    MusicPlayer& mp = *engine::Object::Instantiate(bp).GetComponent<MusicPlayer>();
    RunFor(1.0f);
    MusicPlayer::Battle();
    RunFor(1.0f);
    EXPECT_EQ(Playing(mp), (std::vector<std::string>{"", "", ""}));
    // One warning comes from the start-up request for Idle and one from the Battle request; a
    // request repeated every frame would log many more.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "no track"), 2);
}

}  // namespace
