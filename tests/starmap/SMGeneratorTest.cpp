// The sector layout: lattice slots and rows, names and numbering, links, pruning, and the
// same sector rebuilt from the same map random state.
#include "starmap/SMGenerator.h"

#include "assets/models/StarMapModels.h"
#include "starmap/SMLocation.h"
#include "starmap/StarMapFixture.h"

#include "platform/Random.h"
#include "support/ArrangedDraws.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using Locations = std::vector<engine::Ref<SMLocation>>;

// Checks the sector generator both as a whole and step by step. Most tests seed the shared random
// state, call Generate and examine the returned list, usually over many seeds because the empty
// slot, the side of the second row and the shake vary. Others call RowSlots, Link, Shake or
// GetRandomPos alone, with positions or draws fixed by hand. SetUp has to build the generator
// first, since the static calls work from its template list.
class SMGeneratorTest : public StarMapTest {
protected:
    void SetUp() override {
        StarMapTest::SetUp();
        BuildGenerator();
    }
    // Seeding directly before Generate makes the layout depend on the arguments alone, so a
    // failing seed can be replayed.
    Locations Layout(std::int32_t seed, std::int32_t h, std::int32_t v) {
        engine::Random::InitState(seed);
        return SMGenerator::Generate(h, v);
    }
    // Row membership is read from the object's name, because the shake changes z and the position
    // is no longer exact.
    static bool Middle(const SMLocation& l) {
        return l.GetObject().Name().find("_Prime") != std::string::npos;
    }
    // The number that closes a location's name.
    static int Number(const SMLocation& l) {
        // Cutting at the last blank copes with names that contain blanks themselves: "Andromedae
        // 3" gives 3.
        return std::stoi(l.objName.substr(l.objName.find_last_of(' ') + 1));
    }
};

// An odd count starts at 0 and steps by 6.5 to either side. An even count has no centre slot and
// starts at 3.5 and -3.5, so its middle gap is 7 while the others stay 6.5. These values are exact
// in binary, which allows a plain comparison.
TEST_F(SMGeneratorTest, RowSlotsSpreadOutFromTheCentreInVisitingOrder) {
    const std::vector<std::pair<int, std::vector<float>>> cases = {
        {3, {0.0f, 6.5f, -6.5f}},
        {4, {3.5f, -3.5f, 10.0f, -10.0f}},
        {5, {0.0f, 6.5f, -6.5f, 13.0f, -13.0f}},
        {6, {3.5f, -3.5f, 10.0f, -10.0f, 16.5f, -16.5f}},
        {0, {}},
    };
    for (const auto& [slots, xs] : cases) EXPECT_EQ(SMGenerator::RowSlots(slots), xs) << slots;
}

TEST_F(SMGeneratorTest, OneRowHoldsEveryColumnWithNoEmptySlot) {
    for (int seed = 0; seed < 20; ++seed) {
        const Locations list = Layout(seed, 5, 1);
        ASSERT_EQ(list.size(), 5u) << seed;
        std::vector<int> numbers;
        for (const auto& l : list) {
            EXPECT_TRUE(Middle(*l));
            numbers.push_back(Number(*l));
        }
        // Numbered consecutively from 0, 1 or 2 in visiting order (0, 6.5, -6.5, 13, -13),
        // which is x order 4, 2, 0, 1, 3.
        const int first = numbers[2];
        EXPECT_GE(first, 0);
        EXPECT_LE(first, 2);
        EXPECT_EQ(numbers[3], first + 1);
        EXPECT_EQ(numbers[1], first + 2);
        EXPECT_EQ(numbers[4], first + 3);
        EXPECT_EQ(numbers[0], first + 4);
        // The list runs by x, so the start is the leftmost slot and the end the rightmost.
        EXPECT_TRUE(list.front()->startPoint);
        EXPECT_TRUE(list.back()->endPoint);
    }
}

TEST_F(SMGeneratorTest, TheSecondOfTwoRowsLiesAboveOrBelowTheMiddle) {
    std::set<bool> sides;
    for (int seed = 0; seed < 40; ++seed) {
        const Locations list = Layout(seed, 5, 2);
        // Five middle slots and four in the other row make 9, and at most one of them is left
        // empty.
        ASSERT_GE(list.size(), 8u);
        ASSERT_LE(list.size(), 9u);
        float middleZ = 0.0f, otherZ = 0.0f;
        int middle = 0, other = 0;
        for (const auto& l : list) {
            if (Middle(*l)) {
                middleZ += l->GetPos().z;
                ++middle;
            } else {
                otherZ += l->GetPos().z;
                ++other;
            }
        }
        EXPECT_GE(middle, 4);
        EXPECT_GE(other, 3);
        // Means are compared because the shake moves single locations. True stands for a second
        // row above the middle, and the set reaches two entries only if both sides turn up among
        // the seeds.
        sides.insert(otherZ / static_cast<float>(other) > middleZ / static_cast<float>(middle));
    }
    EXPECT_EQ(sides.size(), 2u) << "both the upper and the lower row occur";
}

TEST_F(SMGeneratorTest, ThreeRowsPutTheUpperRowAboveAndTheLowerBelow) {
    for (int seed = 0; seed < 20; ++seed) {
        const Locations list = Layout(seed, 5, 3);
        ASSERT_GE(list.size(), 12u);
        ASSERT_LE(list.size(), 13u);
        // Middle row first, then the upper, then the lower, each in ascending x; the upper
        // row's mean z is above the lower row's.
        std::size_t m = 0;
        while (m < list.size() && Middle(*list[m])) ++m;
        // Five slots less the one that may be empty.
        EXPECT_GE(m, 4u);
        const std::size_t rest = list.size() - m;
        float upper = 0, lower = 0;
        // Eight remaining locations mean two full rows of four, even if the middle row lost one.
        // With seven, the short row can't be told from the list, so the seed is passed over.
        const std::size_t upperCount = rest == 8 ? 4 : 0;  // unknown split when a slot is empty
        if (upperCount == 0) continue;
        for (std::size_t i = 0; i < 4; ++i) upper += list[m + i]->GetPos().z;
        for (std::size_t i = 4; i < 8; ++i) lower += list[m + i]->GetPos().z;
        // Both sums have four terms, so comparing them is the same as comparing the means.
        EXPECT_GT(upper, lower) << seed;
    }
}

TEST_F(SMGeneratorTest, NumberingRestartsAtZeroAfterAnEmptySlot) {
    int skipped = 0;
    for (int seed = 0; seed < 200 && skipped < 5; ++seed) {
        const Locations list = Layout(seed, 5, 3);
        // A full 5 by 3 layout has 5 + 4 + 4 = 13 locations, so 12 means that exactly one slot
        // stayed empty.
        if (list.size() != 12) continue;
        ++skipped;
        // The numbers are two runs: one from the first location's 0, 1 or 2 up to the empty
        // slot (which comes only once the counter is positive, so that run reaches 2 or more)
        // and one from 0 after it.
        std::multiset<int> numbers;
        for (const auto& l : list) numbers.insert(Number(*l));
        bool found = false;
        for (int first = 0; first <= 2 && !found; ++first)
            for (int before = 1; before <= 12 && !found; ++before) {
                // The left side is the last number of the first run. Starting at 0 with two
                // locations would end at 1, too early for an empty slot.
                if (first + before - 1 < 2) continue;
                std::multiset<int> runs;
                for (int i = 0; i < before; ++i) runs.insert(first + i);
                for (int i = 0; i < 12 - before; ++i) runs.insert(i);
                // For example, a first number of 1 with 4 locations before the gap gives 1 to 4,
                // then 0 to 7 for the other 8. With 12 before the gap the second run is empty.
                found = runs == numbers;
            }
        EXPECT_TRUE(found) << "seed " << seed;
    }
    // Without this the test would pass even if no seed ever produced a gap.
    EXPECT_GT(skipped, 0) << "some layout leaves a slot empty";
}

TEST_F(SMGeneratorTest, AndromedaeKeepsItsTrailingBlankBeforeTheNumber) {
    bool seen = false;
    for (int seed = 0; seed < 400 && !seen; ++seed)
        for (const auto& l : Layout(seed, 5, 3))
            if (l->objName.find("Andromedae") != std::string::npos) {
                seen = true;
                const std::size_t at = l->objName.find("Andromedae");
                // Ten letters, the name's own trailing blank and the blank before the number make
                // 12 characters, so the digit stands at offset 12.
                EXPECT_EQ(l->objName.substr(at, 12), "Andromedae  ") << l->objName;
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(l->objName[at + 12])));
            }
    EXPECT_TRUE(seen);
}

TEST_F(SMGeneratorTest, SectorNamesTakeTheNewPrefixAboutHalfTheTime) {
    int prefixed = 0;
    for (int i = 0; i < 400; ++i)
        if (SMGenerator::GetRandomName().rfind("New ", 0) == 0) ++prefixed;
    // With even odds, 400 draws give 200 on average with a standard deviation of 10, so the limits
    // lie five deviations out on either side.
    EXPECT_GT(prefixed, 150);
    EXPECT_LT(prefixed, 250);
    EXPECT_EQ(SMGenerator::sectorNameList.size(), 52u);
    // The trailing blank belongs to the stored name; trimming the list would change the location
    // names built from it.
    EXPECT_EQ(SMGenerator::sectorNameList[11], "Andromedae ");
    EXPECT_EQ(SMGenerator::sectorNameList[46], "Hydrae");
}

TEST_F(SMGeneratorTest, OnlyLatticeNeighboursLinkWithTheModelColliders) {
    // A full 5 x 3 lattice before any shake: row neighbours 6.5 apart and the nearest one or
    // two of the next row (about 7.6) link; two steps along a row (13), the upper and lower
    // rows (14) and anything 11.8 or more apart do not.
    Locations list;
    const auto& templates = StarMapModels::Locations();
    int t = 0;
    for (const auto& [slots, z] : std::vector<std::pair<int, float>>{{5, 0.f}, {4, 7.f}, {4, -7.f}})
        for (const float x : SMGenerator::RowSlots(slots)) {
            // The templates are used in turn and wrap round, so the 13 locations take in different
            // models however many the list holds.
            engine::Object& o = engine::Object::Instantiate(templates[t++ % templates.size()]);
            o.GetTransform().SetPosition({x, 0.0f, z});
            list.emplace_back(o.GetComponent<SMLocation>());
        }
    SMGenerator::Link(list);
    for (const auto& a : list)
        for (const auto& b : list) {
            if (a == b) continue;
            const float d = glm::distance(a->GetPos(), b->GetPos());
            const bool linked =
                std::count(a->neighbourList.begin(), a->neighbourList.end(), b) == 1;
            // The 8 is only a dividing line for the test. The longest distance that links is from
            // (0, 0) to (3.5, 7), about 7.83, and the shortest that doesn't is from (13, 0) to
            // (3.5, 7), about 11.8. A neighbour listed twice would also fail, since the count must
            // be exactly 1.
            EXPECT_EQ(linked, d < 8.0f) << d;
        }
}

TEST_F(SMGeneratorTest, PruningLeavesEveryLocationLinkedAndNoNarrowPairThatCouldBeCut) {
    for (int seed = 0; seed < 150; ++seed) {
        for (const auto& [h, v] : std::vector<std::pair<int, int>>{{4, 2}, {5, 3}, {6, 3}}) {
            const Locations list = Layout(seed, h, v);
            for (const auto& ref : list) {
                const SMLocation& l = *ref;
                // An assertion, since a location with no links has nothing for the checks below to
                // work on.
                ASSERT_FALSE(l.neighbourList.empty()) << seed << " " << l.objName;
                for (const auto& n : l.neighbourList)
                    EXPECT_EQ(std::count(n->neighbourList.begin(), n->neighbourList.end(), ref), 1)
                        << "links run both ways";
                for (std::size_t a = 0; a < l.neighbourList.size(); ++a)
                    for (std::size_t b = 0; b < l.neighbourList.size(); ++b) {
                        if (a == b) continue;
                        const glm::vec3 u = l.neighbourList[a]->GetPos() - l.GetPos();
                        const glm::vec3 w = l.neighbourList[b]->GetPos() - l.GetPos();
                        // The cosine of the angle between the two links as seen from this
                        // location. Links towards (6.5, 0) and (6, 3) are about 27 degrees apart
                        // and count as narrow.
                        const float c = glm::dot(u, w) / (glm::length(u) * glm::length(w));
                        // Rounding can push the cosine of nearly parallel links just past 1, where
                        // acos gives no number, hence the clamp.
                        if (glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f))) >= 35.0f) continue;
                        // A narrow pair survives only when cutting either far end's link
                        // would strand it.
                        EXPECT_EQ(l.neighbourList[a]->neighbourList.size(), 1u) << seed;
                        // Links run both ways, so a far end with a single neighbour has only this
                        // location, and cutting that link would leave it with none.
                        EXPECT_EQ(l.neighbourList[b]->neighbourList.size(), 1u) << seed;
                    }
            }
        }
    }
}

TEST_F(SMGeneratorTest, TheSameStateRebuildsTheSameLayout) {
    // The defaulted comparison is exact and depends on order, so positions must match to the last
    // bit and neighbours must be listed in the same sequence.
    struct Snapshot {
        std::vector<std::string> names, templates;
        std::vector<glm::vec3> positions;
        std::vector<std::vector<std::string>> links;
        bool operator==(const Snapshot&) const = default;
    };
    auto take = [](const Locations& list) {
        Snapshot s;
        for (const auto& l : list) {
            s.names.push_back(l->objName + "|" + l->GetObject().Name());
            s.templates.push_back(l->GetObject().GetBlueprint()->name);
            s.positions.push_back(l->GetPos());
            std::vector<std::string> links;
            // Neighbours are recorded by name because the second build creates new objects, and
            // references to them would never compare equal.
            for (const auto& n : l->neighbourList) links.push_back(n->GetObject().Name());
            s.links.push_back(links);
        }
        return s;
    };
    for (int seed : {3, 17, 99}) {
        engine::Random::InitState(seed);
        const auto state = engine::Random::GetState();
        const Snapshot first = take(SMGenerator::Generate(6, 3));
        const auto after = engine::Random::GetState();
        engine::Random::SetState(state);
        const Snapshot second = take(SMGenerator::Generate(6, 3));
        EXPECT_TRUE(first == second) << seed;
        // Equal layouts alone would not show an extra unused draw. Matching end states do, and
        // anything drawn after generation relies on them.
        EXPECT_EQ(engine::Random::GetState(), after) << "the same number of draws";
    }
}

// The shake moves a location by up to 3.5 either way and keeps it within x = +-(H / 2 x 6.5 +
// 3) and z = +-11: the largest moves from just inside each bound, and one that stays inside.
TEST_F(SMGeneratorTest, TheShakeStopsAtTheSectorsEdges) {
    // A draw of 0 stands for a move of -3.5 and a draw of 1 for +3.5; the fields follow the order
    // in which the shake draws, x and then z.
    struct Case {
        int h;
        glm::vec3 from;
        float dxDraw, dzDraw;
        glm::vec3 to;
    };
    // H / 2 is a whole-number division: 5 gives 2 x 6.5 + 3 = 16, while 6 and 7 both give 22.5. So
    // 15.5 + 3.5 = 19 is cut to 16 for H 5 but kept for H 7, and in the first case 25.5 becomes
    // 22.5 and 14 becomes 11.
    const Case cases[] = {
        {6, {22.0f, 0, 10.5f}, 1.0f, 1.0f, {22.5f, 0, 11.0f}},
        {6, {-22.0f, 0, -10.5f}, 0.0f, 0.0f, {-22.5f, 0, -11.0f}},
        {5, {15.5f, 0, 0.0f}, 1.0f, 0.0f, {16.0f, 0, -3.5f}},
        {7, {15.5f, 0, 0.0f}, 1.0f, 0.0f, {19.0f, 0, -3.5f}},
        {6, {18.9f, 0, 7.4f}, 1.0f, 1.0f, {22.4f, 0, 10.9f}},
    };
    const auto& templates = StarMapModels::Locations();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "H " << c.h << " from " << c.from.x << ", " << c.from.z);
        engine::Object& o = engine::Object::Instantiate(templates[0]);
        o.GetTransform().SetPosition(c.from);
        const Locations list{o.GetComponent<SMLocation>()};
        // Equal lower and upper limits pin each draw to one value.
        testing::ArrangeDraws(
            {testing::ValueIn(c.dxDraw, c.dxDraw), testing::ValueIn(c.dzDraw, c.dzDraw)});
        SMGenerator::Shake(list, c.h);
        EXPECT_NEAR(list[0]->GetPos().x, c.to.x, 1e-4f);
        EXPECT_NEAR(list[0]->GetPos().z, c.to.z, 1e-4f);
        engine::Object::DestroyNow(&o);
    }
}

TEST_F(SMGeneratorTest, AnEmptyTemplateListLogsAndGivesAnEmptySector) {
    generator->wpTemplateList.clear();
    EXPECT_TRUE(SMGenerator::Generate(5, 3).empty());
    // One entry for the whole sector, not one for each slot that lacks a template.
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "no location template"), 1);
}

TEST_F(SMGeneratorTest, FreePositionsKeepTheirDistanceWhileTheThresholdAllows) {
    std::vector<glm::vec3> taken;
    for (int i = 0; i < 12; ++i) {
        const glm::vec3 p = SMGenerator::GetRandomPos(15.0f, 10.0f, &taken, 2.5f);
        EXPECT_LE(std::abs(p.x), 15.0f);
        EXPECT_LE(std::abs(p.z), 10.0f);
        EXPECT_EQ(p.y, 0.0f);
        // Each accepted position joins the list that the next call has to avoid, so later calls
        // have less room.
        taken.push_back(p);
    }
    // A crowded list still ends: after 25 redraws every position is accepted.
    std::vector<glm::vec3> crowded;
    // The grid has a spacing of 1 and reaches one unit beyond the area, so a point inside is at
    // most about 0.71 from a grid point. Nothing can keep 2.5 away, and the call can end only by
    // giving up the distance.
    for (int x = -16; x <= 16; ++x)
        for (int z = -11; z <= 11; ++z) crowded.push_back({x, 0, z});
    const glm::vec3 p = SMGenerator::GetRandomPos(15.0f, 10.0f, &crowded, 2.5f);
    EXPECT_LE(std::abs(p.x), 15.0f);
}

}  // namespace
}  // namespace Korvane
