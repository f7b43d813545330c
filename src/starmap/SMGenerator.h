#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvane {

class SMFloatingObject;
class SMLocation;

// Builds the playing field of a sector: the locations on a lattice of one to three rows,
// named, linked to their neighbours, shaken, pushed apart, centred and thinned of narrow
// links; then, on a new sector, the floating objects. Every draw comes from the shared random
// generator in a fixed order, so the same seed rebuilds the same locations. The name tables
// are class-wide and filled on first use.
class SMGenerator : public engine::Component {
public:
    static engine::Ref<SMGenerator> instance;
    static std::vector<std::string> sectorNameList;
    static bool nameListGenerated;
    static std::vector<std::string> cNameList;
    static std::vector<float> cNameOddsList;
    static bool cNameInit;
    static std::vector<std::string> hNameList;
    static bool hNameInit;

    // The lattice's constants.
    static constexpr float kLinkRadius = 8.0f;
    static constexpr int kLocationLayer = 15;

    // A sector of H columns and V rows on the one generator; the same list becomes wpList.
    static std::vector<engine::Ref<SMLocation>> Generate(std::int32_t horizontalCount,
                                                         std::int32_t verticalCount);
    std::vector<engine::Ref<SMLocation>> _Generate(std::int32_t horizontalCount,
                                                   std::int32_t verticalCount);
    void GenerateMap();
    // A new "FloatingItems" parent with the sector's floating objects: restored from the
    // loaded save on a reload, else scattered anew. The caller attaches it.
    engine::Transform* GenerateFloatingItem(bool firstLaunch);

    // Spawns from the templates; init starts the object's set-up routine at once.
    SMFloatingObject* SpawnPOI(const glm::vec3& pos, engine::Transform* parent, bool init);
    SMFloatingObject* SpawnCivilian(const glm::vec3& pos, engine::Transform* parent, bool init);
    SMFloatingObject* SpawnHostile(const glm::vec3& pos, engine::Transform* parent, bool init);
    SMFloatingObject* SpawnDistress(const glm::vec3& pos, engine::Transform* parent, bool init);
    SMFloatingObject* SpawnHunter(const glm::vec3& pos, engine::Transform* parent, bool init);
    SMFloatingObject* SpawnFloatingObject(const engine::Blueprint& blueprint, const glm::vec3& pos,
                                          engine::Transform* parent, bool init);

    // A location from a template drawn at random, named and placed under the generator.
    SMLocation* NewLocation(const glm::vec3& pos, const std::string& name, bool primary, int val);
    // Ascending x, equal x in their former order; the input list is emptied.
    static std::vector<engine::Ref<SMLocation>> SortList(
        std::vector<engine::Ref<SMLocation>>& list);

    // Random points: x in +-limitX, z in +-limitZ, kept th away from posList's points (th
    // falls by 0.1 with each redraw, so the search ends).
    static glm::vec3 GetRandomPos(float limitX, float limitZ, const std::vector<glm::vec3>* posList,
                                  float th);
    static glm::vec3 GenerateNewPos(float limitX, float limitZ, float limitY);
    static bool TooClose(const glm::vec3& pos, const std::vector<glm::vec3>& posList, float th);

    static std::string GetRandomName();
    static std::string GetCivilianName();
    static std::string GetHostileName();

    // The last sector's locations go at once (so the next neighbour search no longer meets
    // them), then the floating objects.
    void ClearExisting();
    void ClearExistingFloatingItem();

    void OnCreate() override;
    void Init(engine::Object* /*obj*/) {}

    std::vector<engine::Blueprint> wpTemplateList;
    std::vector<engine::Ref<SMLocation>> wpList;
    engine::Blueprint poiTemplate;
    engine::Blueprint civillianTemplate;
    engine::Blueprint hostileTemplate;
    engine::Blueprint distressTemplate;
    engine::Blueprint hunterTemplate;

    // The steps of a layout, in their order after the rows are built. The x of a row's slots
    // in visiting order: outwards from the centre, +s before -s, 6.5 apart, within +-20.
    static std::vector<float> RowSlots(std::int32_t slots);
    static void Link(const std::vector<engine::Ref<SMLocation>>& list);
    static void Shake(const std::vector<engine::Ref<SMLocation>>& list, std::int32_t H);
    static void Push(const std::vector<engine::Ref<SMLocation>>& list);
    static void Centre(const std::vector<engine::Ref<SMLocation>>& list);
    static void Prune(const std::vector<engine::Ref<SMLocation>>& list);

private:
    void BuildRow(std::int32_t slots, float z, bool middle, const std::vector<std::string>& names,
                  std::int32_t& skipCounter, std::int32_t& skipsDone, std::int32_t maxSkip,
                  std::vector<engine::Ref<SMLocation>>& row);
    static bool PruneOnce(SMLocation& loc);
};

}  // namespace Korvane
