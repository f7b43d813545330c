// The map objects' actions: Investigate by kind and visit, jobs with their reward drawn once,
// quest marks with and without a marker.
#include "starmap/SMObject.h"

#include "encounters/ENC_Job.h"
#include "encounters/EncManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMLocation.h"
#include "starmap/StarMapFixture.h"

namespace Korvane {
namespace {

constexpr int kNone = -99;  // what currentEncID holds when nothing opened

class SMObjectTest : public StarMapTest {
protected:
    // Generation runs to its end before anything is spawned, so the tests can count on the
    // locations being there. The contract asks for no floating objects, which leaves the lists
    // below holding just the ones placed here.
    void SetUp() override {
        StarMapTest::SetUp();
        BuildMap(std::make_shared<FixedQuest>(5, 1));
        ASSERT_TRUE(RunGeneration());
        parent = SMControl::GetFloatingObjectParent();
        poi = generator->SpawnPOI({5, 0, 5}, parent, true);
        civ = generator->SpawnCivilian({6, 0, 5}, parent, true);
        fleet = generator->SpawnHostile({7, 0, 5}, parent, true);
        distress = generator->SpawnDistress({8, 0, 5}, parent, true);
        SMControl::SetPoiList({poi});
        // A filler object goes first in this list and in the hostile one, so civ and fleet both
        // stand at index 1. An index left at 0 can then not pass for the right answer.
        SMControl::SetCivillianList({generator->SpawnCivilian({1, 0, 1}, parent, true), civ});
        SMControl::SetHostileList({generator->SpawnHostile({2, 0, 1}, parent, true), fleet});
        SMControl::SetDistressList({distress});
    }
    // The registry ID an Investigate opened, or kNone.
    static int Investigated(SMObject& o) {
        // The ID is static and outlives a call, so it is reset first. Without that, an Investigate
        // that opens nothing would report the encounter of the one before it.
        EncManager::currentEncID = kNone;
        o.Investigate();
        return EncManager::currentEncID;
    }

    engine::Transform* parent = nullptr;
    SMFloatingObject* poi = nullptr;
    SMFloatingObject* civ = nullptr;
    SMFloatingObject* fleet = nullptr;
    SMFloatingObject* distress = nullptr;
};

TEST_F(SMObjectTest, InvestigateOpensByKindAndVisit) {
    SMLocation* loc = SMControl::GetLocation(1);
    SMFloatingObject* hunter = generator->SpawnHunter({9, 0, 5}, nullptr, true);
    struct Case {
        SMObject* obj;
        int first, later;
    };
    // Each row names the encounter for the first visit and for a repeat. The two agree for these
    // four, which stay on the map: a convoy gives 17 both times. The hunter opens nothing, yet it
    // is still marked as investigated.
    const std::vector<Case> cases = {
        {loc, 16, 16}, {civ, 17, 17}, {fleet, 19, 19}, {hunter, kNone, kNone}};
    for (const Case& c : cases) {
        EXPECT_EQ(Investigated(*c.obj), c.first) << c.obj->objName;
        EXPECT_TRUE(c.obj->investigated);
        EXPECT_EQ(Investigated(*c.obj), c.later) << c.obj->objName;
    }
    // No list has a place -5, so a passing check proves that Investigate wrote the index itself.
    EncManager::currentCivilianSMObjIdx = -5;
    Investigated(*civ);
    EXPECT_EQ(EncManager::currentCivilianSMObjIdx, 1) << "the convoy's place in its list";
    EncManager::currentHostileSMObjIdx = -5;
    Investigated(*fleet);
    EXPECT_EQ(EncManager::currentHostileSMObjIdx, 1);
}

TEST_F(SMObjectTest, APointOfInterestAndAFreeDistressSignalGoAfterTheirFirstVisit) {
    // Removing the object must also clear this pointer, or the map would go on referring to an
    // object that has left its list.
    map->currentSMObject = poi;  // the ship stands at it
    EXPECT_EQ(Investigated(*poi), 15);
    EXPECT_TRUE(SMControl::GetPoiList().empty());
    EXPECT_EQ(map->currentSMObject, nullptr);
    // The distress pool gives nothing yet, and there is no fallback: nothing opens.
    EXPECT_EQ(Investigated(*distress), kNone);
    EXPECT_TRUE(SMControl::GetDistressList().empty());
    Step();
    EXPECT_EQ(SMControl::GetPoiList().size(), 0u);
}

TEST_F(SMObjectTest, EngagementsLeadToTheirDistressPointWhichStays) {
    // The convoy and the fleet both point at the distress object through engagedObj. Investigating
    // either one opens encounter 22 in place of its own 17 or 19, and the convoy's own visit flag
    // stays unset.
    distress->engaged = true;
    civ->engagedObj = distress;
    fleet->engagedObj = distress;
    for (SMObject* o : std::vector<SMObject*>{distress, civ, fleet})
        EXPECT_EQ(Investigated(*o), 22);
    EXPECT_EQ(SMControl::GetDistressList().size(), 1u);
    EXPECT_FALSE(civ->investigated);
}

TEST_F(SMObjectTest, AHiddenQuestOpensThroughInvestigateWithoutAMarker) {
    SMLocation* loc = SMControl::GetLocation(2);
    loc->SetQuest(7, true);
    EXPECT_TRUE(loc->HasQuest()) << "the button reads \"Contract Obj.\"";
    EXPECT_EQ(loc->questIndicator, nullptr);
    // The quest takes precedence over the location's usual encounter 16 and is used up by opening.
    // The visit does not count as an investigation of the location itself.
    EXPECT_EQ(Investigated(*loc), 7);
    EXPECT_FALSE(loc->investigated);
    EXPECT_FALSE(loc->HasQuest());

    loc->SetQuest(8, false);
    ASSERT_NE(loc->questIndicator, nullptr);
    EXPECT_EQ(loc->questIndicator->GetTransform().Parent(), &loc->GetTransform());
    engine::Object* marker = loc->questIndicator.Get();
    loc->SetQuest(-1, false);
    EXPECT_EQ(loc->questEncID, 8) << "a negative id is ignored";
    // Launching succeeds once: the first call opens 8 and clears the quest, so the second finds
    // nothing and returns false. The marker is checked only after a further frame has run.
    EXPECT_TRUE(loc->LaunchQuest());
    EXPECT_EQ(EncManager::currentEncID, 8);
    EXPECT_FALSE(loc->LaunchQuest());
    Step();
    EXPECT_EQ(loc->questIndicator, nullptr);
    (void)marker;
}

TEST_F(SMObjectTest, AQuestMarkerOverAHiddenObjectTakesItsLayer) {
    Step();  // the radar hides the convoy on its first frame
    ASSERT_EQ(civ->GetObject().Layer(), 12);
    // The marker is made while the convoy is hidden on layer 12 and must start there, or it would
    // give the convoy away. SetVisible then has to move the existing marker to layer 11 together
    // with its object.
    civ->SetQuest(3, false);
    EXPECT_EQ(civ->questIndicator->Layer(), 12);
    civ->SetVisible(true);
    EXPECT_EQ(civ->questIndicator->Layer(), 11);
}

TEST_F(SMObjectTest, AJobKeepsItsFirstRewardWhenMarkedAgain) {
    SMLocation* loc = SMControl::GetLocation(3);
    loc->SetJob(-1);
    EXPECT_FALSE(loc->HasJob());
    EXPECT_FALSE(loc->LaunchJob());
    loc->SetJob(4);
    ASSERT_TRUE(loc->HasJob());
    ASSERT_NE(loc->encIndicator, nullptr);
    // Both values are copied before the launch, to be compared with what ENC_Job receives and with
    // what the location still holds when it is marked again.
    const int type = loc->jobRewardType;
    const int value = loc->jobRewardValue;
    EXPECT_GE(type, 0);
    EXPECT_LE(type, 2);
    EXPECT_GT(value, 0);
    EXPECT_TRUE(loc->LaunchJob());
    EXPECT_EQ(EncManager::currentEncID, 4);
    EXPECT_EQ(ENC_Job::rewardType, type);
    EXPECT_EQ(ENC_Job::rewardValue, value);
    EXPECT_FALSE(loc->HasJob());
    Step();
    EXPECT_EQ(loc->encIndicator, nullptr);
    // A different job ID on the same location keeps the old reward, so the reward belongs to the
    // object and not to the job. Offering again cannot be used to draw a better one.
    loc->SetJob(9);  // declined and offered again
    EXPECT_EQ(loc->jobRewardType, type);
    EXPECT_EQ(loc->jobRewardValue, value);
}

TEST_F(SMObjectTest, FloatingObjectsSettleOnASpeedAndADestination) {
    RunFor(0.1f);
    // The ranges do not meet: the slowest fleet at 0.7 still outruns the fastest convoy at 0.5.
    EXPECT_GE(civ->speed, 0.3f);
    EXPECT_LE(civ->speed, 0.5f);
    EXPECT_GE(fleet->speed, 0.7f);
    EXPECT_FALSE(civ->reseting);
    EXPECT_EQ(fleet->destination, nullptr) << "fleets never dock";
    // With no destination object, a fleet heads for a bare point, which must have been picked by
    // now and so differs from the zero vector.
    EXPECT_GT(glm::length(fleet->destPoint), 0.0f);
    EXPECT_EQ(poi->GetDestPos(), glm::vec3(0.0f)) << "points of interest never move";
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the tooltip begins with the object's name.
    EXPECT_EQ(civ->GetTooltipDesp().rfind(civ->objName, 0), 0u);
    fleet->canEngage = false;
    EXPECT_EQ(fleet->GetTooltipDesp(), fleet->objName + "\n<I> - idle</I>");
}

}  // namespace
}  // namespace Korvane
