// The route line and the destination marker, and the link lines that no play path shows.
#include "starmap/SMConnector.h"

#include "core/TimeControl.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMLocation.h"
#include "starmap/ShipRouteIndicator.h"
#include "starmap/StarMapFixture.h"

#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

#include <glm/geometric.hpp>

namespace Korvane {
namespace {

// The fixture works on one generated sector. SetUp caches raw pointers to the connector's line and
// marker, and each test then sets a destination, steps a frame where the result depends on an
// update, and reads positions back from those two objects.
class SMConnectorTest : public StarMapTest {
protected:
    void SetUp() override {
        StarMapTest::SetUp();
        BuildScene(std::make_shared<FixedQuest>(5, 1));
        ASSERT_TRUE(RunGeneration());
        line = connector->shipRouteIndicator.Get();
        marker = connector->destPointT.Get();
        ASSERT_NE(line, nullptr);
        ASSERT_NE(marker, nullptr);
    }
    // This reads the state through the whole hierarchy, so a line under a hidden parent counts as
    // hidden too.
    bool LineShown() const { return line->GetObject().ActiveInHierarchy(); }
    bool MarkerShown() const { return marker->GetObject().ActiveInHierarchy(); }
    // The ship sets off (the clock stays paused, so it does not move), as the controller
    // does after telling the connector.
    void Travel(engine::Transform* to, const glm::vec3& point = glm::vec3(0.0f)) {
        // With a transform the destination point comes from its present position and the point
        // argument is ignored; with null the point alone is the destination.
        map->destT = to;
        map->destPoint = to ? to->Position() : point;
        map->reached = false;
    }

    engine::LineRenderer* line = nullptr;
    engine::Transform* marker = nullptr;
};

TEST_F(SMConnectorTest, TheRouteFollowsAMovingConvoyWithTheMarker) {
    EXPECT_FALSE(LineShown());
    EXPECT_FALSE(MarkerShown());
    SMFloatingObject* civ =
        generator->SpawnCivilian({4, 0, 3}, SMControl::GetFloatingObjectParent(), false);
    SMConnector::SetDestination(&civ->GetTransform());
    Travel(&civ->GetTransform());
    // No frame has run since the destination was set, so the line and the marker must show at
    // once.
    EXPECT_TRUE(LineShown());
    EXPECT_TRUE(MarkerShown());
    for (const glm::vec3 at : {glm::vec3(4, 0, 3), glm::vec3(6, 0, -2)}) {
        civ->SetPos(at);
        // The convoy was moved by hand, and only a frame lets the connector carry the line's end
        // and the marker after it.
        Step();
        const glm::vec3 from = ship->GetTransform().Position();
        EXPECT_EQ(line->GetPosition(0), from);
        EXPECT_EQ(line->GetPosition(1), at);
        EXPECT_EQ(marker->Position(), at);
        // The texture repeats once for each unit of length, so the pattern keeps its size as the
        // line stretches.
        EXPECT_FLOAT_EQ(line->GetMaterial().MainTextureScale().x, glm::distance(from, at));
    }
}

TEST_F(SMConnectorTest, ADestroyedDestinationFallsBackToTheLastPoint) {
    const glm::vec3 point(-3, 0, 4);
    // This point is set first because it is what the route must return to once the convoy is gone.
    SMConnector::SetDestination(point);
    EXPECT_EQ(marker->Position(), point);
    SMFloatingObject* civ =
        generator->SpawnCivilian({5, 0, 5}, SMControl::GetFloatingObjectParent(), false);
    SMConnector::SetDestination(&civ->GetTransform());
    Travel(&civ->GetTransform());
    Step();
    EXPECT_EQ(line->GetPosition(1), civ->GetPos());
    engine::Object::Destroy(&civ->GetObject());
    // Two frames pass before the check, so a removal that takes effect only at the end of the
    // first is still seen by the second.
    Step();
    Step();
    EXPECT_EQ(line->GetPosition(1), point);
    EXPECT_EQ(marker->Position(), point);
}

TEST_F(SMConnectorTest, ArrivalAndStoppingHideTheRoute) {
    SMConnector::SetDestination(glm::vec3(2, 0, 2));
    Travel(nullptr, {2, 0, 2});
    Step();
    EXPECT_TRUE(LineShown());
    // The ship cannot arrive by itself on a paused clock, so the flag is set by hand.
    map->reached = true;  // arrived
    Step();
    EXPECT_FALSE(LineShown());
    EXPECT_EQ(line->GetPosition(0), glm::vec3(0.0f));
    EXPECT_EQ(line->GetPosition(1), glm::vec3(0.0f));
    EXPECT_TRUE(MarkerShown()) << "the controller hides the marker when it stops";
    SMControl::StopMovement(false);
    EXPECT_FALSE(MarkerShown());
}

TEST_F(SMConnectorTest, LinkLinesRunToTheNeighboursAndHideAgain) {
    SMLocation* loc = nullptr;
    // The last match wins. Two neighbours are the least that will do, as the hover part hides one
    // link and expects another to show.
    for (const auto& l : SMControl::GetLocationList())
        if (l->neighbourList.size() >= 2) loc = l.Get();
    ASSERT_NE(loc, nullptr);
    SMConnector::CreateConnector();
    ASSERT_EQ(connector->connectorList.size(), 7u);
    ASSERT_EQ(connector->connectorListAlt.size(), 7u);
    SMConnector::NewPlayerLocation(loc);
    for (std::size_t i = 0; i < connector->connectorList.size(); ++i) {
        engine::LineRenderer* l = connector->connectorList[i].Get();
        // Line i belongs to neighbour i, and the lines past the last neighbour stay hidden.
        const bool used = i < loc->neighbourList.size();
        EXPECT_EQ(l->GetObject().ActiveInHierarchy(), used) << i;
        if (!used) continue;
        const glm::vec3 n = loc->neighbourList[i]->GetPos();
        EXPECT_EQ(l->GetPosition(1), loc->GetPos());
        EXPECT_EQ(l->GetPosition(0), n);
        // Here the texture repeats every 1.75 units: a link 3.5 long gets a scale of 2.
        EXPECT_FLOAT_EQ(l->GetMaterial().MainTextureScale().x,
                        glm::distance(loc->GetPos(), n) / 1.75f);
    }
    // The hover lines leave out the neighbour where the ship stands.
    map->currentSMObject = loc->neighbourList[0].Get();
    SMConnector::OnHoverNeighbour(loc);
    EXPECT_FALSE(connector->connectorListAlt[0]->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(connector->connectorListAlt[1]->GetObject().ActiveInHierarchy());
    // The loop below checks both pools, so the hover lines and the player's links are both cleared
    // first.
    SMConnector::OnExitNeighbour();
    SMConnector::ClearPlayerLocation();
    for (const auto* pool : {&connector->connectorList, &connector->connectorListAlt})
        for (const auto& l : *pool) {
            EXPECT_FALSE(l->GetObject().ActiveInHierarchy());
            EXPECT_EQ(l->GetPosition(0), glm::vec3(0.0f));
        }
}

}  // namespace
}  // namespace Korvane
