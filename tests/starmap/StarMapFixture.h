#pragma once

#include "core/RosterFixture.h"
#include "quests/framework/Quest.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
}

namespace Korvane {

class SMControl;
class SMFloatingObject;
class SMGenerator;
class SMLocation;

// A contract with a fixed lattice and fixed counts of floating objects.
class FixedQuest : public Quest {
public:
    FixedQuest(std::int32_t h, std::int32_t v, std::int32_t poi = 0, std::int32_t civ = 0,
               std::int32_t hostile = 0, std::int32_t distress = 0)
        : h(h), v(v), poi(poi), civ(civ), hostile(hostile), distress(distress) {}
    std::int32_t GetLocCountH() override { return h; }
    std::int32_t GetLocCountV() override { return v; }
    std::int32_t GetPOICount() override { return poi; }
    std::int32_t GetCivilianCount() override { return civ; }
    std::int32_t GetHostileCount() override { return hostile; }
    std::int32_t GetDistressCount() override { return distress; }
    void Launch() override { ++launches; }
    void PopulateEncounterList() override { ++populated; }

    std::int32_t h, v, poi, civ, hostile, distress;
    int launches = 0;
    int populated = 0;
};

// A campaign with the star map of its own: the generator with the model library's templates,
// the controller with its markers, the ship, a camera looking straight down on the map plane
// (layer 14), the radar and the route line. The clock starts paused, as a campaign does.
class StarMapTest : public RosterTest {
protected:
    void SetUp() override;

    // Builds the star map's objects for the contract; the controller's first frame starts
    // the first generation, which Generate runs to its end.
    void BuildMap(std::shared_ptr<FixedQuest> quest);
    // The generator alone, for layouts drawn straight from it.
    void BuildGenerator();
    // Runs frames until the generation routine has laid the sector out (the routine then
    // waits); true when it did.
    bool RunGeneration();
    // A new sector on the controller as the jump screen asks for one, from a seed.
    void NewSector(std::int32_t seed);
    // Removes the star map's objects (as a scene change does) so that BuildMap starts afresh.
    void TearDownMap();

    // A click of the primary button at a screen point, with a frame for the press and one
    // for the release; and the screen point of a map position.
    void Click(const glm::vec2& screen);
    glm::vec2 ScreenOf(const glm::vec3& world) const;

    std::shared_ptr<FixedQuest> quest;
    SMGenerator* generator = nullptr;
    SMControl* map = nullptr;
    engine::Camera* camera = nullptr;
    engine::Object* ship = nullptr;
    std::vector<engine::Object*> mapObjects;
    int generations = 0;
};

}  // namespace Korvane
