// Cover: one entry per neighbour side with an obstacle close by, its angle, kind and marker.
#include "tactics/grid/CoverSystem.h"

#include "tactics/grid/GridFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace Korvane::grid_test {
namespace {

class CoverSystemTest : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        control->enableCover = true;
    }
    // A block on a cover layer at a share of the way from tile 48 to a neighbour.
    static engine::Object& Toward(int neighbour, float share, int layer) {
        const glm::vec3 from = T(48)->GetPos();
        return Block(from + (T(neighbour)->GetPos() - from) * share, glm::vec3(0.2f), layer);
    }
};

TEST_F(CoverSystemTest, EverySideGivesItsAngleAndMarkerTurn) {
    MakeGrid(1.5f);
    // Neighbours of 48 in graph order and the angle towards each.
    const struct {
        int neighbour;
        float angle, turn;
        int layer;
    } sides[] = {{49, 90, 180, 26},  {56, 30, 60, 27},   {55, 330, 300, 26},
                 {47, 270, 360, 27}, {40, 210, 240, 26}, {41, 150, 120, 27}};
    for (const auto& s : sides) Toward(s.neighbour, 0.5f, s.layer);
    CoverSystem::InitCoverForTile(T(48));
    ASSERT_EQ(T(48)->coverList.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const CoverSystem::Cover& c = T(48)->coverList[i];
        const auto& s = sides[i];
        EXPECT_TRUE(c.enabled);
        EXPECT_EQ(c.angle, s.angle) << s.neighbour;
        EXPECT_EQ(c.type, s.layer == 26 ? _CoverType::Full : _CoverType::Half) << s.neighbour;
        const glm::vec3 dir = glm::normalize(T(s.neighbour)->GetPos() - T(48)->GetPos());
        EXPECT_NEAR(glm::distance(c.overlayPos, T(48)->GetPos() + dir * 0.2625f * 1.5f), 0.0f,
                    1e-4f);
        const glm::quat want = glm::angleAxis(glm::radians(s.turn), glm::vec3(0, 1, 0));
        EXPECT_NEAR(std::abs(glm::dot(c.overlayRot, want)), 1.0f, 1e-5f) << s.neighbour;
    }
}

TEST_F(CoverSystemTest, ReachIsThreeQuartersOfATile) {
    MakeGrid(1.5f);
    // Centres 1.3 apart; reach 1.125. A block face at 1.0 is in reach, one at 1.2 is not.
    const float step = glm::distance(T(48)->GetPos(), T(49)->GetPos());
    Toward(49, (1.0f + 0.1f) / step, 26);
    Toward(56, (1.2f + 0.1f) / step, 26);
    CoverSystem::InitCoverForTile(T(48));
    ASSERT_EQ(T(48)->coverList.size(), 1u);
    EXPECT_EQ(T(48)->coverList[0].angle, 90.0f);
}

TEST_F(CoverSystemTest, TheNearestObstacleDecidesTheKind) {
    MakeGrid(1.5f);
    Toward(49, 0.3f, 27);
    Toward(49, 0.6f, 26);
    CoverSystem::InitCoverForTile(T(48));
    ASSERT_EQ(T(48)->coverList.size(), 1u);
    EXPECT_EQ(T(48)->coverList[0].type, _CoverType::Half);
}

TEST_F(CoverSystemTest, ObstaclesOfTheGridGiveCoverToTheirNeighboursOnlyWhenCoverIsOn) {
    UseEnvironment(ObstacleModels::Ground(), 60.0f);
    MakeGrid(1.5f, 0.1f);
    int withCover = 0;
    for (const Tile* t : GridManager::GetTileList()) withCover += t->coverList.empty() ? 0 : 1;
    EXPECT_GT(withCover, 9);
    NewBattle();
    control->enableCover = false;
    MakeGrid(1.5f, 0.1f);
    for (const Tile* t : GridManager::GetTileList()) EXPECT_TRUE(t->coverList.empty());
}

TEST_F(CoverSystemTest, EdgeTileHasFewerSides) {
    MakeGrid(1.5f);
    // Tile 1 (column 0) has four neighbours; a block beyond the grid's edge gives nothing.
    Block(T(1)->GetPos() + glm::vec3(-0.8f, 0.0f, 0.0f), glm::vec3(0.2f));
    CoverSystem::InitCoverForTile(T(1));
    EXPECT_TRUE(T(1)->coverList.empty());
}

}  // namespace
}  // namespace Korvane::grid_test
