// The radar: ranges from the crew, rings, the hysteresis at the range, one message per reveal
// with the ping on the last, forced scans, the paused clock and inactive objects.
#include "starmap/SMFreeRoamRadar.h"

#include "core/KVCrewManager.h"
#include "core/TimeControl.h"
#include "presentation/AudioManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMGenerator.h"
#include "starmap/StarMapFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/render/ParticleSystem.h"

#include <map>
#include <string>
#include <vector>

namespace Korvane {
namespace {

// Runs the radar on a small generated sector with the ship held at the origin, so the length of an
// object's position is also its distance from the ship. Tests begin with the game clock paused:
// they spawn hidden objects, take one Step so the radar lists them, and then resume the clock or
// force a scan. Results are read from the objects' layers, the ping's position, the audio cues and
// the messages, whose colours the fixture records.
class SMFreeRoamRadarTest : public StarMapTest {
protected:
    void SetUp() override {
        StarMapTest::SetUp();
        // The tests count reveals by this clip's name, so it has to be set before the scene runs.
        AudioManager::Instance()->onTimerPauseOnEvent =
            engine::AudioClip::FromSamples("timerPause", std::vector<float>(100, 0.5f), 1, 100);
        BuildScene(std::make_shared<FixedQuest>(5, 1));
        ASSERT_TRUE(RunGeneration());
        RunFor(0.3f);  // the scan asked for on the radar's first frame is done
        // Placed only after the opening run, so nothing in that run can shift the ship. The
        // destination is put on the same point, which leaves the ship no course to follow.
        ship->GetTransform().SetPosition({0, 0, 0});
        map->destPoint = {0, 0, 0};
        parent = SMControl::GetFloatingObjectParent();
        // Keyed by text, so a repeated message overwrites the colour of the earlier one.
        MainControl::onGameMessageE.Add(
            [this](const std::string& msg, const glm::vec4& c) { colours[msg] = c; });
    }
    // A listed object: spawned hidden, joined to the radar on its first frame.
    SMFloatingObject* Listed(int kind, const glm::vec3& at) {
        SMFloatingObject* o = nullptr;
        switch (kind) {
            case 1:
                o = generator->SpawnPOI(at, parent, false);
                break;
            case 2:
                o = generator->SpawnCivilian(at, parent, false);
                break;
            case 3:
                o = generator->SpawnHostile(at, parent, false);
                break;
            default:
                o = generator->SpawnDistress(at, parent, false);
                break;
        }
        return o;
    }
    // Visibility is the object's layer as the radar reads it, not whether the object is active.
    bool Shown(const SMFloatingObject* o) const { return !SMFreeRoamRadar::IsItemInvisible(o); }
    glm::vec3 PingPos() const { return map->pingIndicator->GetTransform().Position(); }

    engine::Transform* parent = nullptr;
    std::map<std::string, glm::vec4> colours;
};

// Without a crew manager the range is the base 5.5. An officer with the perk scales it by one plus
// the operator multiplier, times the ship's own multiplier.
TEST_F(SMFreeRoamRadarTest, RangesComeFromTheCrewAndSizeTheRings) {
    SMFreeRoamRadar::UpdateRange();
    EXPECT_FLOAT_EQ(radar->rangeActive, 5.5f);
    EXPECT_FLOAT_EQ(radar->rangePassive, 5.5f);
    AddCrewManager();
    Step();
    auto officer = AddOfficer(_CrewAssignment::Navigation, {_CPerkType::RadarOperator});
    SMFreeRoamRadar::UpdateRange();
    const float expected = (1.0f + KVCrewManager::GetRadarOperatorMultiplier()) *
                           KVCrewManager::GetBaseShipRadarMultiplier() * 5.5f;
    EXPECT_FLOAT_EQ(radar->rangeActive, expected);
    EXPECT_GT(radar->rangeActive, 5.5f);
    ASSERT_EQ(radar->pSystemList.size(), 2u);
    // A ring's start size is a diameter, so a range of 5.5 would give 11.
    for (const auto& ring : radar->pSystemList) EXPECT_FLOAT_EQ(ring->startSize.x, 2.0f * expected);
}

TEST_F(SMFreeRoamRadarTest, AnObjectExactlyAtTheRangeKeepsItsLayer) {
    // This and the next object both stand exactly 5.5 away and differ only in the layer they start
    // from.
    SMFloatingObject* shown = Listed(3, {5.5f, 0, 0});
    SMFloatingObject* hidden = Listed(3, {-5.5f, 0, 0});
    SMFloatingObject* inside = Listed(3, {0, 0, 5.39f});
    // Either side of the reveal margin, 0.1 inside the range.
    SMFloatingObject* past = Listed(3, {0, 0, -5.395f});
    // The factors 0.6 and 0.8 form a 3-4-5 triangle, so the distance is 5.405, just over the 5.4
    // needed for a reveal.
    SMFloatingObject* shy = Listed(3, {5.405f * 0.6f, 0, 5.405f * 0.8f});
    Step();
    // Set by hand to stand for an object revealed earlier; at 5.5 the scan must neither hide it
    // nor reveal its twin.
    shown->GetObject().SetLayerRecursively(SMFreeRoamRadar::kShownLayer);
    TimeControl::ResumeGame();
    RunFor(0.3f);
    EXPECT_TRUE(Shown(shown));
    EXPECT_FALSE(Shown(hidden));
    EXPECT_TRUE(Shown(inside)) << "inside the range less 0.1";
    EXPECT_TRUE(Shown(past)) << "just inside the range less 0.1";
    EXPECT_FALSE(Shown(shy)) << "inside the range, but not by 0.1";
    // Hiding needs the full range to be passed, and 5.51 is just past 5.5.
    shown->SetPos({5.51f, 0, 0});
    RunFor(0.3f);
    EXPECT_FALSE(Shown(shown)) << "beyond the range";
}

TEST_F(SMFreeRoamRadarTest, EachRevealSaysItsKindAndThePingEndsOnTheLast) {
    SMFloatingObject* fleet = Listed(3, {1, 0, 0});
    SMFloatingObject* poi = Listed(1, {2, 0, 0});
    SMFloatingObject* civ = Listed(2, {0, 0, 1});
    SMFloatingObject* sos = Listed(4, {3, 0, 0});
    Step();
    // Taken before the clock resumes, so that the difference below counts only this test's cues.
    const int pings = Cues("timerPause");
    messages.clear();
    TimeControl::ResumeGame();
    RunFor(0.15f);
    for (const SMFloatingObject* o : {fleet, poi, civ, sos}) EXPECT_TRUE(Shown(o));
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Hostile fleet detected!", "Point of interest detected!",
                                        "Distress signal detected!"}))
        << "the convoy is revealed silently";
    // The fleet's message carries a zero colour, alpha included, unlike the two below.
    EXPECT_EQ(colours["Hostile fleet detected!"], glm::vec4(0.0f));
    EXPECT_EQ(colours["Point of interest detected!"], glm::vec4(255, 225, 150, 255) / 255.0f);
    EXPECT_EQ(colours["Distress signal detected!"], glm::vec4(255, 200, 100, 255) / 255.0f);
    // Four objects are revealed but only three cues sound, because the convoy has neither message
    // nor cue.
    EXPECT_EQ(Cues("timerPause") - pings, 3);
    EXPECT_EQ(PingPos(), sos->GetPos());
    // Points of interest and distress signals stay shown for good and leave the list.
    EXPECT_TRUE(poi->alwaysVisible);
    // The fleet and the convoy remain, since they can still go out of range and be hidden again.
    EXPECT_EQ(radar->floatingObjList.size(), 2u);
}

TEST_F(SMFreeRoamRadarTest, APausedClockFreezesTheRadarUnlessAScanIsForced) {
    SMFloatingObject* fleet = Listed(3, {1, 0, 0});
    Step();
    RunFor(1.0f);
    EXPECT_FALSE(Shown(fleet)) << "paused: nothing changes";
    const int pings = Cues("timerPause");
    messages.clear();
    SMFreeRoamRadar::ForceUpdate();
    // The second frame shows that the request is used up: a single cue is counted and the flag is
    // clear again.
    Step();
    Step();
    EXPECT_TRUE(Shown(fleet));
    EXPECT_TRUE(messages.empty()) << "a forced scan writes no message";
    EXPECT_EQ(Cues("timerPause") - pings, 1);
    EXPECT_EQ(PingPos(), fleet->GetPos());
    EXPECT_FALSE(SMFreeRoamRadar::forceUpdate);
    // At 9 the fleet is well beyond the range, so a running scan would hide it.
    fleet->SetPos({9, 0, 0});
    RunFor(1.0f);
    EXPECT_TRUE(Shown(fleet)) << "paused again";
}

TEST_F(SMFreeRoamRadarTest, AnInactiveObjectIsSkippedUntilFoundActive) {
    SMFloatingObject* civ = Listed(2, {1, 0, 0});
    Step();
    // Deactivated only after the frame that lists it. At distance 1 it is well in range, so being
    // inactive is all that keeps it hidden.
    civ->SetActive(false);
    TimeControl::ResumeGame();
    RunFor(0.5f);
    EXPECT_FALSE(Shown(civ));
    civ->SetActive(true);
    RunFor(0.2f);
    EXPECT_TRUE(Shown(civ));
}

}  // namespace
}  // namespace Korvane
