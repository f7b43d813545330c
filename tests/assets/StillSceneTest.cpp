// Still scenes of the game present nothing: a paused star map and a battle waiting on the
// player's turn draw their first frame and then none, until something a player could see
// moves. A frame drawn when none should be says what in it differs from the one before.
#include "assets/GameSceneBuilder.h"
#include "assets/models/StarMapBackdrops.h"

#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "presentation/TorsoRandomRotate.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSave.h"
#include "save/SaveLoad.h"
#include "starmap/MapBGManager.h"
#include "starmap/MapBGScrolling.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "starmap/StarMapFixture.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/units/Unit.h"
#include "ui/campaign/UIMessage.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITutorial.h"

#include "platform/Digest.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/RecordingDevice.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/FreshProgram.h"
#include "support/KorvaneTest.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace Korvane {
namespace {

constexpr float kFrame = 0.02f;

std::string PathOf(const engine::Object& o) {
    std::string path = o.Name();
    for (const engine::Transform* t = o.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetObject().Name() + "/" + path;
    return path;
}

// What each renderer hands the frame, field by field, so that a frame that differs from the
// one before says what in it moved.
using Snapshot = std::map<std::string, std::string>;

Snapshot Snap() {
    engine::FramePlan plan;
    engine::FramePlanner::Build(plan);
    Snapshot out;
    for (std::size_t p = 0; p < plan.passes.size(); ++p) {
        const engine::CameraPass& pass = plan.passes[p];
        {
            engine::Digest d;
            d.Add(pass.view);
            d.Add(pass.projection);
            d.Add(pass.background);
            d.Add(pass.shadowViewProj);
            out["pass " + std::to_string(p) + " camera " + PathOf(pass.camera->GetObject()) +
                (pass.target ? " (to a texture)" : "")] = std::to_string(d.value);
        }
        // Items are named by their renderer and the how-manieth of its items they are, so
        // that a change in the order the pass sorts them into does not read as a change.
        std::map<std::string, int> seen;
        for (const auto* items : {&pass.list.opaque, &pass.list.transparent}) {
            for (const engine::DrawItem& item : *items) {
                std::ostringstream key, value;
                const std::string path = "pass " + std::to_string(p) + " " +
                                         (item.renderer ? PathOf(item.renderer->GetObject()) : "?");
                key << path << " #" << seen[path]++;
                engine::Digest model, verts, tex;
                model.Add(item.model);
                if (!item.mesh && item.indexCount > 0) {
                    for (std::uint32_t i = item.firstIndex; i < item.firstIndex + item.indexCount;
                         ++i)
                        verts.Add(pass.list.vertices[pass.list.indices[i]]);
                }
                if (const engine::Texture* t =
                        item.texture ? item.texture : item.material->MainTexture().get())
                    t->AddTo(tex);
                value << "model " << model.value << " material " << item.material->Stamp()
                      << " mesh " << (item.mesh ? item.mesh->Version() : 0) << " vertices "
                      << verts.value << " texture " << tex.value;
                out[key.str()] = value.str();
            }
        }
    }
    out["interface"] = std::to_string(engine::UiSystem::OverlayDigest());
    int g = 0;
    engine::UiSystem::ForEachGraphic([&](const engine::UiVisit& v) {
        engine::Digest d;
        d.Add(v.graphic.Color());
        d.Add(v.alpha);
        if (v.local) d.Add(*v.local);
        d.Add(v.graphic.GetTransform().WorldMatrix());
        std::ostringstream value;
        value.precision(9);
        const glm::mat4& w = v.graphic.GetTransform().WorldMatrix();
        const glm::vec4 c = v.graphic.Color();
        value << "at " << w[3].x << "," << w[3].y << " alpha " << v.alpha << " colour " << c.r
              << "," << c.g << "," << c.b << "," << c.a;
        if (const auto* t = dynamic_cast<const engine::Text*>(&v.graphic))
            value << " text " << t->GetText().substr(0, 20);
        value << " quads " << v.graphic.QuadsStamp();
        if (v.local)
            value << " rect " << v.local->x << "," << v.local->y << "," << v.local->width << ","
                  << v.local->height;
        if (v.clip)
            value << " clip " << v.clip->x << "," << v.clip->y << "," << v.clip->width << ","
                  << v.clip->height;
        out["ui " + PathOf(v.graphic.GetObject()) + " #" + std::to_string(g++)] = value.str();
    });
    return out;
}

std::string Differences(const Snapshot& a, const Snapshot& b) {
    std::string out;
    for (const auto& [k, v] : a) {
        const auto it = b.find(k);
        if (it == b.end())
            out += "  gone: " + k + "\n";
        else if (it->second != v)
            out += "  changed: " + k + "  (" + v + " -> " + it->second + ")\n";
    }
    for (const auto& [k, v] : b)
        if (!a.count(k)) out += "  new: " + k + "\n";
    return out;
}

class StillSceneTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        // The frames are drawn as the game draws them: only when they changed.
        engine::HeadlessPlatform::Install(false);
        engine::RecordingDevice::Current()->RecordDraws(true);
        engine::Time::SetFixedDeltaTime(kFrame);
    }

    // The player may give an order: the battle plays, on the player's turn, nothing moving.
    static bool Waiting() {
        return MainControl::IsBattleStarted() && GameControl::GetGamePhase() == _GamePhase::Play &&
               TurnControl::IsPlayerTurn() && TurnControl::ClearToProceed();
    }

    // Every torso sway, also those of the chassis templates the battle copies its mechs from.
    static void SwitchOffTheSways() {
        for (engine::Component* c : engine::World::AllComponents())
            if (auto* sway = dynamic_cast<TorsoRandomRotate*>(c)) sway->SetEnabled(false);
    }

    static engine::Transform& StripOfTheSector() {
        return *MapBGManager::instance->bgList.at(static_cast<std::size_t>(MapBGManager::bgIndex))
                    .Get();
    }

    // The frames a scrolling backdrop brings over `seconds`, nothing else moving, and the
    // pixels it moved across the screen; each frame drawn must differ from the one drawn
    // before in the backdrop's parts alone.
    struct Scroll {
        int drawn = 0;
        float pixels = 0.0f;
    };
    Scroll ScrollFrames(float seconds) {
        const engine::Camera& camera = *SMControl::GetCamera();
        const auto screenX = [&] {
            return camera.WorldToScreenPoint(StripOfTheSector().Position()).x;
        };
        const float x0 = screenX();
        Snapshot last = Snap();
        int drawn = 0;
        bool alone = true;
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Step(kFrame);
            if (!engine::Graphics::RenderChangedFrame()) continue;
            ++drawn;
            Snapshot now = Snap();
            std::istringstream lines(Differences(last, now));
            for (std::string line; std::getline(lines, line);)
                if (line.find("/Backdrop") == std::string::npos && alone) {
                    ADD_FAILURE() << "frame " << i << " differs in more than the backdrop:\n"
                                  << Differences(last, now);
                    alone = false;
                }
            last = std::move(now);
        }
        const float pixels = std::abs(screenX() - x0);
        std::printf("[ still    ] the backdrop moved %.1f pixels in %.0f s: %d frames drawn\n",
                    pixels, seconds, drawn);
        return {drawn, pixels};
    }

    // `seconds` of frames, each drawn as the game draws them: only if it changed (and a last
    // one once things came to rest).
    void DrawFor(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            Step(kFrame);
            engine::Graphics::RenderChangedFrame();
        }
    }

    // Frames of kFrame, each drawn only if it changed; how many were drawn.
    int Frames(int count) {
        int drawn = 0;
        for (int i = 0; i < count; ++i) {
            const Snapshot before = Snap();
            Step(kFrame);
            if (engine::Graphics::RenderChangedFrame()) {
                if (++drawn > 3) continue;
                ADD_FAILURE() << "frame " << i << " drawn; what differs:\n"
                              << Differences(before, Snap());
            }
        }
        return drawn;
    }
};

TEST_F(StillSceneTest, APausedStarMapPresentsNothingAfterItsFirstFrame) {
    // The pointer rests in the middle of the window, where the map's camera does not tilt.
    engine::Input::Queue(engine::InputEvent::MouseMove(
        {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f}));
    MainControl::startNewGame = true;
    GameSceneBuilder::Build();
    QuestManager::questList = {std::make_shared<FixedQuest>(6, 3, 3, 3, 3, 2)};
    QuestManager::questIndex = 0;
    ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, kFrame));
    // The mechs' icons are drawn at the start, a few frames each.
    ASSERT_TRUE(RunUntil([] { return KVUnitManager::IsMechIconSetup(); }, 10.0f, kFrame));
    Korvane_UI::UITutorial::showTutorial = false;
    Korvane_UI::UIStarmap::Show();
    RunFor(1.0f, kFrame);
    TimeControl::PauseGame();
    RunFor(1.0f, kFrame);

    // The particle setting switched off (the decorations are optional): the backdrop scrolls
    // whatever the clock does, and it is all that moves. A frame is drawn each time it moved a
    // pixel on the screen, and what differs from the picture drawn before is the backdrop alone.
    MapBGManager::enableParticleSystem = false;
    MapBGManager::UpdateParticleSystem();
    // Where the sector put it, and at both ends of where a sector's backdrop may be put.
    for (const float at : {StripOfTheSector().LocalPosition().x, 85.0f, -5.0f}) {
        SCOPED_TRACE(at);
        StripOfTheSector().SetLocalPosition({at, -1.0f, 0.0f});
        Step(kFrame);
        EXPECT_TRUE(engine::Graphics::RenderChangedFrame());
        const Scroll scroll = ScrollFrames(10.0f);
        EXPECT_GT(scroll.pixels, 20.0f) << "it scrolls about 3 pixels a second";
        EXPECT_NEAR(static_cast<float>(scroll.drawn), scroll.pixels, 2.0f) << "a frame a pixel";
    }

    // With its scroller switched off, nothing on the paused map moves.
    for (MapBGScrolling* s :
         MapBGManager::instance->GetObject().GetComponentsInChildren<MapBGScrolling>())
        s->SetEnabled(false);
    DrawFor(0.5f);
    EXPECT_EQ(Frames(100), 0);

    // The pointer moves over a location: its hover shows and the camera leans toward the
    // pointer, drawn as it goes; once the lean has settled, with the pointer resting over the
    // location, nothing is drawn again.
    const glm::vec3 over = SMControl::GetCamera()->WorldToScreenPoint(
        SMControl::GetLocation(2)->GetTransform().Position());
    engine::Input::Queue(engine::InputEvent::MouseMove({over.x, over.y}));
    Step(kFrame);
    EXPECT_TRUE(engine::Graphics::RenderChangedFrame());
    DrawFor(10.0f);  // the lean eases on by ever smaller steps for some seconds
    EXPECT_EQ(Frames(100), 0);

    // A toast: drawn while it shows, and nothing once it has gone.
    Korvane_UI::UIMessage::DisplayMessage("Still scene toast");
    Step(kFrame);
    EXPECT_TRUE(engine::Graphics::RenderChangedFrame());
    DrawFor(10.0f);
    EXPECT_EQ(Frames(50), 0);

    // A location moved: it is drawn where it now is, once.
    engine::Transform& location = SMControl::GetLocation(3)->GetTransform();
    location.SetPosition(location.Position() + glm::vec3(1.0f, 0.0f, 0.0f));
    Step(kFrame);
    EXPECT_TRUE(engine::Graphics::RenderChangedFrame());
    EXPECT_EQ(Frames(20), 0);

    // The motes of a backdrop that has them (the particle setting on, as it starts) drift and
    // fade on a paused map too, but in steps of a fifth of a second: the map is drawn once a
    // step, not once a frame, and the scroll, under a pixel a step, brings no frames of its own.
    for (MapBGScrolling* s :
         MapBGManager::instance->GetObject().GetComponentsInChildren<MapBGScrolling>())
        s->SetEnabled(true);
    MapBGManager::enableParticleSystem = true;
    MapBGManager::UpdateParticleSystem();
    engine::Object* deco = MapBGManager::instance->decoObjList.at(1).Get();
    ASSERT_NE(deco, nullptr);
    deco->SetActive(true);
    ASSERT_FALSE(deco->GetComponentsInChildren<engine::ParticleSystem>().empty());
    RunFor(1.0f, kFrame);
    engine::Graphics::RenderChangedFrame();
    const int frames = static_cast<int>(std::lround(10.0f / kFrame));
    const int steps = static_cast<int>(std::lround(10.0f / StarMapBackdrops::kMoteStep));
    int drawn = 0;
    for (int i = 0; i < frames; ++i) {
        Step(kFrame);
        drawn += engine::Graphics::RenderChangedFrame();
    }
    EXPECT_GE(drawn, steps * 3 / 4) << "the motes move on";
    EXPECT_LE(drawn, steps + 1) << "once a step";
    std::printf("[ still    ] motes and scroll: %d frames drawn in 10 s (%d steps)\n", drawn,
                steps);
}

TEST_F(StillSceneTest, AnIdleBattlePresentsNothingAfterItsFirstFrame) {
    MainControl::startNewGame = true;
    GameSceneBuilder::Build();
    Step(kFrame);
    // The mechs' idle sway moves in a waiting battle (see the next test): here the mechs stand
    // straight.
    SwitchOffTheSways();
    MainControl::SetInBattle();
    MainControl::LaunchBattle(false);
    ASSERT_TRUE(RunUntil([] { return MainControl::IsBattleStarted(); }, 10.0f, kFrame));
    RunFor(3.0f, kFrame);
    ASSERT_TRUE(TurnControl::IsPlayerTurn());
    engine::Graphics::RenderChangedFrame();
    EXPECT_EQ(Frames(150), 0);

    // A unit that moves is drawn where it now is.
    Unit* unit = FactionManager::GetAllUnit().front();
    unit->GetTransform().SetPosition(unit->GetTransform().Position() + glm::vec3(0, 0, 2));
    Step(kFrame);
    EXPECT_TRUE(engine::Graphics::RenderChangedFrame());
}

// A battle saved on the player's turn and resumed in a fresh program, as the menu's Continue
// resumes it: with the mechs standing straight, nothing is drawn after its first frames.
TEST_F(StillSceneTest, AResumedBattlePresentsNothingAfterItsFirstFrame) {
    MainControl::startNewGame = true;
    GameSceneBuilder::Build();
    Step(kFrame);
    MainControl::SetInBattle();
    MainControl::LaunchBattle(false);
    ASSERT_TRUE(RunUntil(Waiting, 30.0f, kFrame));
    KVSave::Save();
    SaveLoad::Flush();

    testing::FreshProgram(7, kFrame);
    engine::HeadlessPlatform::Install(false);
    engine::RecordingDevice::Current()->RecordDraws(true);
    MainControl::startNewGame = false;
    MainControl::loadSlotIdx = KVSave::GetCurrentSlotID();
    GameSceneBuilder::Build();
    Step(kFrame);
    ASSERT_TRUE(RunUntil(Waiting, 30.0f, kFrame)) << "the battle did not resume";
    SwitchOffTheSways();
    RunFor(3.0f, kFrame);
    engine::Graphics::RenderChangedFrame();
    DrawFor(1.0f);
    EXPECT_EQ(Frames(250), 0);
}

// A waiting battle's mechs sway their torsos now and then: a frame is drawn each time one has
// turned half a pixel on, and none between the turns.
TEST_F(StillSceneTest, AnIdleBattlesMechsSwayTheirTorsosNowAndThen) {
    MainControl::startNewGame = true;
    GameSceneBuilder::Build();
    Step(kFrame);
    MainControl::SetInBattle();
    MainControl::LaunchBattle(false);
    ASSERT_TRUE(RunUntil([] { return MainControl::IsBattleStarted(); }, 10.0f, kFrame));
    RunFor(3.0f, kFrame);
    ASSERT_TRUE(TurnControl::IsPlayerTurn());
    engine::Graphics::RenderChangedFrame();
    int drawn = 0;
    for (int i = 0; i < 300; ++i) {
        Step(kFrame);
        drawn += engine::Graphics::RenderChangedFrame();
    }
    EXPECT_GT(drawn, 0) << "the sway shows";
    EXPECT_LT(drawn, 300) << "but not as a frame for every frame";
    std::printf("[ still    ] idle battle, torsos swaying: %d frames drawn in 6 s\n", drawn);
}

// As a player leaves it: the pointer resting over the battlefield, where it shows the tile
// under it. The mechs' animators keep moving arms by less than a pixel, which draws no frame
// (or a rare one); with them stopped, nothing is drawn again until the pointer moves.
TEST_F(StillSceneTest, AnIdleBattleWithThePointerOverTheFieldPresentsNothing) {
    MainControl::startNewGame = true;
    GameSceneBuilder::Build();
    Step(kFrame);
    // The mechs stand straight (their sway is the test above).
    SwitchOffTheSways();
    MainControl::SetInBattle();
    MainControl::LaunchBattle(false);
    ASSERT_TRUE(RunUntil([] { return MainControl::IsBattleStarted(); }, 10.0f, kFrame));
    RunFor(3.0f, kFrame);
    ASSERT_TRUE(TurnControl::IsPlayerTurn());
    engine::Input::Queue(engine::InputEvent::MouseMove(
        {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.45f}));
    RunFor(2.0f, kFrame);
    engine::Graphics::RenderChangedFrame();
    int drawn = 0;
    for (int i = 0; i < 500; ++i) {
        Step(kFrame);
        drawn += engine::Graphics::RenderChangedFrame();
    }
    EXPECT_LE(drawn, 10) << "now and then at most, not on every frame";
    std::printf("[ still    ] idle battle, pointer over the field: %d frames drawn in 10 s\n",
                drawn);

    for (Unit* unit : FactionManager::GetAllUnit())
        if (auto* animator = unit->GetObject().GetComponent<engine::Animator>())
            animator->SetEnabled(false);
    DrawFor(1.0f);
    EXPECT_EQ(Frames(150), 0);

    // The pointer moves on to another tile: drawn again.
    engine::Input::Queue(engine::InputEvent::MouseMove(
        {engine::Screen::Width() * 0.3f, engine::Screen::Height() * 0.6f}));
    Step(kFrame);
    EXPECT_TRUE(engine::Graphics::RenderChangedFrame());
}

}  // namespace
}  // namespace Korvane
